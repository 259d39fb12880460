// The mouse in the real SDL window under a virtual X display: once the flight runs (the pointer
// captured), motion sent with xdotool moves the stick, and the trace shows the aileron.
#include "support/ProgramProcess.h"
#include "support/ProgramRun.h"
#include "support/XWindow.h"
#include "support/XvfbServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// The aileron column of every trace row written so far.
std::vector<double> Ailerons(const std::string &path)
{
    std::vector<double> values;
    std::ifstream in(path);
    std::string line;
    std::getline(in, line); // the model
    std::getline(in, line); // the header
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string field;
        for (int i = 0; i <= 22 && std::getline(fields, field, ','); ++i)
            if (i == 22)
                values.push_back(std::stod(field));
    }
    return values;
}

TEST(InputWindowTest, MouseMotionFromXdotoolMovesTheStick)
{
    if (!XvfbServer::Available())
        GTEST_SKIP() << "Xvfb is not installed";
    ProgramRun run;
    XvfbServer x(run.Dir());
    ASSERT_TRUE(x.Ok()) << x.Error();
    ::setenv("XAUTHORITY", x.Authority().c_str(), 1);
    std::vector<std::string> env = x.Environment();
    env.push_back("ASAN_OPTIONS=detect_leaks=0");
    const std::string trace = run.Path("trace.csv");
    ProgramProcess program(run.Dir(), {"--data", VOLANTOR_DATA_DIR, "--trace", trace}, env);
    ASSERT_TRUE(program.Started());
    const unsigned long window = xwin::FindWindow(x.Display(), "Volantor", 30);
    ASSERT_NE(window, 0u) << program.Err();
    const std::string id = std::to_string(window);
    auto Xdotool = [&](const std::vector<std::string> &args) {
        std::string out;
        EXPECT_EQ(RunXdotool(x, args, &out), 0) << out;
    };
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
    ASSERT_TRUE(xwin::SendDeleteWindow(x.Display(), window));
    ASSERT_TRUE(program.Wait(10));
    EXPECT_EQ(program.Status(), 0) << program.Err();
}

} // namespace

namespace {

// A joystick unplugged in flight and plugged back, in the window: the script's joystick drives an
// SDL virtual joystick (these machines have no uinput), so the device comes and goes through SDL's
// own events; after the notice is answered, the stick is followed again with no menu visit.
TEST(InputWindowTest, VirtualJoystickPluggedBackInFlightIsFollowedAgain)
{
    if (!XvfbServer::Available())
        GTEST_SKIP() << "Xvfb is not installed";
    ProgramRun run;
    XvfbServer x(run.Dir());
    ASSERT_TRUE(x.Ok()) << x.Error();
    std::vector<std::string> env = x.Environment();
    env.push_back("ASAN_OPTIONS=detect_leaks=0");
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
                           env);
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
