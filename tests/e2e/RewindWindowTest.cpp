// Rewind and slow motion in the real window under a virtual X display, driven with xdotool: a take-
// off, R (the flight stops, the moment 5 s back shows frozen with its notice and the ghost of the
// path that followed), the mouse takes over (the trace goes on from the moment gone back to), G
// twice (TIME x1/2 and x1/4 at the top, the step at a half and a quarter of the frame's time), G
// again back to real time, "Exit Simulator"; the window's journal then replays headless to the
// same trace. The window is shot at each step and checked by colour at known places of the page.
#include "support/FileText.h"
#include "support/FlightWindowTest.h"
#include "support/TraceTable.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using eventlog::ReadLines;

constexpr uint32_t kLightCyan = 0x55FFFF, kLightGrey = 0xAAAAAA, kYellow = 0xFFFF55;

class RewindWindowTest : public FlightWindowTest {};

TEST_F(RewindWindowTest, RewindAndSlowMotionInTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(StartInWindow());

    auto Rows = [&] { return TraceSoFar(trace); };
    auto Move = [&](int dx, int dy, int steps) { MoveMouse(*x, dx, dy, steps); };

    // A take-off and some seconds of climb, the camera following the model.
    Xdotool({"key", "Escape"});
    ASSERT_TRUE(Wait([](const TraceTable &t) { return t.rows.size() > 30; }, 20)) << program->Err();
    Xdotool({"key", "KP_Divide"});
    Xdotool({"keydown", "q"});
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    Xdotool({"keyup", "q"});
    Move(0, 8, 10);
    ASSERT_TRUE(Wait([](const TraceTable &t) { return t.rows.back().at("py") > 8; }, 30)) << "never climbed";
    Move(6, 0, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    PngImage png;
    Shoot(png, "flying");
    EXPECT_LT(CountColour(png, kLightCyan, 0, 50, 640, 70), 50) << "a notice before any R";
    const int nGreyFlying = CountColour(png, kLightGrey, 0, 20, 640, 270);

    // R: the flight stands still at the moment 5 s back, frozen, with its notice and the ghost.
    Xdotool({"key", "r"});
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    const size_t frozenRows = Rows().rows.size();
    Shoot(png, "rewound");
    EXPECT_GT(CountColour(png, kLightCyan, 0, 50, 640, 70), 400) << "no REWOUND notice";
    EXPECT_GT(CountColour(png, kLightGrey, 0, 20, 640, 270), nGreyFlying + 20) << "no ghost path";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(Rows().rows.size(), frozenRows) << "the flight goes on while frozen";
    ASSERT_TRUE(program->Running()) << program->Err();

    // The mouse takes over (a tenth of the stick's travel): the flight goes on from the moment
    // shown, 5 s of flight back.
    Move(0, -20, 6);
    ASSERT_TRUE(Wait([&](const TraceTable &t) { return t.rows.size() > frozenRows + 30; }, 10))
        << "the stick did not take over";
    // (The trace is written in blocks: its rows are read whole after the flight.)
    double back = 0;
    const TraceTable flown = Rows();
    for (size_t i = 1; i < flown.rows.size() && back == 0; ++i) {
        const auto &row = flown.rows[i], &last = flown.rows[i - 1];
        if (std::hypot(row.at("px") - last.at("px"), row.at("pz") - last.at("pz")) < 2)
            continue;
        for (size_t k = 0; k < i; ++k)
            if (std::hypot(row.at("px") - flown.rows[k].at("px"), row.at("pz") - flown.rows[k].at("pz")) < 2)
                back = last.at("time") - flown.rows[k].at("time");
    }
    EXPECT_GT(back, 4.0) << "the flight went on from about 5 s back";

    // G: slow motion, shown at the top; G again: a quarter; G again: real time.
    const struct {
        double scale;
        const char *name;
    } scales[] = {{0.5, "half"}, {0.25, "quarter"}, {1.0, "real"}};
    for (const auto &s : scales) {
        SCOPED_TRACE(s.name);
        Xdotool({"key", "g"});
        ASSERT_TRUE(Wait([&](const TraceTable &t) { return t.rows.back().at("time_scale") == s.scale; }, 10));
        std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // the step follows within 40 frames
        Shoot(png, s.name);
        const int nYellow = CountColour(png, kYellow, 270, 2, 370, 18);
        if (s.scale == 1.0)
            EXPECT_LT(nYellow, 20) << "TIME shown in real time";
        else
            EXPECT_GT(nYellow, 60) << "no TIME x1/2 or x1/4";
        const auto now = Rows().rows.back();
        EXPECT_NEAR(now.at("dt"), s.scale / 60, 0.25 * s.scale / 60) << "the step is the scale times the frame time";
    }

    // Back to the menu and "Exit Simulator".
    for (const char *key : {"Escape", "Up", "Return"}) {
        Xdotool({"key", key});
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
    ASSERT_TRUE(program->Wait(10)) << "Exit Simulator did not end the program";
    EXPECT_EQ(program->Status(), 0) << program->Err();

    // The window's journal, its rewind in it, replays headless to the same trace.
    const std::string journal = ReadText(run.Path("window.journal"));
    EXPECT_NE(journal.find(" rewind "), std::string::npos);
    ProgramResult r = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--replay", run.Path("window.journal"),
                               "--trace", run.Path("replayed.csv")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadText(run.Path("replayed.csv")), ReadText(trace));
}

} // namespace
