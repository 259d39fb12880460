// The instructor's aids through the real program, headless, the keys and the menus driven by
// scripts: V held rescues the trainer out of a dive (RESCUE on the screen, the trace's rescue
// column, the logbook's count) and the journal replays it; Options > Training > Assist > Rudder
// flies the rudder that the mouse pilot does not (a ghost mark in the input box, the trace's rudder
// column); a lesson flies with its own assist and rescues only when its aids allow it.
#include "support/MenuKeys.h"
#include "support/PngImage.h"
#include "support/ProgramRun.h"
#include "support/TraceTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char *const kData = VOLANTOR_DATA_DIR;
constexpr uint32_t kLightRed = 0xFF5555, kYellow = 0xFFFF55;

// Fly, the flying start (F8: 50 m up, 15 m/s), the stick pushed and rolled into a diving turn.
const std::string kDive = "0.3 key tap ENTER\n"
                          "1.0 key down F8\n"
                          "1.1 key up F8\n"
                          "1.5 mouse move 120 -300\n";
// The page shown at about 6 s of a run that starts flying at once.
constexpr int kPageAt6s = 360;

double Bank(const std::map<std::string, double> &row)
{
    return std::atan2(-row.at("r1y"), row.at("r2y")) * 180.0 / 3.14159265358979;
}

// The pixels of this colour in a rectangle of the picture.
int Count(const PngImage &png, uint32_t colour, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += png.At(x, y) == colour;
    return n;
}

