/*
 * Checks the table of axis and button slots through which the rest of the program reads its input
 * devices. InputBase alone comes first: unbound slots point at a shared zero, bound ones at a
 * variable of the device. Then the aggregate of the application object is started on a fake
 * backend, and each test changes the backend's readings or the key buffer, calls Update and reads
 * the slots. Init has to run before Update, and a device that starts disabled has to be enabled
 * before its loss is reported. The last fixture adds the message box, so that the notices about
 * lost devices can be counted.
 */
#include "input/Input.h"

#include "core/RealTimeSync.h"
#include "support/FakeBackend.h"
#include "support/InputTestDir.h"
#include "support/PartialMain.h"
#include "support/TextFind.h"

#include "devices/SimTransmitterInterface.h"
#include "platform/DataFiles.h"
#include "platform/KeyDelivery.h"
#include "devices/TransmitterInput.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testinput::InputTestDir;

// A slot is never a null pointer: until something is bound it points at m_fZero or m_bZero, so a
// caller may read any valid slot before the devices exist and gets 0.
TEST(InputBaseTest, EverySlotIsReadableBeforeInit)
{
    InputBase input;
    for (int i = 0; i < MAX_AXIS; ++i) {
        EXPECT_EQ(input.m_ppfAxis[i], &input.m_fZero) << i;
        EXPECT_EQ(input.GetAxisValue(static_cast<enIDAxis>(i)), 0.0f) << i;
    }
    for (int i = 0; i < ID_BUTTON_FIRST_KEYBOARD; ++i) {
        EXPECT_EQ(input.m_ppbButton[i], &input.m_bZero) << i;
        EXPECT_EQ(input.GetButtonStatus(static_cast<enIDButton>(i)), 0) << i;
    }
    EXPECT_EQ(input.m_pKeyboard, nullptr);
    EXPECT_EQ(input.m_pMouse, nullptr);
    EXPECT_EQ(input.m_pJoystick, nullptr);
    EXPECT_EQ(input.m_pHitec, nullptr);
    for (int d = 0; d < MAX_DEVICE; ++d) {
        EXPECT_EQ(input.m_bDeviceIsPresent[d], 0);
        EXPECT_EQ(input.m_bDeviceIsEnabled[d], 0);
    }
}

// A slot keeps the address and not a copy of the value, so the change of f to -0.5 shows without a
// second call. A bound variable must therefore live as long as the slot is read.
TEST(InputBaseTest, BoundSlotsReadTheirValue)
{
    InputBase input;
    float f = 0.75f;
    unsigned char b = 1;
    input.AssociateAxis(ID_MOUSE_AXIS_Y, &f);
    input.AssociateButton(ID_BUTTON_JOYSTICK_B2, &b);
    EXPECT_EQ(input.GetAxisValue(ID_MOUSE_AXIS_Y), 0.75f);
    EXPECT_EQ(input.GetButtonStatus(ID_BUTTON_JOYSTICK_B2), 1);
    f = -0.5f;
    EXPECT_EQ(*input.m_ppfAxis[ID_MOUSE_AXIS_Y], -0.5f);
}

// Each dying statement runs in a child process, so the two bindings made here still stand in the
// parent for the statements that follow. The limits MAX_AXIS and ID_BUTTON_FIRST_KEYBOARD are
// themselves the first values refused. Update and Close assert on the base class: only a derived
// class can run them.
TEST(InputBaseDeathTest, BindingTwiceOrOutOfRangeIsRefused)
{
    // The threadsafe style starts the test program anew for each death statement instead of only
    // forking it, which keeps the child sound when other threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    InputBase input;
    float f = 0.0f;
    unsigned char b = 0;
    input.AssociateAxis(ID_KEYBOARD_AXIS_0, &f);
    input.AssociateButton(ID_BUTTON_MOUSE_LEFT, &b);
    EXPECT_DEATH(input.AssociateAxis(ID_KEYBOARD_AXIS_0, &f), "Assertion failure in File <.*InputBase.cpp>");
    EXPECT_DEATH(input.AssociateButton(ID_BUTTON_MOUSE_LEFT, &b), "Assertion failure in File <.*InputBase.cpp>");
    EXPECT_DEATH(input.AssociateAxis(MAX_AXIS, &f), "Assertion failure in File <.*InputBase.cpp>");
    EXPECT_DEATH(input.AssociateButton(ID_BUTTON_FIRST_KEYBOARD, &b), "Assertion failure in File <.*InputBase.cpp>");
    EXPECT_DEATH(input.GetAxisValue(MAX_AXIS), "Assertion failure in File <.*InputBase.cpp>");
    EXPECT_DEATH(input.GetButtonStatus(ID_BUTTON_FIRST_KEYBOARD), "Assertion failure in File <.*InputBase.cpp>");
    EXPECT_DEATH(input.Update(), "Assertion failure in File <.*InputBase.cpp>");
    EXPECT_DEATH(input.Close(), "Assertion failure in File <.*InputBase.cpp>");
}

