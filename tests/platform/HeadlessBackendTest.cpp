/*
 * Checks the backend that runs the program without a window, on a simulated clock and with
 * scripted input. Each test installs a backend of its own and drives it through the plat
 * functions: WaitRetrace moves the clock on by options.dt and delivers the script events that have
 * come due. The end of a run arrives as a ProgramExit exception thrown out of the pump. As time
 * passes only through such calls, the expected times are exact and do not depend on the machine.
 */
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/DeviceReadings.h"
#include "platform/Exit.h"
#include "platform/KeyDelivery.h"
#include "platform/Options.h"
#include "platform/Pump.h"
#include "devices/TransmitterInput.h"
#include "support/ScriptEvents.h"
#include "input/Keyboard.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using plat::HeadlessBackend;

class HeadlessBackendTest : public ::testing::Test {
protected:
    // The backend is a local of the test body and is already destroyed here, so the installed
    // pointer must be dropped before another test pumps.
    void TearDown() override { plat::Install(nullptr); }
    // Pumps as a frame loop does until the program is told to end; returns that end.
    static plat::ProgramExit RunUntilEnd(int maxFrames = 1000000)
    {
        try {
            for (int i = 0; i < maxFrames; ++i)
                plat::WaitRetrace();
        } catch (const plat::ProgramExit &e) {
            return e;
        }
        // Reached only when no end came within maxFrames; the status of -1 matches none of the
        // ends expected by the tests.
        return plat::ProgramExit{-1, false};
    }
};

TEST_F(HeadlessBackendTest, ClockAndTimeOfDay)
{
    plat::Options options;
    options.dt = 0.02;
    HeadlessBackend backend(options, {});
    plat::Install(&backend);
    EXPECT_EQ(plat::MonotonicMicros(), 0u);
    EXPECT_EQ(plat::TimeOfDayHundredths(), 3600000); // 10:00:00.00
    for (int i = 0; i < 50; ++i)
        plat::WaitRetrace();
    EXPECT_EQ(plat::MonotonicMicros(), 1000000u);
    plat::PumpIdle();
    plat::Pump(); // does not advance
    // 50 frames of 0.02 s make 1000000, and PumpIdle adds one millisecond.
    EXPECT_EQ(plat::MonotonicMicros(), 1001000u);
    plat::Delay(250);
    EXPECT_EQ(plat::MonotonicMicros(), 1251000u);
    // 1.251 s after ten o'clock is 125 whole hundredths more.
    EXPECT_EQ(plat::TimeOfDayHundredths(), 3600125);
}

TEST_F(HeadlessBackendTest, SecondsLimitQuitsOnceTheClockPassesIt)
{
    plat::Options options;
    options.dt = 0.1;
    options.seconds = 1.0;
    HeadlessBackend backend(options, {});
    plat::Install(&backend);
    plat::ProgramExit end = RunUntilEnd();
    EXPECT_TRUE(end.quit);
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(plat::MonotonicMicros(), 1100000u); // 1.0 s is reached, 1.1 s passes it
    EXPECT_TRUE(plat::Quitting());
    // Shutting down pumps again without a second quit.
    EXPECT_NO_THROW(plat::WaitRetrace());
}

TEST_F(HeadlessBackendTest, SafetyStopWithoutSecondsLimit)
{
    plat::Options options;
    options.dt = 0.5;
    HeadlessBackend backend(options, {});
    plat::Install(&backend);
    testing::internal::CaptureStderr();
    plat::ProgramExit end = RunUntilEnd();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(end.status, 2);
    EXPECT_FALSE(end.quit);
    // The limit of 600 s must be passed, not just reached, so with steps of 0.5 s the run stops at
    // 600.5 s.
    EXPECT_EQ(plat::MonotonicMicros(), 600500000u);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("600 simulated seconds"), std::string::npos) << err;
}

TEST_F(HeadlessBackendTest, ScriptQuitEndsLikeClosingTheWindow)
{
    plat::Options options;
    options.dt = 0.25;
    HeadlessBackend backend(options, Events("2 quit\n5 quit\n"));
    plat::Install(&backend);
    plat::ProgramExit end = RunUntilEnd();
    EXPECT_TRUE(end.quit);
    // The eighth frame of 0.25 s reaches the first quit. The 20 frames that follow cover 5 s more
    // and so run past the second one.
    EXPECT_EQ(plat::MonotonicMicros(), 2000000u);
    for (int i = 0; i < 20; ++i)
        EXPECT_NO_THROW(plat::WaitRetrace()); // the second quit is not raised again
}

