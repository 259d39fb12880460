// Rewind and take over, end to end and headless: the moment a rewind shows is, field by field, the
// moment a replay of the branch it left reaches (the model, the air, the tanks, the bullets, the
// cameras); a flight with three rewinds replays from its journal to the same trace; a rewind past
// the start of the run stops there; Options > Training turns R off.
#include "physics/Aircraft.h"
#include "platform/Options.h"
#include "scene/Bullet.h"
#include "scene/CameraShip.h"
#include "scene/Weather.h"
#include "screen/Screen.h"
#include "sim/Main.h"
#include "sim/Rewind.h"
#include "support/InProcessRun.h"
#include "support/MenuKeys.h"
#include "support/ProgramRun.h"
#include "support/TraceTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// A flight with everything a moment holds: the camera following, full thrust, three tanks, the
// gun fired, a climb and a bank, in moderate turbulence and among thermals.
const std::string kFlight = "0.3 key tap ENTER\n"
                            "0.8 key tap KPDIVIDE\n"
                            "1.0 key down Q\n"
                            "2.0 key up Q\n"
                            "3.0 key tap J\n"
                            "3.2 key tap J\n"
                            "3.4 key tap J\n"
                            "5.0 mouse move 0 40\n"
                            "7.0 key down LCTRL\n"
                            "8.0 key up LCTRL\n"
                            "9.0 mouse move 60 0\n";

// The state of the running program, by name: every field of every moving thing.
using State = std::vector<std::pair<std::string, double>>;

void Put(State &s, const std::string &name, const Vector &v)
{
    s.emplace_back(name + ".x", v.x);
    s.emplace_back(name + ".y", v.y);
    s.emplace_back(name + ".z", v.z);
}

void PutBody(State &s, const std::string &name, const DynamicBody &b)
{
    Put(s, name + ".pos", b.m_vPos);
    Put(s, name + ".vel", b.m_vVel);
    Put(s, name + ".velAng", b.m_vVelAng);
    Put(s, name + ".sys1", b.m_mSys.v1);
    Put(s, name + ".sys2", b.m_mSys.v2);
    Put(s, name + ".sys3", b.m_mSys.v3);
}

State StateOfTheRun()
{
    State s;
    const Main &m = *g_pMain;
    const Aircraft &a = *m.m_pAircraft;
    PutBody(s, "aircraft", a);
    s.emplace_back("aircraft.thrust", a.m_fThrust);
    for (int i = 0; i < 4; ++i)
        s.emplace_back("aircraft.input" + std::to_string(i), a.InputValue(i));
    Put(s, "wind", m.m_pWeather->m_vWind);
    // The air where the model is and away from it: the turbulence, the gusts and the thermals.
    for (const Vector &v : {a.m_vPos, Vector(0, 10, 0), Vector(120, 30, -80), Vector(-200, 60, 150)})
        Put(s, "air", m.m_pWeather->AirAt(v));
    s.emplace_back("targets", Bullet::ms_nTargetCount);
    for (int i = 0; i < 10; ++i) {
        PutBody(s, "tank" + std::to_string(i), m.m_pdbTank[i]);
        Put(s, "tank" + std::to_string(i) + ".waypoint", m.m_pdbTank[i].m_vTarget);
    }
    for (int i = 0; i < Aircraft::NUMBER_OF_BULLETS; ++i) {
        PutBody(s, "bullet" + std::to_string(i), a.m_pdbBullet[i]);
        s.emplace_back("bullet" + std::to_string(i) + ".fired", a.m_pdbBullet[i].m_bFired);
    }
    for (int i = 0; i < 3; ++i)
        PutBody(s, "camera" + std::to_string(i), m.m_pCameraShip[i]);
    s.emplace_back("step", RealTimeSync::dt);
    s.emplace_back("flight seconds", m.m_dFlightSeconds);
    s.emplace_back("frames", static_cast<double>(m.m_lMainLoopCount));
    return s;
}

double Value(const State &s, const std::string &name)
{
    for (const auto &[n, v] : s)
        if (n == name)
            return v;
    ADD_FAILURE() << "no field " << name;
    return 0;
}

plat::Options Flight(const ProgramRun &run, const std::string &script)
{
    run.WriteFile("flight.script", script);
    plat::Options o;
    o.script = run.Path("flight.script");
    o.turbulence = "moderate";
    o.thermals = "few";
    return o;
}