// The application object's input aggregate started as the program starts it, with a calibration
// file in place.
class InputTest : public ::testing::Test {
protected:
    // The calibration file and the counts have to be in place before Init: without a usable file
    // the joystick would go into its calibration, which waits for keys, and the start-up probe
    // reads the counts at once. Axis 2 is left alone because Init gives stick B no x axis.
    void SetUp() override
    {
        dir.WriteFixtureCalibration();
        backend.joystick.axis[0] = 384; // stick A right, pulled; throttle B at the short end
        backend.joystick.axis[1] = 384;
        backend.joystick.axis[3] = 0;
        ASSERT_EQ(input.Init(), 1);
    }
    // The order of the members matters: the directory and the backend exist before Main is built
    // and outlive it, and the reference is bound last, to the aggregate that Main owns.
    InputTestDir dir;
    FakeBackend backend;
    PartialMain main;
    Input &input = *main.WithInput()->m_pInput;
};

// After Init a device can be present and still not enabled; the two flags are separate, and all
// devices start disabled.
TEST_F(InputTest, InitStartsTheDevicesAndBindsEverySlot)
{
    EXPECT_EQ(input.m_bDeviceIsPresent[DEV_MOUSE], 1);
    EXPECT_EQ(input.m_bDeviceIsPresent[DEV_KEYBOARD], 1);
    EXPECT_EQ(input.m_bDeviceIsPresent[DEV_JOYSTICK], 1);
    EXPECT_EQ(input.m_bDeviceIsPresent[DEV_HITEC], 1);
    for (int d = 0; d < MAX_DEVICE; ++d)
        EXPECT_EQ(input.m_bDeviceIsEnabled[d], 0) << d;
    EXPECT_EQ(input.m_pMouse->m_nMaxX, 499);
    EXPECT_EQ(input.m_pMouse->m_bAutoCentre, 1);
    EXPECT_EQ(input.m_pMouse->m_nButtonAutoCentreID, 0);
    EXPECT_EQ(input.m_pKeyboard->m_pAxis[0].m_nKeyInc, 16);
    EXPECT_EQ(input.m_pKeyboard->m_pAxis[0].m_nKeyDec, 30);
    EXPECT_EQ(input.m_pHitec->m_nPort, 2);

    // The addresses are compared and not the values, since most slots read 0 at start-up and two
    // swapped bindings would go unnoticed.
    struct AxisCase {
        enIDAxis id;
        const float *p;
    } axes[] = {
        {ID_NULL_AXIS, &input.m_fZero},
        {ID_MOUSE_AXIS_X, &input.m_pMouse->m_fX},
        {ID_MOUSE_AXIS_Y, &input.m_pMouse->m_fY},
        {ID_JOYSTICK_AXIS_AX, &input.m_pJoystick->m_fAx},
        {ID_JOYSTICK_AXIS_AY, &input.m_pJoystick->m_fAy},
        {ID_JOYSTICK_AXIS_BX, &input.m_pJoystick->m_fBx},
        {ID_JOYSTICK_AXIS_BY, &input.m_pJoystick->m_fBy},
        {ID_HITEC_AXIS_CH1, &input.m_pHitec->m_fChannel[0]},
        {ID_HITEC_AXIS_CH2, &input.m_pHitec->m_fChannel[1]},
        {ID_HITEC_AXIS_CH3, &input.m_pHitec->m_fChannel[2]},
        {ID_HITEC_AXIS_CH4, &input.m_pHitec->m_fChannel[3]},
        {ID_HITEC_AXIS_CH5, &input.m_pHitec->m_fChannel[4]},
        {ID_HITEC_AXIS_CH6, &input.m_pHitec->m_fChannel[5]},
        {ID_HITEC_AXIS_CH7, &input.m_pHitec->m_fChannel[6]},
        {ID_HITEC_AXIS_CH8, &input.m_pHitec->m_fChannel[7]},
        {ID_HITEC_AXIS_CH9, &input.m_pHitec->m_fChannel[8]},
        {ID_KEYBOARD_AXIS_0, &input.m_pKeyboard->m_pAxis[0].m_fValue},
    };
    // An axis added to the enumeration without a row here fails at this line.
    ASSERT_EQ(std::size(axes), static_cast<size_t>(MAX_AXIS));
    for (const AxisCase &c : axes)
        EXPECT_EQ(input.m_ppfAxis[c.id], c.p) << "axis " << c.id;

    struct ButtonCase {
        enIDButton id;
        const unsigned char *p;
    } buttons[] = {
        {ID_BUTTON_MOUSE_LEFT, &input.m_pMouse->m_bButton[0]},
        {ID_BUTTON_MOUSE_RIGHT, &input.m_pMouse->m_bButton[1]},
        {ID_BUTTON_MOUSE_CENTER, &input.m_pMouse->m_bButton[2]},
        {ID_BUTTON_JOYSTICK_A1, &input.m_pJoystick->m_bA1},
        {ID_BUTTON_JOYSTICK_A2, &input.m_pJoystick->m_bA2},
        {ID_BUTTON_JOYSTICK_B1, &input.m_pJoystick->m_bB1},
        {ID_BUTTON_JOYSTICK_B2, &input.m_pJoystick->m_bB2},
    };
    for (const ButtonCase &c : buttons)
        EXPECT_EQ(input.m_ppbButton[c.id], c.p) << "button " << c.id;
}

