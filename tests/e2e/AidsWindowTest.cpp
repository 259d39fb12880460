// The rescue and the assist in the real window under a virtual X display, driven with xdotool: the
// rudder assist on (settings.conf), a flying start, the mouse pushed and rolled into a diving turn,
// V held (RESCUE over the picture, the ghost stick in the input box, the wings levelled and the
// model climbing), V let go (the assist's ghost rudder again), "Exit Simulator"; the window's
// journal then replays headless to the same trace.
#include "support/EventLog.h"
#include "support/FileText.h"
#include "support/PngImage.h"
#include "support/ProgramProcess.h"
#include "support/TraceTable.h"
#include "support/WindowFlight.h"
#include "support/XWindow.h"
#include "support/XvfbTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>

namespace {

using eventlog::ReadLines;

constexpr uint32_t kLightRed = 0xFF5555, kYellow = 0xFFFF55;

// Pixels of one colour in a rectangle of the page, in a shot of the window (the page scaled).
int CountColour(const PngImage &png, uint32_t colour, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0 * png.height / 350; y < y1 * png.height / 350; ++y)
        for (int x = x0 * png.width / 640; x < x1 * png.width / 640; ++x)
            n += png.At(x, y) == colour ? 1 : 0;
    return n;
}

double Bank(const std::map<std::string, double> &row)
{
    return std::atan2(-row.at("r1y"), row.at("r2y")) * 180.0 / 3.14159265358979;
}

class AidsWindowTest : public XvfbTest {};

TEST_F(AidsWindowTest, TheRescueFromADiveAndTheAssistsGhostStick)
{
    run.WriteFile("config/volantor/settings.conf", "assist-rudder = on\n");
    const std::string log = run.Path("events.log"), trace = run.Path("trace.csv");
    std::vector<std::string> env = Environment();
    env.push_back("VOLANTOR_EVENT_LOG=" + log);
    ProgramProcess program(run.Dir(),
                           {"--data", VOLANTOR_DATA_DIR, "--trace", trace, "--record", run.Path("window.journal")}, env);
    ASSERT_TRUE(program.Started());
    const unsigned long window = xwin::FindWindow(x->Display(), "Volantor", 30);
    ASSERT_NE(window, 0u) << program.Err();
    const std::string id = std::to_string(window);
    Xdotool({"windowfocus", "--sync", id});
    ASSERT_TRUE(eventlog::WaitForPresents(log, 10, 0, 30)) << "no frames shown";

    int shots = 0;
    auto Shoot = [&](PngImage &png, const char *name) {
        const std::string file = run.Path(std::to_string(++shots) + "-" + name + ".png");
        ASSERT_TRUE(eventlog::WaitForPresents(log, 3, ReadLines(log).size(), 10));
        ASSERT_EQ(RunWithDisplay(*x, {"import", "-window", id, file}), 0);
        ASSERT_TRUE(png.Load(file));
    };
    auto Wait = [&](const std::function<bool(const TraceTable &)> &pred, double seconds) {
        return WaitForTrace(trace, pred, seconds);
    };

    Xdotool({"key", "Escape"});
    ASSERT_TRUE(Wait([](const TraceTable &t) { return t.rows.size() > 30; }, 20)) << program.Err();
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
    ASSERT_TRUE(program.Wait(10)) << "Exit Simulator did not end the program";
    EXPECT_EQ(program.Status(), 0) << program.Err();

    ProgramResult r = run.Run({"--headless", "--data", VOLANTOR_DATA_DIR, "--replay", run.Path("window.journal"),
                               "--trace", run.Path("replayed.csv")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadText(run.Path("replayed.csv")), ReadText(trace));
}

} // namespace
