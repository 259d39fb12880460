// The mouse in the real SDL window under a virtual X display: once the flight runs (the pointer
// captured), motion sent with xdotool moves the stick, and the trace shows the aileron.
#include "support/FileText.h"
#include "support/ProgramProcess.h"
#include "support/TraceTable.h"
#include "support/XWindow.h"
#include "support/XvfbTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// The aileron column of every trace row written so far.
std::vector<double> Ailerons(const std::string &path)
{
    // The rows complete so far: the program may be writing the last one.
    const std::string text = ReadText(path);
    std::vector<double> values;
    for (const auto &row : TraceTable(text.substr(0, text.rfind('\n') + 1)).rows)
        values.push_back(row.at("aileron"));
    return values;
}

class InputWindowTest : public XvfbTest {};

TEST_F(InputWindowTest, MouseMotionFromXdotoolMovesTheStick)
{
    const std::string trace = run.Path("trace.csv");
    ProgramProcess program(run.Dir(), {"--data", VOLANTOR_DATA_DIR, "--trace", trace}, Environment());
    ASSERT_TRUE(program.Started());
    const unsigned long window = xwin::FindWindow(x->Display(), "Volantor", 30);
    ASSERT_NE(window, 0u) << program.Err();
    const std::string id = std::to_string(window);
    auto WaitFor = [&](const std::function<bool(const std::vector<double> &)> &pred, double seconds) {
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        do {
            if (pred(Ailerons(trace)))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } while (Clock::now() < deadline);
        return false;
    };
    Xdotool({"windowfocus", "--sync", id});
    // Return in the menu starts the flight; the trace begins with the stick centred.
    Xdotool({"key", "Return"});
    ASSERT_TRUE(WaitFor([](const std::vector<double> &a) { return a.size() >= 30; }, 30)) << program.Err();
    EXPECT_EQ(Ailerons(trace).back(), 0.0);
    // The mouse moved to the right in small steps, as a hand would: 400 counts, half an inch.
    for (int i = 0; i < 10; ++i) {
        Xdotool({"mousemove_relative", "--", "40", "0"}); // 100 mickeys at 800 dpi
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    EXPECT_TRUE(WaitFor([](const std::vector<double> &a) { return !a.empty() && a.back() > 0.3; }, 10))
        << "the aileron did not follow the mouse";
    ASSERT_TRUE(xwin::SendDeleteWindow(x->Display(), window));
    ASSERT_TRUE(program.Wait(10));
    EXPECT_EQ(program.Status(), 0) << program.Err();
}

} // namespace

namespace {

// A joystick unplugged in flight and plugged back, in the window: the script's joystick drives an
// SDL virtual joystick (these machines have no uinput), so the device comes and goes through SDL's
// own events; after the notice is answered, the stick is followed again with no menu visit.
TEST_F(InputWindowTest, VirtualJoystickPluggedBackInFlightIsFollowedAgain)
{
    run.WriteFile("plug.script", "0.0 joystick connect\n"
                                 "2.0 key tap 0x1c\n"  // fly
                                 "3.0 joystick axis 0 384\n"
                                 "4.0 joystick disconnect\n"
                                 "4.5 joystick axis 0 0\n"
                                 "5.0 key tap 0x1c\n"  // answers "Joystick Not Detected"
                                 "6.0 joystick connect\n"
                                 "8.0 quit\n");
    const std::string trace = run.Path("trace.csv");
    ProgramProcess program(run.Dir(),
                           {"--data", VOLANTOR_DATA_DIR, "--trace", trace, "--script", run.Path("plug.script"),
                            "--virtual-joystick", "--controller", "joystick-4"},
                           Environment());
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(program.Wait(60)) << program.Err();
    EXPECT_EQ(program.Status(), 0) << program.Err();
    const std::vector<double> a = Ailerons(trace);
    ASSERT_GT(a.size(), 60u) << program.Err();
    const auto right = std::find_if(a.begin(), a.end(), [](double v) { return v > 0.9; });
    ASSERT_NE(right, a.end()) << "the stick was never followed";
    EXPECT_NE(std::find_if(right, a.end(), [](double v) { return v < -0.9; }), a.end())
        << "the stick was not followed after the joystick came back";
    EXPECT_LT(a.back(), -0.9);
}

} // namespace