TEST_F(InputTest, SlotsAfterStartUp)
{
    EXPECT_EQ(input.GetAxisValue(ID_NULL_AXIS), 0.0f);
    for (int i = ID_HITEC_AXIS_CH1; i <= ID_HITEC_AXIS_CH9; ++i)
        EXPECT_EQ(input.GetAxisValue(static_cast<enIDAxis>(i)), 0.0f) << i;
    EXPECT_EQ(input.GetAxisValue(ID_MOUSE_AXIS_X), 0.0f);
    EXPECT_EQ(input.GetAxisValue(ID_MOUSE_AXIS_Y), 0.0f);
    EXPECT_EQ(input.GetAxisValue(ID_KEYBOARD_AXIS_0), 0.0f);
    // The joystick slots hold the start-up probe (unfiltered) with the fixture's limits.
    EXPECT_FLOAT_EQ(input.GetAxisValue(ID_JOYSTICK_AXIS_AX), 1.0f);
    // The same count of 384 gives +1 on x and -1 on y because the y axis of stick A is inverted.
    // The throttle runs the other way from its count, so 0 is full throttle.
    EXPECT_FLOAT_EQ(input.GetAxisValue(ID_JOYSTICK_AXIS_AY), -1.0f);
    EXPECT_FLOAT_EQ(input.GetAxisValue(ID_JOYSTICK_AXIS_BY), 1.0f);
}

TEST_F(InputTest, UpdateReadsMouseAndKeyboardAlwaysAndJoystickOnlyWhenEnabled)
{
    // Init has already read the joystick, so the reads are counted from here and not from zero.
    int nReads = backend.joystickReads;
    backend.mouse.dx = 1000;
    input.Update();
    EXPECT_FLOAT_EQ(input.GetAxisValue(ID_MOUSE_AXIS_X), 1.0f);
    EXPECT_EQ(backend.joystickReads, nReads);

    input.EnableDevice(DEV_JOYSTICK);
    input.Update();
    EXPECT_EQ(backend.joystickReads, nReads + 1);
    input.DisableDevice(DEV_JOYSTICK);
    input.Update();
    EXPECT_EQ(backend.joystickReads, nReads + 1);
}