// A journal's rewind lines.
std::vector<std::string> RewindLines(const std::string &journal)
{
    std::vector<std::string> lines;
    for (size_t at = 0, end; at < journal.size(); at = end + 1) {
        end = journal.find('\n', at);
        const std::string line = journal.substr(at, end - at);
        const size_t word = line.find(' ');
        if (word != std::string::npos && line.compare(word, 8, " rewind ") == 0 && line[0] >= '0' && line[0] <= '9')
            lines.push_back(line);
    }
    return lines;
}

// The pixels of a colour in rows top ... bottom of the page shown.
int PixelsOf(int nColor, int nTop, int nBottom)
{
    plat::Screen &screen = plat::GetScreen();
    int n = 0;
    for (int y = nTop; y <= nBottom; ++y)
        for (int x = 0; x < plat::kScreenWidth; ++x)
            n += screen.Pixel(screen.VisualPage(), x, y) == nColor;
    return n;
}

TEST(RewindRunTest, TheMomentShownIsTheMomentAReplayOfTheBranchLeftReaches)
{
    ProgramRun run;
    plat::Options o = Flight(run, kFlight + "12.5 key tap R\n14.0 mouse move 0 -30\n16.0 quit\n");
    o.record = run.Path("rewound.journal");
    State shown;
    int nNoticePixels = 0;
    ASSERT_EQ(RunInThisProcess(run, o, nullptr,
                               [&] {
                                   if (!Rewind::Frozen() || !shown.empty())
                                       return;
                                   shown = StateOfTheRun();
                                   nNoticePixels = PixelsOf(11, 50, 70);
                               }),
              0);
    ASSERT_FALSE(shown.empty()) << "no moment was shown frozen";
    EXPECT_GT(nNoticePixels, 200) << "the notice over the frozen moment";
    const double frames = Value(shown, "frames");
    EXPECT_GT(Value(shown, "targets"), 0) << "the tanks were out";
    int nFired = 0;
    for (int i = 0; i < Aircraft::NUMBER_OF_BULLETS; ++i)
        nFired += Value(shown, "bullet" + std::to_string(i) + ".fired") != 0;
    EXPECT_GT(nFired, 0) << "bullets were flying at the moment shown";

    // The branch left alone: the journal up to the R, replayed to the same frame.
    const std::string journal = run.ReadFile("rewound.journal");
    const size_t r = journal.rfind('\n', journal.find(" key down R\n"));
    ASSERT_NE(r, std::string::npos);
    run.WriteFile("branch.journal", journal.substr(0, r + 1));
    plat::Options replay;
    replay.replay = run.Path("branch.journal");
    State reached;
    ASSERT_EQ(RunInThisProcess(run, replay, nullptr,
                               [&] {
                                   if (reached.empty() && g_pMain && g_pMain->m_lMainLoopCount == frames)
                                       reached = StateOfTheRun();
                               }),
              0);
    ASSERT_EQ(reached.size(), shown.size()) << "the replay did not reach frame " << frames;
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i].second, reached[i].second) << shown[i].first;
    EXPECT_NEAR(Value(shown, "flight seconds"), 12.5 - 5 - 0.3 - 19.0 / 60, 0.2)
        << "5 s of flight before the R (the flight began after the menu and 19 frames without a step)";
}

TEST(RewindRunTest, AFlightWithThreeRewindsReplaysToTheSameTrace)
{
    ProgramRun run;
    // A rewind, R again while frozen (5 s further back), the stick to take over; 7 s on a third,
    // and Return to take over.
    run.WriteFile("flight.script", kFlight +
                                       "11.0 key tap R\n12.0 key tap R\n13.0 mouse move 0 -30\n"
                                       "14.0 key down Q\n14.5 key up Q\n20.0 key tap R\n20.5 key tap ENTER\n"
                                       "22.0 mouse move -40 0\n24.0 key tap ESC\n" +
                                       ExitSimulatorAt(24.5));
    const std::vector<std::string> common = {"--headless", "--data", VOLANTOR_DATA_DIR, "--turbulence", "moderate"};
    std::vector<std::string> record = common;
    record.insert(record.end(), {"--script", run.Path("flight.script"), "--record", run.Path("flight.journal"), "--trace",
                                 run.Path("recorded.csv")});
    ProgramResult r = run.Run(record);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string journal = run.ReadFile("flight.journal");
    EXPECT_EQ(RewindLines(journal).size(), 3u);

    std::vector<std::string> replay = common;
    replay.insert(replay.end(), {"--replay", run.Path("flight.journal"), "--trace", run.Path("replayed.csv")});
    r = run.Run(replay);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string recorded = run.ReadFile("recorded.csv");
    EXPECT_EQ(run.ReadFile("replayed.csv"), recorded);

    // The trace goes on through the rewinds: its pages and clock never go back, the model does.
    const TraceTable t(recorded);
    ASSERT_GT(t.rows.size(), 600u);
    int nJumpsBack = 0;
    for (size_t i = 1; i < t.rows.size(); ++i) {
        EXPECT_GT(t.rows[i].at("flip"), t.rows[i - 1].at("flip"));
        EXPECT_GT(t.rows[i].at("time"), t.rows[i - 1].at("time"));
        const double dx = t.rows[i].at("px") - t.rows[i - 1].at("px"), dz = t.rows[i].at("pz") - t.rows[i - 1].at("pz");
        nJumpsBack += dx * dx + dz * dz > 25.0;
    }
    EXPECT_EQ(nJumpsBack, 2) << "the model goes back in the trace at the first and the third rewind";
}