TEST(AidsRunTest, VHeldRescuesADiveToAClimbAndTheJournalReplaysIt)
{
    ProgramRun run;
    run.WriteFile("rescue.script", kDive + "4.0 key down V\n10.0 key up V\n11.0 key tap ESC\n" + ExitSimulatorAt(11.5));
    ProgramResult r = run.Run({"--headless", "--data", kData, "--script", run.Path("rescue.script"), "--record",
                               run.Path("rescue.journal"), "--trace", run.Path("rescue.csv"), "--logbook",
                               "--screenshot", std::to_string(kPageAt6s) + ":rescue.png"});
    ASSERT_EQ(r.status, 0) << r.err;
    const TraceTable t(run.ReadFile("rescue.csv"));
    const auto &atV = t.At(4.0);
    ASSERT_LT(atV.at("vy"), -5.0) << "the model dives when V is pressed";
    ASSERT_GT(std::fabs(Bank(atV)), 30.0) << "and banks";
    double fLowest = 1e9;
    for (const auto &row : t.rows) {
        const double s = row.at("time");
        EXPECT_EQ(row.at("rescue"), s > 4.05 && s < 10.0 ? 1 : s < 3.95 || s > 10.05 ? 0 : row.at("rescue")) << s;
        if (s > 4.0 && s < 10.0)
            fLowest = std::min(fLowest, row.at("py"));
    }
    EXPECT_GT(fLowest, 5.0);
    const auto &after3s = t.At(7.0);
    EXPECT_LT(std::fabs(Bank(after3s)), 10.0) << "the wings level within 3 s";
    EXPECT_GT(after3s.at("vy"), 0.0) << "and climbing";
    EXPECT_GT(t.At(9.9).at("thrust"), t.At(3.9).at("thrust")) << "at full throttle, the pilot's closed";
    // The rescue gives the model back: the pilot's stick again, the throttle closed.
    EXPECT_EQ(t.At(10.5).at("thrust"), 0.0);

    PngImage png;
    ASSERT_TRUE(png.Load(run.Path("rescue.png")));
    EXPECT_GT(Count(png, kLightRed, 260, 75, 380, 105), 40) << "RESCUE over the picture";
    EXPECT_GT(Count(png, kYellow, 480, 205, 640, 215), 10) << "the ghost's legend above the input box";

    const std::string logbook = run.ReadFile("state/volantor/logbook.csv");
    EXPECT_NE(logbook.find(",free flight,flown,"), std::string::npos) << logbook;
    EXPECT_NE(logbook.find("; rescues 1\n"), std::string::npos) << logbook;

    r = run.Run({"--headless", "--data", kData, "--replay", run.Path("rescue.journal"), "--trace",
                 run.Path("replayed.csv")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(run.ReadFile("replayed.csv"), run.ReadFile("rescue.csv"));
}

// Options (below Fly and Lessons), Training (below Controller, Graphics, Weather, Model), Assist
// (below Rewind and Time Scale), Rudder ON, then back to the top menu and Fly.
std::string RudderAssistOn()
{
    std::string s = TapAt(0.3, kScriptDown) + TapAt(0.6, kScriptDown) + TapAt(0.9, kScriptReturn);
    for (int i = 0; i < 4; ++i)
        s += TapAt(1.2 + 0.3 * i, kScriptDown);
    s += TapAt(2.4, kScriptReturn) + TapAt(2.7, kScriptDown) + TapAt(3.0, kScriptDown) + TapAt(3.3, kScriptReturn) +
         TapAt(3.6, kScriptRight) + TapAt(3.9, kScriptEscape) + TapAt(4.2, kScriptEscape) + TapAt(4.5, kScriptEscape) +
         TapAt(4.8, kScriptUp) + TapAt(5.1, kScriptUp);
    return s;
}

// The mouse pilot rolls into a turn: his rudder stays centred (the mouse flies the aileron), the
// assist's rudder shows in the trace and as the ghost mark, and in the next start's settings.
TEST(AidsRunTest, TheRudderAssistFliesTheRudderTheMousePilotDoesNot)
{
    for (const bool bAssist : {true, false}) {
        SCOPED_TRACE(bAssist ? "with the rudder assist" : "without");
        ProgramRun run;
        const double t0 = bAssist ? 5.5 : 0.0;
        auto At = [&](double t) { return std::to_string(t0 + t); };
        run.WriteFile("turn.script", (bAssist ? RudderAssistOn() : "") + At(0.3) + " key tap ENTER\n" + At(1.0) +
                                         " key down F8\n" + At(1.1) + " key up F8\n" + At(1.5) + " mouse move 60 0\n" +
                                         At(9.0) + " key tap ESC\n" + ExitSimulatorAt(t0 + 9.5));
        const int nPage = static_cast<int>((t0 + 6.0) * 60.0);
        ProgramResult r = run.Run({"--headless", "--data", kData, "--script", run.Path("turn.script"), "--trace",
                                   run.Path("turn.csv"), "--settings", "--screenshot",
                                   std::to_string(nPage) + ":turn.png"});
        ASSERT_EQ(r.status, 0) << r.err;
        const TraceTable t(run.ReadFile("turn.csv"));
        double fRudder = 0.0;
        for (const auto &row : t.rows) {
            EXPECT_EQ(row.at("assist"), bAssist ? 1 : 0);
            EXPECT_EQ(row.at("rescue"), 0);
            if (row.at("time") > t0 + 3.0)
                fRudder = std::max(fRudder, std::fabs(row.at("rudder")));
        }
        ASSERT_GT(std::fabs(Bank(t.At(t0 + 6.0))), 15.0) << "the model turns";
        PngImage png;
        ASSERT_TRUE(png.Load(run.Path("turn.png")));
        // The rudder's ghost mark and the legend, yellow, in and above the input box.
        const int nGhost = Count(png, kYellow, 480, 205, 640, 300);
        if (bAssist) {
            EXPECT_GT(fRudder, 0.01) << "the assist's rudder in the trace";
            EXPECT_GT(nGhost, 10);
            EXPECT_NE(run.ReadFile("config/volantor/settings.conf").find("assist-rudder = on"), std::string::npos);
        } else {
            EXPECT_EQ(fRudder, 0.0);
            EXPECT_EQ(nGhost, 0);
        }
    }
}

// A lesson of the pilot's own asks for the height assist and allows no rescue: the trace says the
// assist flies, and V held does nothing.
TEST(AidsRunTest, ALessonFliesWithItsOwnAssistAndRescuesOnlyWhenItAllowsIt)
{
    for (const char *strAids : {"none", "rescue"}) {
        SCOPED_TRACE(strAids);
        ProgramRun run;
        run.WriteFile("share/volantor/lessons/Held.lesson",
                      std::string("title Height held\nposition 0 40 -60\nheading 0\nspeed 50\nthrottle 50\n"
                                  "assist height\naids ") +
                          strAids + "\ngoal hold time <= 8 s from start to end | Eight seconds\n"
                                    "goal reach height >= 1000 m from start to time >= 8 s\n");
        run.WriteFile("v.script", "2.0 key down V\n4.0 key up V\n");
        ProgramResult r = run.Run({"--headless", "--data", kData, "--lesson", "Held", "--script", run.Path("v.script"),
                                   "--trace", run.Path("lesson.csv")});
        ASSERT_EQ(r.status, 0) << r.err;
        const TraceTable t(run.ReadFile("lesson.csv"));
        const bool bRescue = std::string(strAids) == "rescue";
        EXPECT_EQ(t.At(3.0).at("rescue"), bRescue ? 1 : 0);
        EXPECT_EQ(t.At(3.0).at("assist"), bRescue ? 0 : 4);
        EXPECT_EQ(t.At(6.0).at("assist"), 4);
    }
}

} // namespace

namespace {

// A buddy box: the instructor on the joystick, the student on the mouse. The instructor's stick
// past a tenth takes over in that frame, centred for 1 s it hands back, his second button held
// keeps the model; the trace's pilot and controller columns say who flies, the screen says it,
// and the journal replays the hand-overs.
TEST(AidsRunTest, ABuddyBoxHandsTheModelToTheInstructorAndBack)
{
    ProgramRun run;
    run.WriteFile("buddy.script", "0.0 joystick connect\n0.3 key tap ENTER\n1.0 key down F8\n1.1 key up F8\n"
                                  "1.5 mouse move 30 0\n3.0 joystick axis 0 384\n3.5 joystick axis 0 192\n"
                                  "6.0 joystick button 1 down\n6.5 joystick button 1 up\n9.0 key tap ESC\n" +
                                      ExitSimulatorAt(9.5));
    ProgramResult r = run.Run({"--headless", "--data", kData, "--buddy", "joystick-4,mouse", "--script",
                               run.Path("buddy.script"), "--record", run.Path("buddy.journal"), "--trace",
                               run.Path("buddy.csv"), "--screenshot", "200:instructor.png", "--screenshot",
                               "120:student.png"});
    ASSERT_EQ(r.status, 0) << r.err;
    const TraceTable t(run.ReadFile("buddy.csv"));
    // Where the pilot changes: the student, the instructor from the frame of his move, the
    // student again a second after his stick is centred (its readings averaged over five
    // frames), the instructor while the button is held and a second after.
    std::vector<std::pair<double, int>> changes;
    for (const auto &row : t.rows) {
        if (changes.empty() || changes.back().second != row.at("pilot"))
            changes.emplace_back(row.at("time"), static_cast<int>(row.at("pilot")));
        EXPECT_EQ(row.at("controller"), row.at("pilot") == 2 ? 6 : 0) << row.at("time");
    }
    ASSERT_EQ(changes.size(), 5u);
    EXPECT_EQ(changes[0].second, 1);
    EXPECT_EQ(changes[1].second, 2);
    EXPECT_NEAR(changes[1].first, 3.0, 0.5 / 60);
    EXPECT_EQ(changes[2].second, 1);
    EXPECT_NEAR(changes[2].first, 4.5, 6.0 / 60);
    EXPECT_EQ(changes[3].second, 2);
    EXPECT_NEAR(changes[3].first, 6.0, 0.5 / 60);
    EXPECT_NEAR(changes[4].first, 7.5, 1.5 / 60);
    EXPECT_GT(t.At(3.2).at("aileron"), 0.5) << "the instructor's stick flies";
    EXPECT_NEAR(t.At(5.0).at("aileron"), 0.1, 0.02) << "the student's mouse again";

    PngImage png;
    ASSERT_TRUE(png.Load(run.Path("instructor.png")));
    EXPECT_GT(Count(png, kYellow, 520, 0, 640, 20), 30) << "INSTRUCTOR at the top right";
    ASSERT_TRUE(png.Load(run.Path("student.png")));
    EXPECT_GT(Count(png, 0x55FFFF, 540, 0, 640, 20), 30) << "STUDENT at the top right";

    r = run.Run({"--headless", "--data", kData, "--replay", run.Path("buddy.journal"), "--trace",
                 run.Path("replayed.csv")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(run.ReadFile("replayed.csv"), run.ReadFile("buddy.csv"));

    // Two pilots on one device are no buddy box.
    r = run.Run({"--headless", "--data", kData, "--buddy", "mouse,mouse-rudder"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("two devices"), std::string::npos) << r.err;
}

// Options > Training > Buddy Box chooses the two pilots, kept in the settings for the next start:
// a joystick and the mouse, or the second joystick and the joystick.
TEST(AidsRunTest, TheBuddyBoxMenuChoosesBothPilots)
{
    struct Case {
        int nInstructor, nStudent; // entries to the right of OFF
        const char *strDevices, *strMove; // the devices plugged in; the instructor's move in flight
        const char *strInstructor, *strStudent;
    };
    const Case kCases[] = {
        // JOYSTICK 4 AXIS, MOUSE AILERON.
        {7, 1, "0.0 joystick connect\n", "joystick axis 1 0", "buddy-instructor = joystick-4\n",
         "buddy-student = mouse\n"},
        // SECOND JOYSTICK, JOYSTICK 4 AXIS.
        {11, 7, "0.0 joystick connect\n0.0 joystick2 connect\n", "joystick2 axis 0 384",
         "buddy-instructor = joystick:1\n", "buddy-student = joystick-4\n"},
    };
    for (const Case &c : kCases) {
        ProgramRun run;
        // The second joystick calibrated as the first (its own file), so that no calibration is asked for.
        run.WriteFile("config/volantor/joystick-00000000766f6c616e746f7273696d02.cal",
                      run.ReadFile("config/volantor/joystick.cal"));
        double tFly = 0;
        std::string s = c.strDevices + BuddyBoxMenu(c.nInstructor, c.nStudent, tFly);
        char strFlight[160];
        std::snprintf(strFlight, sizeof strFlight, "%.1f key down F8\n%.1f key up F8\n%.1f %s\n%.1f key tap ESC\n",
                      tFly + 1.0, tFly + 1.1, tFly + 2.0, c.strMove, tFly + 3.0);
        s += strFlight + ExitSimulatorAt(tFly + 3.5);
        run.WriteFile("menu.script", s);
        ProgramResult r = run.Run({"--headless", "--data", kData, "--settings", "--script", run.Path("menu.script"),
                                   "--trace", run.Path("menu.csv")});
        ASSERT_EQ(r.status, 0) << r.err;
        const TraceTable t(run.ReadFile("menu.csv"));
        EXPECT_EQ(t.At(tFly + 1.5).at("pilot"), 1) << c.strInstructor;
        EXPECT_EQ(t.At(tFly + 2.2).at("pilot"), 2) << c.strInstructor;
        const std::string settings = run.ReadFile("config/volantor/settings.conf");
        EXPECT_NE(settings.find(c.strInstructor), std::string::npos) << settings;
        EXPECT_NE(settings.find(c.strStudent), std::string::npos) << settings;
        EXPECT_NE(settings.find("controller = mouse\n"), std::string::npos) << "the solo controller is kept";
    }
}

} // namespace