// The steps build on each other and show both ends: 10 frames of 0.05 s give 0.5, the next 20
// would give 1.5 but stop at 1, 5 frames of the other key take off 0.25, and 30 more stop at 0.
TEST_F(InputTest, ThrottleKeysMoveTheKeyboardAxisAtOneUnitPerSecond)
{
    RealTimeSync::dt = 0.05f;
    struct Step {
        int key;    // held for the frames
        int frames; // of 0.05 s
        float value;
    } steps[] = {{16, 10, 0.5f}, {16, 20, 1.0f}, {30, 5, 0.75f}, {30, 30, 0.0f}};
    for (const Step &s : steps) {
        KeyboardBase::ms_cKeyBuffer[s.key] = 1;
        for (int i = 0; i < s.frames; ++i)
            input.Update();
        // The key buffer is static; a key left down would go on moving the axis in the next step.
        KeyboardBase::ms_cKeyBuffer[s.key] = 0;
        EXPECT_NEAR(input.GetAxisValue(ID_KEYBOARD_AXIS_0), s.value, 1e-5f) << s.key << " " << s.frames;
    }
}

// An interface that has no frame ready yet is told apart from one that answers POWER_IS_OFF: the
// device stays present however many updates pass, whereas the latter marks it absent.
TEST_F(InputTest, TransmitterWithoutAFrameIsNotAFailure)
{
    // The simulated interface unplugged: its frame-ready line stays low.
    plat::SetParallelPort(plat::kTransmitterPort, std::make_unique<plat::SimTransmitterInterface>());
    plat::SimTransmitterInput().plugged = false;
    input.EnableDevice(DEV_HITEC);
    for (int i = 0; i < 3; ++i)
        input.Update();
    EXPECT_EQ(input.m_bDeviceIsPresent[DEV_HITEC], 1);
    // The simulated transmitter and the port are shared by the whole program, so both are put back
    // for the tests that follow.
    plat::SimTransmitterInput() = plat::TransmitterInput();
    plat::SetParallelPort(plat::kTransmitterPort, nullptr);
}

TEST_F(InputTest, CloseGivesTheKeyboardBackAndDropsTheDevices)
{
    // Shows that Init did install a handler, without which the null after Close would prove
    // nothing.
    ASSERT_NE(plat::GetKeyHandler(), nullptr);
    input.Close();
    EXPECT_EQ(plat::GetKeyHandler(), nullptr);
    EXPECT_EQ(input.m_pKeyboard, nullptr);
    EXPECT_EQ(input.m_pMouse, nullptr);
    EXPECT_EQ(input.m_pJoystick, nullptr);
    EXPECT_EQ(input.m_pHitec, nullptr);
    EXPECT_EQ(input.m_pHitec, nullptr);
}

// The cursor is measured from the centre (319, 174) in units of that half size, with y turned to
// point upwards: x = 638 gives (638 - 319) / 319 = 1, and y = 0 gives (174 - 0) / 174 = 1.
TEST_F(InputTest, MouseCursorNormalisation)
{
    struct Case {
        int x, y;
        float fx, fy;
    } cases[] = {{319, 174, 0.0f, 0.0f}, {638, 0, 1.0f, 1.0f}, {0, 348, -1.0f, -1.0f}};
    for (const Case &c : cases) {
        backend.mouse.x = c.x;
        backend.mouse.y = c.y;
        input.Update();
        EXPECT_NEAR(input.fMouseXNorm(), c.fx, 1e-6f);
        EXPECT_NEAR(input.fMouseYNorm(), c.fy, 1e-6f);
    }
}