TEST(RewindRunTest, ARewindPastTheStartOfTheRunStopsThere)
{
    ProgramRun run;
    plat::Options o = Flight(run, "0.3 key tap ENTER\n1.0 key down Q\n2.0 key up Q\n3.0 key tap R\n4.0 key tap R\n"
                                  "5.0 key tap ENTER\n7.0 quit\n");
    o.record = run.Path("start.journal");
    std::vector<State> shown; // at each page of a frozen moment
    ASSERT_EQ(RunInThisProcess(run, o, nullptr,
                               [&] {
                                   if (Rewind::Frozen())
                                       shown.push_back(StateOfTheRun());
                               }),
              0);
    ASSERT_GT(shown.size(), 60u) << "R, then R again while frozen, Return a second later";
    for (const State &s : shown) {
        EXPECT_EQ(Value(s, "frames"), 0) << "the first frame of the run's first flight";
        EXPECT_EQ(Value(s, "flight seconds"), 0);
        EXPECT_EQ(Value(s, "aircraft.pos.y"), 0.3f) << "the model where a flight starts";
        EXPECT_EQ(Value(s, "aircraft.vel.x"), 0);
        EXPECT_EQ(Value(s, "aircraft.thrust"), 0);
    }
    const std::vector<std::string> rewinds = RewindLines(run.ReadFile("start.journal"));
    ASSERT_EQ(rewinds.size(), 2u);
    EXPECT_EQ(rewinds[0].substr(rewinds[0].find(" rewind ")), rewinds[1].substr(rewinds[1].find(" rewind ")))
        << "the second R goes back to the same moment";
}

// Options > Training: Rewind OFF and the time scale at 1/2 for the next flight; then, rewind on
// again, Escape while a rewound moment is shown goes back to the menus, and the next flight goes
// on from that moment.
TEST(RewindRunTest, TheTrainingMenuAndEscapeWhileFrozen)
{
    ProgramRun run;
    // Options (below Fly and Lessons), then Training (below Controller, Graphics, Weather, Model).
    std::string menu = TapAt(0.3, kScriptDown) + TapAt(0.6, kScriptDown) + TapAt(0.9, kScriptReturn);
    for (int i = 0; i < 4; ++i)
        menu += TapAt(1.2 + 0.3 * i, kScriptDown);
    menu += TapAt(2.4, kScriptReturn);
    run.WriteFile("flight.script",
                  menu + TapAt(2.7, kScriptRight) + TapAt(3.0, kScriptDown) + TapAt(3.3, kScriptRight) +
                      TapAt(3.6, kScriptEscape) + TapAt(3.9, kScriptEscape) + TapAt(4.2, kScriptEscape) +
                      "4.5 key down Q\n5.5 key up Q\n10.0 key tap R\n11.0 key tap ESC\n" +
                      // Back in Options > Training (the menus kept their places): real time, rewind
                      // on; a rewind, Escape while frozen, and the flight again.
                      "12.0 key tap ENTER\n12.3 key tap ENTER\n12.6 key tap LEFT\n12.9 key tap UP\n"
                      "13.2 key tap LEFT\n13.5 key tap ESC\n13.8 key tap ESC\n14.1 key tap ESC\n"
                      "24.0 key tap R\n25.0 key tap ESC\n26.0 key tap ESC\n28.0 key tap ESC\n" +
                      TapAt(28.3, kScriptUp) + TapAt(28.6, kScriptUp) + ExitSimulatorAt(28.9)); // from Options
    ProgramResult r = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--script", run.Path("flight.script"),
                               "--record", run.Path("flight.journal"), "--trace", run.Path("trace.csv")});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> rewinds = RewindLines(run.ReadFile("flight.journal"));
    ASSERT_EQ(rewinds.size(), 1u) << "R did nothing while Rewind was OFF";
    EXPECT_GT(std::stod(rewinds[0]), 23.0);
    const TraceTable t(run.ReadFile("trace.csv"));
    EXPECT_EQ(t.At(5.0).at("time_scale"), 0.5) << "the first flight in slow motion";
    EXPECT_EQ(t.At(15.0).at("time_scale"), 1) << "the second in real time";
    // The third flight starts where the rewind had put the model, 5 s of flight before the R.
    const auto &third = t.At(26.0), &moment = t.At(19.0), &atR = t.At(23.9);
    auto Apart = [](const std::map<std::string, double> &a, const std::map<std::string, double> &b) {
        return std::hypot(a.at("px") - b.at("px"), a.at("py") - b.at("py"), a.at("pz") - b.at("pz"));
    };
    EXPECT_LT(Apart(third, moment), 5) << "the next flight goes on from the moment shown";
    EXPECT_GT(Apart(third, atR), 30) << "not from where R was pressed";
}

