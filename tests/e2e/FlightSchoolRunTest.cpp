// The flight school through the real program, headless: the touchdown report against the trace
// at the touchdown frame and on the screen, the debrief's plot where the trace says, lessons that
// cannot be flown, the logbook written and shown, and lessons in journals.
#include "screen/Screen.h"
#include "support/FileText.h"
#include "support/MenuKeys.h"
#include "support/PngImage.h"
#include "support/ProgramRun.h"
#include "support/TextPixels.h"
#include "support/TraceTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kData = VOLANTOR_DATA_DIR;
const std::string kPilots = std::string(VOLANTOR_FIXTURES) + "/lessons/";
constexpr double kStallSpeed = 8.858; // m/s, the trainer's (AircraftMeasuresTest works it out)

// A run with the tests' own lesson, Crash (8th in the list), among the pilot's own.
struct SchoolRun : ProgramRun {
    SchoolRun() { WriteFile("share/volantor/lessons/Crash.lesson", ReadText(kPilots + "Crash.lesson")); }
};

uint32_t Rgb(int colour) { return plat::kPalette[colour] & 0xFFFFFF; }

// The share of the text's pixels, drawn at (x, y), that hold the colour in the screenshot.
double Shown(const PngImage &png, int x, int y, int size, const std::string &text, int colour, int horiz = 0)
{
    const auto pixels = TextPixels(x, y, size, text.c_str(), horiz, 2);
    if (pixels.empty())
        return 0.0;
    return static_cast<double>(TextPixelsShown(pixels, [&](int px, int py) { return png.At(px, py) == Rgb(colour); })) /
           static_cast<double>(pixels.size());
}

// The colour at (x, y) or a pixel next to it.
bool Near(const PngImage &png, int x, int y, int colour)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (png.At(x + dx, y + dy) == Rgb(colour))
                return true;
    return false;
}

std::string LineStarting(const std::string &out, const std::string &head)
{
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(head, 0) == 0)
            return line;
    return "";
}

// The height of the lowest of the three wheels (the tail-wheel layout) above where its spring
// starts, from the attitude in a trace row.
double WheelClearance(const std::map<std::string, double> &r)
{
    const double wheels[3][3] = {{-0.2, -0.2, -0.05}, {0.2, -0.2, -0.05}, {0.0, -0.01, 0.5}};
    double lowest = 1e9;
    for (const auto &w : wheels)
        lowest = std::min(lowest, r.at("py") + w[0] * r.at("r1y") + w[1] * r.at("r2y") + w[2] * r.at("r3y") - 0.05);
    return lowest;
}

struct Report {
    double time = 0, sink = 0, speed = 0, centre = 0, threshold = 0, bounce = 0;
    char grade[16] = {};
};

bool ParseReport(const std::string &line, Report &r)
{
    return std::sscanf(line.c_str(),
                       "touchdown at %lf s: %15[A-Za-z], sink %lf m/s, speed %lf km/h, centre line %lf m, threshold "
                       "%lf m, bounce %lf m",
                       &r.time, r.grade, &r.sink, &r.speed, &r.centre, &r.threshold, &r.bounce) == 7;
}

