// Slow motion end to end, headless: each frame's step is the time scale times the frame's time, so
// the same inputs at the same simulated times fly the same trace at scales 1, 1/2 and 1/4 (pages
// flipping every 0.01, 0.02 and 0.04 s of the clock), apart from the clock's column and the
// scale's own; G steps the scale 1, 1/2, 1/4 and back, and the screen says TIME x1/2 meanwhile.
#include "core/RealTimeSync.h"
#include "screen/Screen.h"
#include "sim/Main.h"
#include "support/InProcessRun.h"
#include "support/MenuKeys.h"
#include "support/ProgramRun.h"
#include "support/TraceTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A flight by simulated seconds: "Fly", full thrust for a second, three tanks, a pull and a bank
// and the gun, in turbulence; each event a line "<simulated seconds> <event>".
const std::vector<std::pair<double, std::string>> kFlight = {
    {0.3, "key down ENTER"}, {0.4, "key up ENTER"}, {1.0, "key down Q"},     {2.0, "key up Q"},
    {3.0, "key down J"},     {3.05, "key up J"},    {4.0, "mouse move 0 40"}, {6.0, "key down LCTRL"},
    {6.5, "key up LCTRL"},   {7.0, "mouse move 60 -20"}, {9.0, "mouse move -60 0"}, {12.0, "quit"},
};

// The flight's script for a time scale: each event at its simulated time divided by the scale.
std::string ScriptAt(double scale)
{
    std::ostringstream s;
    for (const auto &[t, event] : kFlight) {
        char time[32];
        std::snprintf(time, sizeof time, "%.6f ", t / scale);
        s << time << event << "\n";
    }
    return s.str();
}

// The trace without the columns named.
std::string Without(const std::string &trace, const std::vector<std::string> &names)
{
    std::istringstream in(trace);
    std::string line, out;
    while (std::getline(in, line) && line.rfind('#', 0) == 0) // the model's name
        out += line + "\n";
    const std::vector<std::string> header = TraceTable::Fields(line);
    for (bool bHeader = true; bHeader || std::getline(in, line); bHeader = false) {
        const std::vector<std::string> fields = TraceTable::Fields(line);
        for (size_t i = 0; i < fields.size(); ++i)
            if (i >= header.size() || std::find(names.begin(), names.end(), header[i]) == names.end())
                out += fields[i] + ",";
        out += "\n";
    }
    return out;
}

TEST(TimeScaleRunTest, TheSameInputsAtTheSameSimulatedTimesFlyTheSameTraceAtEveryScale)
{
    ProgramRun run;
    const struct {
        const char *scale, *dt;
    } runs[] = {{"1", "0.01"}, {"0.5", "0.02"}, {"0.25", "0.04"}};
    std::vector<std::string> traces;
    for (const auto &r : runs) {
        SCOPED_TRACE(r.scale);
        const std::string name = std::string("scale-") + r.scale;
        run.WriteFile(name + ".script", ScriptAt(std::stod(r.scale)));
        ProgramResult p = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--turbulence", "moderate", "--dt", r.dt,
                                   "--time-scale", r.scale, "--script", run.Path(name + ".script"), "--trace",
                                   run.Path(name + ".csv")});
        ASSERT_EQ(p.status, 0) << p.err;
        traces.push_back(run.ReadFile(name + ".csv"));
    }
    const TraceTable slowest(traces[2]);
    ASSERT_GT(slowest.rows.size(), 1000u);
    EXPECT_EQ(slowest.rows.back().at("time_scale"), 0.25);
    EXPECT_NEAR(slowest.rows.back().at("time"), 4 * 12.0, 0.1) << "the clock ran four times the simulated time";
    EXPECT_EQ(slowest.rows.back().at("dt"), 0.01) << "a step of 0.01 s at a page every 0.04 s";
    const std::string first = Without(traces[0], {"time", "time_scale"});
    EXPECT_EQ(Without(traces[1], {"time", "time_scale"}), first) << "at 1/2";
    EXPECT_EQ(Without(traces[2], {"time", "time_scale"}), first) << "at 1/4";
    EXPECT_NE(traces[1], traces[0]) << "the clock and the scale columns differ";

    ProgramResult refused = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--time-scale", "0.3"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("--time-scale wants 1, 0.5 or 0.25"), std::string::npos) << refused.err;
}

// The yellow pixels where the TIME line stands, at the top of the page shown.
int TimeLinePixels()
{
    const plat::Screen &screen = plat::GetScreen();
    int n = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 260; x < 380; ++x)
            n += screen.Pixel(screen.VisualPage(), x, y) == 14;
    return n;
}

TEST(TimeScaleRunTest, GStepsTheScaleAndTheScreenSaysSo)
{
    ProgramRun run;
    run.WriteFile("flight.script", "0.3 key tap ENTER\n1.0 key down Q\n2.0 key up Q\n"
                                   "5.0 key tap G\n9.0 key tap G\n13.0 key tap G\n16.0 key tap ESC\n" +
                                       ExitSimulatorAt(16.5));
    plat::Options o;
    o.script = run.Path("flight.script");
    o.trace = run.Path("trace.csv");
    o.record = run.Path("flight.journal");
    std::vector<std::pair<float, int>> pages; // the scale and the TIME line's pixels of each page
    ASSERT_EQ(RunInThisProcess(run, o, nullptr,
                               [&] {
                                   if (g_pMain && g_pMain->m_lMainLoopCount > 0)
                                       pages.emplace_back(RealTimeSync::ms_fTimeScale, TimeLinePixels());
                               }),
              0);
    const TraceTable t(run.ReadFile("trace.csv"));
    const struct {
        double at, scale;
    } steps[] = {{4.8, 1}, {8.8, 0.5}, {12.8, 0.25}, {15.8, 1}};
    for (const auto &s : steps) {
        EXPECT_EQ(t.At(s.at).at("time_scale"), s.scale) << s.at << " s";
        EXPECT_NEAR(t.At(s.at).at("dt"), s.scale / 60, 1e-3) << s.at << " s: the step has come to the scale";
    }
    // The line's letters are some 120 pixels; the intro's camera passes a yellow line or two.
    for (const auto &[scale, pixels] : pages) {
        if (scale == 1.0f)
            EXPECT_LT(pixels, 20) << "nothing said in real time";
        else
            EXPECT_GT(pixels, 80) << "TIME x" << (scale == 0.5f ? "1/2" : "1/4");
    }

    // The keys are in the journal: it replays to the same trace.
    ProgramResult r = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--replay", run.Path("flight.journal"),
                               "--trace", run.Path("replayed.csv")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(run.ReadFile("replayed.csv"), run.ReadFile("trace.csv"));
}

} // namespace