TEST_F(InputTest, TestAllShowsEverySlotUntilEscapeIsHeld)
{
    backend.mouse.dx = 1000;
    backend.keyBytes = {0x01}; // Escape held from the first pump on
    testing::internal::CaptureStdout();
    input.TestAll();
    std::string out = testing::internal::GetCapturedStdout();
    // No release byte was sent for Escape, so its entry is cleared by hand; otherwise later tests
    // would find the key held.
    KeyboardBase::ms_cKeyBuffer[1] = 0;
    EXPECT_NE(out.find("Axis[0]=0.000 \n"), std::string::npos) << out;
    EXPECT_NE(out.find("Axis[1]=1.000 \n"), std::string::npos) << out;
    EXPECT_NE(out.find("Axis[16]=0.000 \n"), std::string::npos) << out;
    EXPECT_NE(out.find("Button[6]=0 \n"), std::string::npos) << out;
    // Indices run from 0 to 16 for the axes and 0 to 6 for the buttons; one more would mean that
    // the loop reads past its slots.
    EXPECT_EQ(out.find("Axis[17]"), std::string::npos);
    EXPECT_EQ(out.find("Button[7]"), std::string::npos);
}

// The notices go through Main's message box; in text mode its text reaches standard output, and
// every notice shows one page and waits for Return, which the backend types at once.
class InputNoticeTest : public InputTest {
protected:
    // The answer to a page has to be installed before the input starts, since a notice that nobody
    // confirms would wait for ever.
    void SetUp() override
    {
        main.WithGraph2D();
        backend.onPresent = [this](int) { backend.TapKey(0x1C); };
        InputTest::SetUp();
    }
};

// The first failed reading clears the present flag, and that flag keeps the next three updates
// quiet. ReAcquireDevices tries again, which allows one more notice.
TEST_F(InputNoticeTest, LostJoystickIsReportedOnceUntilReAcquired)
{
    input.EnableDevice(DEV_JOYSTICK);
    input.Update();
    float fAx = input.GetAxisValue(ID_JOYSTICK_AXIS_AX);
    backend.joystickPresent = false;
    testing::internal::CaptureStdout();
    int nPages = backend.Presents();
    for (int i = 0; i < 4; ++i)
        input.Update();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Count(out, "Joystick Not Detected"), 1) << out;
    EXPECT_EQ(backend.Presents() - nPages, 1);
    EXPECT_EQ(input.m_bDeviceIsPresent[DEV_JOYSTICK], 0);
    EXPECT_EQ(input.GetAxisValue(ID_JOYSTICK_AXIS_AX), fAx); // the last values stay

    // Choosing the joystick again re-acquires it: still absent, so reported again, once.
    testing::internal::CaptureStdout();
    // The count covers both calls, so it holds whichever of them reports the loss, provided that
    // the other stays silent.
    input.ReAcquireDevices();
    input.Update();
    out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Count(out, "Joystick Not Detected"), 1) << out;
    EXPECT_EQ(Count(out, "RC Transmitter Not Detected"), 0) << out;

    // Plugged in and re-acquired: read again, no notice.
    backend.joystickPresent = true;
    backend.joystick.axis[0] = 192;
    testing::internal::CaptureStdout();
    input.ReAcquireDevices();
    out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Count(out, "Not Detected"), 0) << out;
    EXPECT_EQ(input.m_bDeviceIsPresent[DEV_JOYSTICK], 1);
}

TEST_F(InputNoticeTest, LostTransmitterIsReportedOnceUntilReAcquired)
{
    input.EnableDevice(DEV_HITEC);
    input.m_pHitec->m_bPower = 0; // the interface answers POWER_IS_OFF
    testing::internal::CaptureStdout();
    for (int i = 0; i < 3; ++i)
        input.Update();
    input.ReAcquireDevices();
    std::string out = testing::internal::GetCapturedStdout();
    // One notice comes from the three updates together and one from the new attempt in
    // ReAcquireDevices. The joystick is not enabled and adds none.
    EXPECT_EQ(Count(out, "RC Transmitter Not Detected"), 2) << out;
    EXPECT_EQ(Count(out, "Joystick Not Detected"), 0) << out;
    EXPECT_EQ(input.m_bDeviceIsPresent[DEV_HITEC], 0);
}

// Both devices would fail if asked, but neither was enabled, so a user who flies with mouse or
// keyboard is not bothered about them.
TEST_F(InputNoticeTest, DisabledDevicesAreNeverReported)
{
    backend.joystickPresent = false;
    input.m_pHitec->m_bPower = 0;
    testing::internal::CaptureStdout();
    input.ReAcquireDevices();
    input.Update();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Count(out, "Not Detected"), 0) << out;
}

} // namespace
