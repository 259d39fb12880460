/*
 * Drives a Camera by writing key states straight into the keyboard buffer and calling Tick, then
 * reads back the field of view and the focal length that follows from it. The buffer is static and
 * outlives a test, so the fixture clears it before and after each one. The frame and the viewport
 * must be set before the focal length means anything.
 */
#include "graphics/Camera.h"

#include "graphics/ViewPort.h"
#include "input/KeyboardBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

constexpr double kDeg = 0.017453292519943295;
constexpr int KEYPAD_0 = 0x52, KEYPAD_1 = 0x4F, KEYPAD_3 = 0x51;

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(KeyboardBase::ms_cKeyBuffer, 0, sizeof KeyboardBase::ms_cKeyBuffer);
        // The span of 639 halves to 319 in whole numbers, the half width ExpectFocalLengthFollows
        // divides by.
        screen.SetDimensions(0, 0, 639, 349);
        cam.SetFrame(&frame);
        cam.SetViewPort(&screen);
    }
    void TearDown() override { std::memset(KeyboardBase::ms_cKeyBuffer, 0, sizeof KeyboardBase::ms_cKeyBuffer); }
    void Hold(int key, bool down) { KeyboardBase::ms_cKeyBuffer[key] = down ? 1 : 0; }
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            cam.Tick();
    }
    // The focal length must follow every change of the field of view.
    void ExpectFocalLengthFollows()
    {
        EXPECT_FLOAT_EQ(cam.GetFocalLength(), 319.0f / std::tan(cam.GetFieldOfView() / 2.0f));
    }

    Frame frame;
    ViewPort screen;
    Camera cam;
};

TEST_F(CameraTest, DefaultsAndFocalLength)
{
    Camera fresh;
    EXPECT_EQ(fresh.GetFrame(), nullptr);
    EXPECT_FLOAT_EQ(fresh.GetFieldOfView(), 0.61086524f);
    EXPECT_FLOAT_EQ(fresh.GetStereoEyeSeparation(), 50.0f);
    EXPECT_EQ(fresh.GetStereoMode(), SM_MONO);

    // 35 degrees across 639 pixels: (639 / 2 = 319) / tan(17.5 degrees).
    EXPECT_NEAR(cam.GetFocalLength(), 1011.74, 0.01);
    cam.SetFocalLength(1012.0f);
    EXPECT_NEAR(cam.GetFieldOfView() / kDeg, 35.0, 0.02);
    cam.SetFieldOfView(static_cast<float>(70 * kDeg));
    ExpectFocalLengthFollows();

    // A new viewport recomputes the focal length from the field of view kept.
    ViewPort closeup;
    // This span is 639 - 440 = 199, whose half is 99; half of the 70 degrees kept gives the 35 in
    // the tangent.
    closeup.SetDimensions(440, 0, 639, 200);
    cam.SetViewPort(&closeup);
    EXPECT_FLOAT_EQ(cam.GetFocalLength(), 99.0f / std::tan(static_cast<float>(35 * kDeg)));
}

TEST_F(CameraTest, KeypadThreeZoomsInToFiveDegrees)
{
    Hold(KEYPAD_3, true);
    // One degree a tick from the default 35: 29 ticks leave 6.
    Ticks(29);
    EXPECT_NEAR(cam.GetFieldOfView() / kDeg, 6.0, 1e-3);
    Ticks(1);
    EXPECT_NEAR(cam.GetFieldOfView() / kDeg, 5.0, 1e-3);
    ExpectFocalLengthFollows();
    Ticks(10);
    // The limit is 5 degrees in radians; ten further ticks must not pass it.
    EXPECT_FLOAT_EQ(cam.GetFieldOfView(), 0.08726646f);
    ExpectFocalLengthFollows();
}

TEST_F(CameraTest, KeypadOneZoomsOutToSeventyDegrees)
{
    Hold(KEYPAD_1, true);
    // 35 + 34 = 69, one tick short of the limit.
    Ticks(34);
    EXPECT_NEAR(cam.GetFieldOfView() / kDeg, 69.0, 1e-3);
    Ticks(1);
    EXPECT_NEAR(cam.GetFieldOfView() / kDeg, 70.0, 1e-3);
    Ticks(10);
    EXPECT_FLOAT_EQ(cam.GetFieldOfView(), 1.2217305f);
    ExpectFocalLengthFollows();
}

TEST_F(CameraTest, BothKeysRestoreAndKeypadZeroBlocks)
{
    Hold(KEYPAD_3, true);
    Ticks(12);
    Hold(KEYPAD_1, true);
    Ticks(1);
    // Twelve ticks had narrowed the view to 23 degrees; a single tick with both keys held brings
    // back 35.
    EXPECT_FLOAT_EQ(cam.GetFieldOfView(), 0.61086524f);
    ExpectFocalLengthFollows();

    Hold(KEYPAD_1, false);
    Ticks(5); // 30 degrees
    float fov = cam.GetFieldOfView();
    Hold(KEYPAD_0, true);
    // With both keys down the view would otherwise jump back to 35 degrees, so that pair is tried
    // as well.
    for (bool one : {false, true})
        for (bool three : {false, true}) {
            Hold(KEYPAD_1, one);
            Hold(KEYPAD_3, three);
            Ticks(3);
            EXPECT_EQ(cam.GetFieldOfView(), fov) << one << three;
        }
    // No key: nothing changes.
    Hold(KEYPAD_0, false);
    Hold(KEYPAD_1, false);
    Hold(KEYPAD_3, false);
    Ticks(3);
    EXPECT_EQ(cam.GetFieldOfView(), fov);
}

} // namespace