// In a lesson R and G work only when its file allows them, and the pilot's slow motion is left
// for free flight; a lesson may start slowed until it has been passed in the run, then starts
// in real time.
TEST(RewindRunTest, ALessonAllowsOnlyTheAidsItNamesAndStartsSlowedUntilPassed)
{
    ProgramRun run;
    const std::string goal = "goal reach time >= 1 s from start to time >= 30 s\n"; // passed after 1 s
    run.WriteFile("share/volantor/lessons/Aided.lesson",
                  "title Aided\naids rewind time-scale\ngoal reach height >= 50 m from start to time >= 60 s\n");
    run.WriteFile("share/volantor/lessons/Plain.lesson", "title Plain\n" + goal);
    run.WriteFile("share/volantor/lessons/Slow.lesson", "title Slow\ntime-scale 0.5\n" + goal);
    const std::string keys = "1.0 key tap G\n1.5 key tap R\n"; // in the lesson's first second

    // Lesson 10, Slow, from the list (Up twice: the logbook, then the last lesson): G and R do
    // nothing, it passes at half speed; Retry flies it again in real time.
    run.WriteFile("slow.script", TapAt(0.3, kScriptDown) + TapAt(0.6, kScriptReturn) + TapAt(0.9, kScriptUp) +
                                     TapAt(1.2, kScriptUp) + TapAt(1.5, kScriptReturn) + TapAt(1.8, kScriptReturn) +
                                     "2.3 key tap G\n2.6 key tap R\n" + TapAt(5.0, kScriptLeft) +
                                     TapAt(5.3, kScriptReturn) + "8.0 quit\n");
    ProgramResult r = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--script", run.Path("slow.script"),
                               "--record", run.Path("slow.journal"), "--trace", run.Path("slow.csv")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(RewindLines(run.ReadFile("slow.journal")).empty()) << "R in a lesson that does not allow it";
    const TraceTable slow(run.ReadFile("slow.csv"));
    ASSERT_FALSE(slow.rows.empty());
    EXPECT_EQ(slow.rows.front().at("time_scale"), 0.5) << "the lesson starts slowed";
    EXPECT_LT(slow.At(2.6).at("time"), 3.0) << "the lesson passes after a second";
    EXPECT_EQ(slow.At(2.6).at("time_scale"), 0.5) << "G in a lesson that does not allow it";
    EXPECT_GT(slow.rows.back().at("time"), 5.3);
    EXPECT_EQ(slow.rows.back().at("time_scale"), 1) << "passed once, it starts in real time";

    // The pilot's slow motion is not the lesson's.
    run.WriteFile("keys.script", keys + "3.0 quit\n");
    r = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--lesson", "Plain", "--time-scale", "0.5", "--script",
                 run.Path("keys.script"), "--trace", run.Path("plain.csv")});
    ASSERT_EQ(r.status, 0) << r.err;
    const TraceTable plain(run.ReadFile("plain.csv"));
    ASSERT_FALSE(plain.rows.empty());
    for (const auto &row : plain.rows)
        ASSERT_EQ(row.at("time_scale"), 1) << "at " << row.at("time");

    // A lesson that allows both: G slows it, R goes back.
    run.WriteFile("aided.script", keys + "4.0 quit\n");
    r = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--lesson", "Aided", "--script", run.Path("aided.script"),
                 "--record", run.Path("aided.journal"), "--trace", run.Path("aided.csv")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(RewindLines(run.ReadFile("aided.journal")).size(), 1u);
    EXPECT_EQ(TraceTable(run.ReadFile("aided.csv")).rows.back().at("time_scale"), 0.5);
}

} // namespace