TEST_F(HeadlessBackendTest, KeysArriveAsSetOneBytesWhenDue)
{
    std::memset(KeyboardBase::ms_cKeyBuffer, 0, sizeof KeyboardBase::ms_cKeyBuffer);
    std::vector<unsigned char> bytes;
    // The handler is a lambda without captures, so it reaches the local vector through a static
    // pointer.
    static std::vector<unsigned char> *s_bytes = nullptr;
    s_bytes = &bytes;
    plat::SetKeyHandler([](unsigned char b) { s_bytes->push_back(b); });
    plat::Options options;
    options.dt = 0.05;
    HeadlessBackend backend(options, Events("0.1 key down 16\n0.2 key up 16\n0.3 key tap 0xC8\n"));
    plat::Install(&backend);
    plat::WaitRetrace();
    EXPECT_TRUE(bytes.empty());
    plat::WaitRetrace();
    EXPECT_EQ(bytes, (std::vector<unsigned char>{0x10}));
    for (int i = 0; i < 6; ++i)
        plat::WaitRetrace(); // 0.4 s
    // A release is the code with 0x80 added: 0x10 gives 0x90. The code 0xC8 already has that bit,
    // so it is sent as the prefix 0xE0 and 0x48, then 0xE0 and 0xC8 for the release half of the
    // tap.
    EXPECT_EQ(bytes, (std::vector<unsigned char>{0x10, 0x90, 0xE0, 0x48, 0xE0, 0xC8}));
    // Removed before bytes goes out of scope, as s_bytes would then point to a destroyed vector.
    plat::SetKeyHandler(nullptr);
}

TEST_F(HeadlessBackendTest, MouseJoystickAndTransmitterState)
{
    plat::Options options;
    options.dt = 0.1;
    HeadlessBackend backend(options, Events("0.1 mouse move 10 -5\n0.1 mouse move 700 0\n"
                                            "0.1 mouse button left down\n0.1 mouse button middle down\n"
                                            "0.2 joystick connect\n0.2 joystick axis 1 48\n"
                                            "0.2 joystick button 3 down\n0.2 transmitter channel 2 1234\n"
                                            "0.2 transmitter unplug\n0.3 joystick disconnect\n"
                                            "0.3 mouse button left up\n"));
    plat::Install(&backend);
    plat::JoystickReading joy;
    EXPECT_FALSE(backend.ReadJoystick(joy));
    plat::WaitRetrace();
    plat::MouseReading mouse;
    backend.ReadMouse(mouse);
    // The movement is the plain sum 10 + 700, although the position stops at the edge of the
    // screen.
    EXPECT_EQ(mouse.dx, 710);
    EXPECT_EQ(mouse.dy, -5);
    EXPECT_EQ(mouse.x, 639); // clamped
    EXPECT_EQ(mouse.y, 170);
    EXPECT_EQ(mouse.buttons, 1 | 4);
    backend.ReadMouse(mouse);
    EXPECT_EQ(mouse.dx, 0); // counted since the last reading

    plat::WaitRetrace();
    ASSERT_TRUE(backend.ReadJoystick(joy));
    EXPECT_EQ(joy.axis[0], 192);
    EXPECT_EQ(joy.axis[1], 48);
    EXPECT_TRUE(joy.button[3]);
    EXPECT_FALSE(joy.button[0]);
    // The script counts transmitter channels from 1 and the array from 0, while joystick axes and
    // buttons carry the same number in both.
    EXPECT_EQ(plat::SimTransmitterInput().channel[1], 1234);
    EXPECT_FALSE(plat::SimTransmitterInput().plugged);

    plat::WaitRetrace();
    EXPECT_FALSE(backend.ReadJoystick(joy));
    backend.ReadMouse(mouse);
    EXPECT_EQ(mouse.buttons, 4);
    // This state is shared by the whole program and outlives the backend, so the unplugged
    // transmitter would otherwise carry over into later tests.
    plat::SimTransmitterInput() = plat::TransmitterInput();
}

TEST_F(HeadlessBackendTest, BeepsAreLogged)
{
    plat::Options options;
    HeadlessBackend backend(options, {});
    plat::Install(&backend);
    testing::internal::CaptureStderr();
    plat::Beep(880, 100);
    plat::Delay(50);
    plat::Beep(440, 20);
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(backend.Beeps().size(), 2u);
    EXPECT_EQ(backend.Beeps()[0].hz, 880);
    EXPECT_EQ(backend.Beeps()[0].startMicros, 0u);
    EXPECT_EQ(backend.Beeps()[0].lengthMicros, 100000u);
    EXPECT_EQ(backend.Beeps()[1].hz, 440);
    // A beep takes up its own length on the clock: 100 ms of sound and 50 ms of delay put the
    // second one at 150 ms.
    EXPECT_EQ(backend.Beeps()[1].startMicros, 150000u);
    EXPECT_EQ(backend.Beeps()[1].lengthMicros, 20000u);
    EXPECT_NE(err.find("beep 880 Hz for 100 ms"), std::string::npos) << err;
}

} // namespace
