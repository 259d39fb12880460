/*
 * Steps a controller through frames of a chosen length and checks how held keys move axis values
 * between their limits, how many axes fit, and that a zero fifth argument to DefineAxis stops the
 * program. The frame time and key table are static, so the fixture restores the one and clears the
 * other around its tests.
 */
#include "core/RealTimeSync.h"
#include "input/KeyboardController.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class KeyboardControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(KeyboardBase::ms_cKeyBuffer, 0, sizeof KeyboardBase::ms_cKeyBuffer);
        savedDt = RealTimeSync::dt;
    }
    void TearDown() override
    {
        RealTimeSync::dt = savedDt;
        std::memset(KeyboardBase::ms_cKeyBuffer, 0, sizeof KeyboardBase::ms_cKeyBuffer);
    }
    void Frames(int n, float dt)
    {
        RealTimeSync::dt = dt;
        for (int i = 0; i < n; ++i)
            controller.Update();
    }
    float savedDt = 0.0f;
    KeyboardController controller;
};

TEST_F(KeyboardControllerTest, ThrottleRisesAtOneUnitPerSecond)
{
    ASSERT_EQ(controller.DefineAxis(16, 30, 0.0f, 1.0f, 1.0f), 0);
    controller.SetKeyDown(16);
    Frames(5, 0.05f);
    EXPECT_NEAR(controller.m_pAxis[0].m_fValue, 0.25f, 1e-6f);
    controller.SetKeyUp(16);
    Frames(3, 0.05f);
    EXPECT_NEAR(controller.m_pAxis[0].m_fValue, 0.25f, 1e-6f); // no key: unchanged
    controller.SetKeyDown(30);
    Frames(2, 0.05f);
    EXPECT_NEAR(controller.m_pAxis[0].m_fValue, 0.15f, 1e-6f);
}

TEST_F(KeyboardControllerTest, LimitsBothKeysAndSlowAxes)
{
    controller.DefineAxis(16, 30, 0.0f, 1.0f, 1.0f);
    controller.DefineAxis(0x11, 0x1F, -1.0f, 1.0f, 4.0f); // W/S, four seconds a unit
    controller.SetKeyDown(16);
    controller.SetKeyDown(30); // both held: the raise key wins
    controller.SetKeyDown(0x1F);
    // Thirty frames of 0.05 s make 1.5 s: the first axis would reach 1.5 but stops at 1.0, while
    // the second moves down by 1.5 / 4 = 0.375.
    Frames(30, 0.05f);
    EXPECT_FLOAT_EQ(controller.m_pAxis[0].m_fValue, 1.0f);
    EXPECT_NEAR(controller.m_pAxis[1].m_fValue, -0.375f, 1e-5f);
    controller.SetKeyUp(16);
    // Key 30 is still held, so two seconds are more than enough to bring the first axis from 1.0
    // to its lower limit.
    Frames(40, 0.05f);
    EXPECT_FLOAT_EQ(controller.m_pAxis[0].m_fValue, 0.0f);
    Frames(200, 0.05f);
    EXPECT_FLOAT_EQ(controller.m_pAxis[1].m_fValue, -1.0f);
}

TEST_F(KeyboardControllerTest, TenRecordsThenNone)
{
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(controller.DefineAxis(2 + i, 0x10 + i, 0.0f, 1.0f, 1.0f), i);
    // The eleventh definition is refused with -1, and record 9 keeps its keys: 2 + 9 = 11 and 0x10
    // + 9 = 0x19.
    EXPECT_EQ(controller.DefineAxis(0x1E, 0x2C, 0.0f, 1.0f, 1.0f), -1);
    EXPECT_EQ(controller.m_pAxis[9].m_nKeyInc, 11);
    EXPECT_EQ(controller.m_pAxis[9].m_nKeyDec, 0x19);
    EXPECT_FLOAT_EQ(controller.m_pAxis[9].m_fValue, 0.0f);
}

TEST(KeyboardControllerDeathTest, ZeroIncVelIsAnAssertionFailure)
{
    EXPECT_DEATH(
        {
            KeyboardController controller;
            controller.DefineAxis(16, 30, 0.0f, 1.0f, 0.0f);
        },
        "Assertion failure in File <.*KeyboardController.cpp>");
}

} // namespace
