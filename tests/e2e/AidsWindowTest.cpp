// The rescue and the assist in the real window under a virtual X display, driven with xdotool: the
// rudder assist on (settings.conf), a flying start, the mouse pushed and rolled into a diving turn,
// V held (RESCUE over the picture, the ghost stick in the input box, the wings levelled and the
// model climbing), V let go (the assist's ghost rudder again), "Exit Simulator"; the window's
// journal then replays headless to the same trace.
#include "support/FileText.h"
#include "support/FlightWindowTest.h"
#include "support/TraceTable.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>

namespace {

constexpr uint32_t kLightRed = 0xFF5555, kYellow = 0xFFFF55;

double Bank(const std::map<std::string, double> &row)
{
    return std::atan2(-row.at("r1y"), row.at("r2y")) * 180.0 / 3.14159265358979;
}

class AidsWindowTest : public FlightWindowTest {};

TEST_F(AidsWindowTest, TheRescueFromADiveAndTheAssistsGhostStick)
{
    run.WriteFile("config/volantor/settings.conf", "assist-rudder = on\n");
    ASSERT_NO_FATAL_FAILURE(StartInWindow());

    Xdotool({"key", "Escape"});
    ASSERT_TRUE(Wait([](const TraceTable &t) { return t.rows.size() > 30; }, 20)) << program->Err();
    Xdotool({"key", "F8"});
    ASSERT_TRUE(Wait([](const TraceTable &t) { return t.rows.back().at("py") > 40; }, 10));
    MoveMouse(*x, 12, -24, 25);
    ASSERT_TRUE(Wait([](const TraceTable &t) { return t.rows.back().at("vy") < -8; }, 20)) << "never dived";

    Xdotool({"keydown", "v"});
    ASSERT_TRUE(Wait([](const TraceTable &t) { return t.rows.back().at("rescue") == 1; }, 10));
    PngImage png;
    Shoot(png, "rescue");
    EXPECT_GT(CountColour(png, kLightRed, 260, 75, 380, 105), 40) << "no RESCUE";
    EXPECT_GT(CountColour(png, kYellow, 480, 205, 640, 300), 20) << "no ghost stick";
    ASSERT_TRUE(Wait(
        [](const TraceTable &t) {
            const auto &row = t.rows.back();
            return row.at("rescue") == 1 && row.at("vy") > 1 && std::fabs(Bank(row)) < 10;
        },
        10))
        << "the rescue never climbed with the wings level";
    Xdotool({"keyup", "v"});
    ASSERT_TRUE(Wait([](const TraceTable &t) { return t.rows.back().at("rescue") == 0; }, 10));
    EXPECT_EQ(TraceSoFar(trace).rows.back().at("assist"), 1) << "the rudder assist again";

    for (const char *key : {"Escape", "Up", "Return"}) {
        Xdotool({"key", key});
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
    ASSERT_TRUE(program->Wait(10)) << "Exit Simulator did not end the program";
    EXPECT_EQ(program->Status(), 0) << program->Err();

    ProgramResult r = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--replay", run.Path("window.journal"),
                               "--trace", run.Path("replayed.csv")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadText(run.Path("replayed.csv")), ReadText(trace));
}

} // namespace