TEST(FlightSchoolRunTest, TouchdownReportIsTheTraceAtTheTouchdownFrame)
{
    SchoolRun run;
    ProgramResult r = run.Run({"--headless", "--data", kData, "--lesson", "3", "--script", kPilots + "landing-good.script",
                               "--trace", "trace.csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    Report rep;
    ASSERT_TRUE(ParseReport(LineStarting(r.out, "touchdown at "), rep)) << r.out;
    const TraceTable t(run.ReadFile("trace.csv"));
    size_t at = 0;
    while (at < t.rows.size() && std::fabs(t.rows[at].at("time") - rep.time) > 1e-6)
        ++at;
    ASSERT_LT(at, t.rows.size()) << "no trace row at the touchdown's time";
    ASSERT_GT(at, 0u);
    const auto &row = t.rows[at];
    // The touchdown frame: the first with a wheel on the ground after the flight.
    EXPECT_LT(WheelClearance(row), 0.0);
    EXPECT_GE(WheelClearance(t.rows[at - 1]), 0.0);
    EXPECT_NEAR(rep.sink, -row.at("vy"), 0.006);
    EXPECT_NEAR(rep.speed, row.at("airspeed") * 3.6, 0.06);
    EXPECT_NEAR(rep.centre, std::fabs(row.at("pz")), 0.006);
    EXPECT_NEAR(rep.threshold, 100.0 - row.at("px"), 0.06) << "landed heading 270 from the x = 100 end";
    // The bounce: the lowest wheel's highest point after the touchdown, until the landing is made
    // (the lesson ends with it).
    double bounce = 0.0;
    for (size_t i = at + 1; i < t.rows.size(); ++i)
        bounce = std::max(bounce, WheelClearance(t.rows[i]));
    EXPECT_NEAR(rep.bounce, bounce, 0.0006);
    const char *grade = bounce >= 0.3 ? "Bounced" : rep.sink <= 0.6 && bounce < 0.1 ? "Good" : rep.sink <= 1.2 ? "Firm" : "Hard";
    EXPECT_STREQ(rep.grade, grade);
}

TEST(FlightSchoolRunTest, TouchdownReportAtTheTopOfAFreeFlightsPageAndOnlyWithDebrief)
{
    // A free flight: F8's approach, hands off, to the ground.
    const std::string script = TapAt(0.5, kScriptReturn) + TapAt(1.0, kKeyF8);
    ProgramRun run;
    run.WriteFile("f8.script", script);
    const std::vector<std::string> args{"--headless", "--data", kData, "--script", "f8.script", "--seconds", "70",
                                        "--trace", "trace.csv"};
    ProgramResult plain = run.Run(args);
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(LineStarting(plain.out, "touchdown at "), "") << "headless runs show no report without --debrief";

    std::vector<std::string> withDebrief = args;
    withDebrief.push_back("--debrief");
    ProgramResult r = run.Run(withDebrief);
    ASSERT_EQ(r.status, 0) << r.err;
    Report rep;
    ASSERT_TRUE(ParseReport(LineStarting(r.out, "touchdown at "), rep)) << r.out;
    const TraceTable t(run.ReadFile("trace.csv"));
    // 3.2 s after the touchdown the report is up (made at most 3 s after it, shown for 4 s).
    const long page = static_cast<long>(t.At(rep.time).at("flip")) + 192;
    withDebrief.insert(withDebrief.end(), {"--screenshot", std::to_string(page) + ":report.png"});
    ASSERT_EQ(run.Run(withDebrief).status, 0);
    PngImage png;
    ASSERT_TRUE(png.Load(run.Path("report.png")));
    const std::string grade = rep.grade;
    const int colour = grade == "Good" ? 10 : grade == "Firm" ? 14 : grade == "Hard" ? 12 : 13;
    EXPECT_GT(Shown(png, 320, 24, 5, "Touchdown: " + grade, colour, 1), 0.9);
}

TEST(FlightSchoolRunTest, DebriefPlotIsDrawnWhereTheTraceSays)
{
    SchoolRun run;
    const std::vector<std::string> args{"--headless", "--data", kData, "--lesson", "Crash", "--script",
                                        kPilots + "crash-steep.script", "--trace", "trace.csv"};
    ProgramResult r = run.Run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_NE(r.out.find("Crashed: Too steep"), std::string::npos) << r.out;
    const TraceTable t(run.ReadFile("trace.csv"));
    const auto &crash = t.rows.back(); // the lesson ends with the crash frame
    // The crash's page, shown for its frozen second, once more, then the debrief's.
    std::vector<std::string> shot = args;
    shot.insert(shot.end(), {"--screenshot", std::to_string(static_cast<long>(crash.at("flip")) + 3) + ":debrief.png"});
    ASSERT_EQ(run.Run(shot).status, 0);
    PngImage png;
    ASSERT_TRUE(png.Load(run.Path("debrief.png")));

    // The flight's time of each frame, as the steps (the dt column) add up to the crash.
    std::vector<double> before(t.rows.size(), 0.0);
    for (size_t i = t.rows.size() - 1; i > 0; --i)
        before[i - 1] = before[i] + t.rows[i].at("dt");
    // The scales, as the debrief's header gives them, from the last ten seconds.
    double highest = 0, fastest = 1.5 * kStallSpeed;
    for (size_t i = 0; i < t.rows.size(); ++i)
        if (before[i] <= 10.0) {
            highest = std::max(highest, t.rows[i].at("py"));
            fastest = std::max(fastest, t.rows[i].at("airspeed"));
        }
    const double hMax = std::max(10.0, std::ceil(highest / 10) * 10);
    const double vMax = std::max(10.0, std::ceil(fastest * 3.6 / 10) * 10);
    auto X = [&](size_t i) { return static_cast<int>(70 + (10.0 - before[i]) * 500 / 10.0); };
    auto Y = [](double v, double lo, double hi, int top, int bottom) {
        return static_cast<int>(bottom - (v - lo) / (hi - lo) * (bottom - top));
    };
    int checked = 0;
    for (size_t i = 0; i < t.rows.size(); i += 40) {
        const auto &row = t.rows[i];
        if (before[i] > 10.0)
            continue;
        const int x = X(i);
        SCOPED_TRACE("at " + std::to_string(row.at("time")) + " s");
        // The height is drawn over the speed, the elevator over the other sticks (the trace's
        // numbers are rounded: a pixel either way).
        EXPECT_TRUE(Near(png, x, Y(row.at("py"), 0, hMax, 72, 182), 14));
        EXPECT_TRUE(Near(png, x, Y(std::clamp(row.at("elevator"), -1.0, 1.0), -1, 1, 204, 294), 13));
        const int ySpeed = Y(row.at("airspeed") * 3.6, 0, vMax, 72, 182);
        if (std::abs(ySpeed - Y(row.at("py"), 0, hMax, 72, 182)) > 3) {
            EXPECT_TRUE(Near(png, x, ySpeed, 11));
        }
        ++checked;
    }
    EXPECT_GE(checked, 3);
    // The stall speed, dashed, and the frame.
    EXPECT_EQ(png.At(72, Y(kStallSpeed * 3.6, 0, vMax, 72, 182)), Rgb(12));
    EXPECT_EQ(png.At(70, 72), Rgb(8));
    EXPECT_GT(Shown(png, 320, 10, 7, "Crash debrief", 14, 1), 0.9);
}

// The flight's frames around the waits of the debriefs: the last row before each stop of the
// trace of more than half a second.
std::vector<size_t> Stops(const TraceTable &t)
{
    std::vector<size_t> stops;
    for (size_t i = 1; i < t.rows.size(); ++i)
        if (t.rows[i].at("time") - t.rows[i - 1].at("time") > 0.5)
            stops.push_back(i - 1);
    return stops;
}

TEST(FlightSchoolRunTest, OShowsTheLastDebriefAgainUntilTheNextTakeOff)
{
    // A free flight: F8, then the nose pushed down into the ground; Return after the debrief, O
    // for it again, Return; Space, and Tab held (no crash, and no flight); then Space, full
    // throttle, a take-off, and O again.
    ProgramRun run;
    run.WriteFile("crash.script", TapAt(0.5, kScriptReturn) + TapAt(1.0, kKeyF8) + "1.5 mouse move 0 -150\n" +
                                      "8.0 mouse move 0 150\n" + TapAt(10.0, kScriptReturn) + TapAt(12.0, kKeyO) +
                                      TapAt(14.0, kScriptReturn) + "14.2 key down SPACE\n14.3 key up SPACE\n" +
                                      "14.5 key down TAB\n16.5 key up TAB\n" +
                                      "18.0 key down SPACE\n18.3 key up SPACE\n18.5 key down Q\n19.7 key up Q\n" +
                                      TapAt(29.0, kKeyO) + "33.0 quit\n");
    const std::vector<std::string> args{"--headless", "--data", kData, "--script", "crash.script", "--debrief",
                                        "--trace", "trace.csv"};
    ProgramResult r = run.Run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const TraceTable t(run.ReadFile("trace.csv"));
    const std::vector<size_t> stops = Stops(t);
    ASSERT_EQ(stops.size(), 2u) << "the crash's debrief and O's, and no third after the take-off";
    EXPECT_LT(t.rows[stops[0]].at("time"), 8.0);
    EXPECT_NEAR(t.rows[stops[1]].at("time"), 12.0, 0.2);
    EXPECT_GT(t.rows.back().at("py"), 3.0) << "flown off again";
    // O's debrief comes at once, without the frozen second: the flight's page, then the debrief.
    std::vector<std::string> shot = args;
    shot.insert(shot.end(), {"--screenshot", std::to_string(static_cast<long>(t.rows[stops[1]].at("flip")) + 2) + ":o.png"});
    ASSERT_EQ(run.Run(shot).status, 0);
    PngImage png;
    ASSERT_TRUE(png.Load(run.Path("o.png")));
    EXPECT_GT(Shown(png, 320, 10, 7, "Crash debrief", 14, 1), 0.9);
}

TEST(FlightSchoolRunTest, LessonsThatCannotBeFlown)
{
    SchoolRun run;
    // An unknown lesson is a bad option, the lessons listed; a path is no lesson's name.
    ProgramResult r = run.Run({"--headless", "--data", kData, "--lesson", "99"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("there is no lesson '99'; the lessons are: 1 01-TakeOff, 2 02-Circuit"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("10 Crash"), std::string::npos) << "the pilot's own follow the shipped ones";
    r = run.Run({"--headless", "--data", kData, "--lesson", "../Crash"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--lesson wants a lesson's number or its file's name"), std::string::npos) << r.err;

    // A damaged lesson of the pilot's own is listed with its error, and cannot be flown.
    run.WriteFile("share/volantor/lessons/Mine.lesson", "title Mine\ngoal hold bank <= from start to end\n");
    r = run.Run({"--headless", "--data", kData, "--lesson", "Mine"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("the lesson Mine cannot be flown: line 2: the check of 'bank' has no bound"),
              std::string::npos)
        << r.err;
    // Up from the first lesson goes round to "Logbook": the list scrolls to show the last ones.
    run.WriteFile("list.script", TapAt(0.5, kScriptDown) + TapAt(0.8, kScriptReturn) + TapAt(1.1, kScriptUp) + "2.0 quit\n");
    r = run.Run({"--headless", "--data", kData, "--script", "list.script", "--screenshot", "90:list.png"});
    ASSERT_EQ(r.status, 0) << r.err;
    PngImage png;
    ASSERT_TRUE(png.Load(run.Path("list.png")));
    EXPECT_GT(Shown(png, 50, 50, 9, "Lessons", 14), 0.9);
    EXPECT_GT(Shown(png, 100, 100 + 24 * 7, 7, "11  Mine", 9), 0.9);
    EXPECT_GT(Shown(png, 470, 104 + 24 * 7, 5, "damaged", 12), 0.9);
}

TEST(FlightSchoolRunTest, LogbookKeepsLessonsAndFreeFlightsAndShowsThem)
{
    SchoolRun run;
    auto lesson = [&](const char *pilot) {
        return run.Run({"--headless", "--data", kData, "--lesson", "1", "--script", kPilots + pilot, "--logbook"});
    };
    // Without --logbook a headless run keeps none.
    ASSERT_EQ(run.Run({"--headless", "--data", kData, "--lesson", "1", "--script", kPilots + "takeoff-good.script"}).status, 0);
    EXPECT_FALSE(std::ifstream(run.Path("state/volantor/logbook.csv")).good());
    ASSERT_EQ(lesson("takeoff-good.script").status, 0);
    ASSERT_EQ(lesson("takeoff-banked.script").status, 0);
    // A free flight: a take-off at full throttle, and Escape in the air.
    run.WriteFile("free.script", TapAt(0.5, kScriptReturn) + "1.0 key down Q\n2.2 key up Q\n" +
                                     TapAt(12.0, kScriptEscape) + ExitSimulatorAt(13.0));
    ASSERT_EQ(run.Run({"--headless", "--data", kData, "--script", "free.script", "--logbook"}).status, 0);

    const std::string book = run.ReadFile("state/volantor/logbook.csv");
    std::istringstream in(book);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 4u) << book;
    EXPECT_EQ(lines[0], "date,flight,result,seconds,landings,crashes,values");
    EXPECT_NE(lines[1].find(",lesson 01-TakeOff,passed,"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find(",lesson 01-TakeOff,failed,"), std::string::npos) << lines[2];
    EXPECT_NE(lines[2].find("Bank "), std::string::npos) << "the reason is kept: " << lines[2];
    EXPECT_NE(lines[3].find(",free flight,flown,"), std::string::npos) << lines[3];
    EXPECT_EQ(std::count(lines[1].begin(), lines[1].end(), ','), 6) << "seven fields, no comma in the values";

    // A damaged line is skipped when shown; the list shows the best result, the logbook screen
    // the totals.
    run.WriteFile("state/volantor/logbook.csv", book + "not a line of the logbook\n");
    run.WriteFile("show.script", TapAt(0.5, kScriptDown) + TapAt(0.8, kScriptReturn) + TapAt(1.6, kScriptUp) +
                                     TapAt(2.0, kScriptReturn) + "3.5 quit\n");
    ProgramResult r = run.Run({"--headless", "--data", kData, "--script", "show.script", "--screenshot", "80:list.png",
                               "--screenshot", "180:logbook.png"});
    ASSERT_EQ(r.status, 0) << r.err;
    PngImage list, screen;
    ASSERT_TRUE(list.Load(run.Path("list.png")));
    EXPECT_GT(Shown(list, 470, 104, 5, "passed", 10), 0.9) << "lesson 1's best result";
    ASSERT_TRUE(screen.Load(run.Path("logbook.png")));
    EXPECT_GT(Shown(screen, 320, 14, 7, "Logbook", 14, 1), 0.9);
    EXPECT_GT(Shown(screen, 320, 48, 4, "Flights 3    Hours 0.0    Landings 0    Crashes 0    Lessons passed 1 of 10", 15, 1),
              0.9);
    EXPECT_GT(Shown(screen, 150, 74, 4, "lesson 01-TakeOff", 15), 0.9);
    EXPECT_GT(Shown(screen, 360, 74 + 16 * 2, 4, "flown", 10), 0.9);
    EXPECT_GT(Shown(screen, 320, 316, 4, "1 damaged line(s) skipped", 7, 1), 0.9);
}

TEST(FlightSchoolRunTest, AnUnwritableLogbookIsSaidOnce)
{
    ProgramRun run;
    run.WriteFile("state", "a file where the state folder would be\n");
    // Two free flights, each taking off and leaving with Escape: two lines that cannot be kept.
    std::string script = TapAt(0.5, kScriptReturn) + "1.0 key down Q\n2.2 key up Q\n" + TapAt(12.0, kScriptEscape) +
                         TapAt(12.5, kScriptEscape) + "13.0 key tap SPACE\n" + TapAt(24.0, kScriptEscape) +
                         ExitSimulatorAt(25.0);
    run.WriteFile("two.script", script);
    ProgramResult r = run.Run({"--headless", "--data", kData, "--script", "two.script", "--logbook"});
    ASSERT_EQ(r.status, 0) << r.err;
    size_t n = 0;
    for (size_t at = r.err.find("the logbook cannot be kept"); at != std::string::npos;
         at = r.err.find("the logbook cannot be kept", at + 1))
        ++n;
    EXPECT_EQ(n, 1u) << r.err;
}

TEST(FlightSchoolRunTest, ALessonJournalReplaysToItsResultWithThePilotsOwnLessons)
{
    SchoolRun run;
    ProgramResult recorded = run.Run({"--headless", "--data", kData, "--lesson", "Crash", "--script",
                                      kPilots + "crash-spiral.script", "--record", "crash.journal"});
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    const std::string line = LineStarting(recorded.out, "lesson 10 Crash: failed: Crashed: Spiral");
    ASSERT_NE(line, "") << recorded.out;
    const std::string journal = run.ReadFile("crash.journal");
    EXPECT_NE(journal.find("\noption lesson Crash\n"), std::string::npos);
    EXPECT_NE(journal.find("\nown-lesson Crash "), std::string::npos);
    // Elsewhere, without the lesson: the journal brings it.
    ProgramRun other;
    other.WriteFile("crash.journal", journal);
    ProgramResult replayed = other.Run({"--headless", "--data", kData, "--replay", "crash.journal"});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(LineStarting(replayed.out, "lesson "), line);
}

// A lesson that brings its own model and thermals replays to the same flight: the glider found
// the same thermal, frame by frame. The pilot's own model stays his choice.
TEST(FlightSchoolRunTest, ALessonsModelAndThermalsReplayFromItsJournal)
{
    SchoolRun run;
    ProgramResult recorded = run.Run({"--headless", "--settings", "--no-render", "--data", kData, "--lesson", "08-Thermal",
                                      "--script", kPilots + "thermal-good.script", "--record", "thermal.journal",
                                      "--trace", "recorded.csv"});
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    EXPECT_EQ(LineStarting(recorded.out, "lesson "), "lesson 8 08-Thermal: passed") << recorded.out;
    const std::string settings = run.ReadFile("config/volantor/settings.conf");
    EXPECT_NE(settings.find("\nmodel = trainer\n"), std::string::npos) << settings;
    ProgramRun other;
    other.WriteFile("thermal.journal", run.ReadFile("thermal.journal"));
    ProgramResult replayed =
        other.Run({"--headless", "--no-render", "--data", kData, "--replay", "thermal.journal", "--trace", "replayed.csv"});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(LineStarting(replayed.out, "lesson "), "lesson 8 08-Thermal: passed") << replayed.out;
    const std::string trace = run.ReadFile("recorded.csv");
    EXPECT_NE(trace.find("# model GLIDER\n"), std::string::npos) << trace.substr(0, 80);
    EXPECT_EQ(other.ReadFile("replayed.csv"), trace);
}

// After a lesson with its own model and thermals, the next free flight is the pilot's again: his
// model, in the menus' calm air.
TEST(FlightSchoolRunTest, AfterALessonsModelAndThermalsTheFreeFlightIsThePilotsAgain)
{
    SchoolRun run;
    // Lessons, lesson 8, its briefing, fly it; Escape, back to the list and the top menu, Fly.
    std::string script = TapAt(0.5, kScriptDown) + TapAt(0.8, kScriptReturn);
    for (int i = 0; i < 7; ++i)
        script += TapAt(1.1 + 0.2 * i, kScriptDown);
    script += TapAt(2.6, kScriptReturn) + TapAt(3.0, kScriptReturn) + TapAt(8.0, kScriptEscape) +
              TapAt(8.5, kScriptEscape) + TapAt(9.0, kScriptEscape) + TapAt(9.5, kScriptUp) + TapAt(9.8, kScriptReturn) +
              "14.0 quit\n";
    run.WriteFile("lesson.script", script);
    ASSERT_EQ(run.Run({"--headless", "--data", kData, "--script", "lesson.script", "--trace", "trace.csv"}).status, 0);
    const TraceTable t(run.ReadFile("trace.csv"));
    bool bLessonAir = false, bFreeFlight = false;
    for (size_t i = 0; i < t.rows.size(); ++i) {
        if (t.models[i] == "GLIDER") {
            bLessonAir = bLessonAir || t.rows[i].at("air_y") != 0.0;
        } else if (bLessonAir) {
            bFreeFlight = true;
            EXPECT_EQ(t.models[i], "TRAINER");
            ASSERT_EQ(t.rows[i].at("air_y"), 0.0) << "no thermals at row " << i;
        }
    }
    EXPECT_TRUE(bLessonAir) << "the glider flew the lesson in thermals";
    EXPECT_TRUE(bFreeFlight);
}

TEST(FlightSchoolRunTest, AJournalOfAVersionBeforeTheLessonsReplaysWithItsOwnMenu)
{
    ProgramRun run;
    // Down and Return: "Lessons" now, "Options" in the menu of 0.1.0.
    run.WriteFile("menu.script", TapAt(0.5, kScriptDown) + TapAt(0.8, kScriptReturn) + "2.0 quit\n");
    ASSERT_EQ(run.Run({"--headless", "--data", kData, "--script", "menu.script", "--record", "now.journal"}).status, 0);
    std::string journal = run.ReadFile("now.journal");
    const size_t version = journal.find("\nversion ");
    ASSERT_NE(version, std::string::npos);
    std::string old = journal;
    old.replace(version, journal.find('\n', version + 1) - version, "\nversion 0.1.0");
    run.WriteFile("old.journal", old);
    for (const char *name : {"now", "old"}) {
        SCOPED_TRACE(name);
        ProgramResult r = run.Run({"--headless", "--data", kData, "--replay", std::string(name) + ".journal",
                                   "--screenshot", std::string("90:") + name + ".png"});
        ASSERT_EQ(r.status, 0) << r.err;
        PngImage png;
        ASSERT_TRUE(png.Load(run.Path(std::string(name) + ".png")));
        EXPECT_GT(Shown(png, 50, 50, 9, std::string(name) == "old" ? "Options" : "Lessons", 14), 0.9);
    }
}

} // namespace
