/*
 * Checks the lift and drag a Wing computes from an air velocity, a control setting and a
 * coefficient table. The fixture writes tables whose coefficients do not change with the angle, so
 * an expected force can be worked out by hand as area times coefficient times pressure, which is
 * 0.5 * 1.225 * 10 * 10 = 61.25 at 10 m/s. InitWing has to load a table before CalcForces fills
 * the forces and angles kept in the fixture. The data directory and the key buffer are global, so
 * they are set up and reset around each test.
 */
#include "support/TempDir.h"
#include "input/KeyboardBase.h"
#include "physics/Aerofoil.h"
#include "physics/Wing.h"
#include "platform/DataFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

const float kPi = 3.14159265358979f;

class WingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::SetDataDir(dir.Path().string());
        std::memset(KeyboardBase::ms_cKeyBuffer, 0, sizeof KeyboardBase::ms_cKeyBuffer);
        // The same coefficients at every angle: Cl 0.5, Cd 0.02.
        dir.Write("FLAT.DAT", "flat DATA { 0 0.5 0.02 0.25 180 0.5 0.02 0.25 359 0.5 0.02 0.25 }");
        // Both coefficients lie just under the limit of 20: a control increment of 0.9 takes the
        // lift coefficient to 20.4, over it, while the drag coefficient of 19.8 passes unchanged.
        dir.Write("BIG.DAT", "big DATA { 0 19.5 19.8 0.25 359 19.5 19.8 0.25 }");
    }
    void TearDown() override
    {
        std::memset(KeyboardBase::ms_cKeyBuffer, 0, sizeof KeyboardBase::ms_cKeyBuffer);
        plat::SetDataDir("");
    }
    void Init(Wing &wing, float fArea = 0.1f, Wing::enumWingTypeForSlide eSlide = Wing::eDoNotSlide,
              const char *strFile = "FLAT.DAT", float fDeflectionDeg = 20.0f)
    {
        testing::internal::CaptureStdout();
        wing.InitWing(strFile, fArea, 0.2f, Vector(0.0f, 1.0f, 0.0f), Vector(1.0f, 0.0f, 0.0f),
                      Vector(0.5f, 0.0f, 0.0f), 0.3f, fDeflectionDeg, eSlide);
        testing::internal::GetCapturedStdout();
    }
    // One calculation in an aircraft with identity orientation.
    void Calc(Wing &wing, const Vector &vAir, float fControl = 0.0f)
    {
        wing.CalcForces(Matrix33(1.0f), vAir, fControl, &lift, &drag, &fAlpha, &fBeta);
    }

    TempDir dir;
    Force lift, drag;
    float fAlpha = 1.0f, fBeta = 1.0f;
};

TEST_F(WingTest, AxesAreBuiltFromDirectionAndNormal)
{
    Wing wing;
    testing::internal::CaptureStdout();
    wing.InitWing("FLAT.DAT", 0.1f, 0.2f, Vector(0.0f, 2.0f, 1.0f), Vector(0.0f, 0.0f, -3.0f), Vector(), 0.3f, 10.0f,
                  Wing::eDoNotSlide);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(wing.m_mSys.v1.ApproxEqual(Vector(0.0f, 0.0f, -1.0f)));
    // Taking away the part of (0, 2, 1) that lies along the direction leaves the y axis. The
    // length of v2 is not checked, so a copy is normalized.
    Vector vNormal = wing.m_mSys.v2; // made perpendicular to the direction
    EXPECT_TRUE(vNormal.Normalize(nullptr).ApproxEqual(Vector(0.0f, 1.0f, 0.0f)));
    EXPECT_TRUE(wing.m_mSys.v3.ApproxEqual(Vector(1.0f, 0.0f, 0.0f)));
    EXPECT_FLOAT_EQ(wing.m_fControlSurfaceMaxDeflectionAngle, 10.0f * kPi / 180.0f);
    EXPECT_FLOAT_EQ(wing.m_fSlipStreamVelThrustRatio, 0.3f);
}

TEST_F(WingTest, AirAlongTheChordGivesLiftUpAndDragAlongTheAir)
{
    Wing wing;
    Init(wing);
    Calc(wing, Vector(-10.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(fAlpha, 0.0f);
    const float q = 61.25f;
    EXPECT_TRUE(lift.m_vDir.ApproxEqual(Vector(0.0f, 0.1f * 0.5f * q, 0.0f)));
    const float fDrag = 0.1f * 0.02f * (q + 0.1f * 0.1f * 10.0f);
    EXPECT_NEAR(drag.m_vDir.x, -fDrag, 1e-5);
    EXPECT_TRUE(lift.m_vPos == Vector(0.5f, 0.0f, 0.0f));
    EXPECT_TRUE(drag.m_vPos == Vector(0.5f, 0.0f, 0.0f));
}

TEST_F(WingTest, AnglesOfAttackFromAboveAndStraightDown)
{
    Wing wing;
    Init(wing);
    Calc(wing, Vector(-10.0f, -1.0f, 0.0f));
    // Air moving down by 1 for every 10 along the chord meets the wing at atan(1 / 10) = 5.71
    // degrees, negative because it comes from above.
    EXPECT_NEAR(fAlpha * 180.0f / kPi, -5.71f, 0.01f);
    // The lift is perpendicular to the air.
    EXPECT_NEAR(lift.m_vDir | Vector(-10.0f, -1.0f, 0.0f), 0.0f, 1e-3);
    Calc(wing, Vector(0.0f, -10.0f, 0.0f));
    EXPECT_NEAR(fAlpha, -kPi / 2.0f, 1e-5);
}

TEST_F(WingTest, BelowTheSpeedThresholdThereIsNoForce)
{
    Wing wing;
    Init(wing);
    // Filled with ones so that the zeros expected below can only have been written by CalcForces,
    // which must clear old forces even when the air is too slow.
    lift.m_vDir = Vector(1.0f, 1.0f, 1.0f);
    drag.m_vDir = Vector(1.0f, 1.0f, 1.0f);
    Calc(wing, Vector(-0.005f, 0.0f, 0.0f));
    EXPECT_TRUE(lift.m_vDir == Vector(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(drag.m_vDir == Vector(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(fAlpha, 0.0f);
    EXPECT_EQ(fBeta, 0.0f);
}

TEST_F(WingTest, FullControlAtTwentyDegreesAddsPointNineToTheLift)
{
    Wing wing;
    Init(wing);
    const float q = 61.25f;
    struct Case {
        float control;
        // The increment is linear in the control: 0.5 + 0.9 at full, 0.5 - 0.9 = -0.4 at full the
        // other way, 0.5 + 0.45 at half.
        float cl;
    } cases[] = {{1.0f, 1.4f}, {-1.0f, -0.4f}, {0.5f, 0.95f}};
    for (const Case &c : cases) {
        Calc(wing, Vector(-10.0f, 0.0f, 0.0f), c.control);
        EXPECT_NEAR(lift.m_vDir.y, 0.1f * c.cl * q, 1e-4) << c.control;
    }
}

TEST_F(WingTest, SlideReducesAHighWingOnlyWhileTheSevenKeyIsHeld)
{
    Wing wing;
    Init(wing, 0.4f, Wing::eHiWingLeft);
    // Air from 30 degrees to the side: tan 30 of the chord squared is 0.0231, less than 0.4 / 8.
    const Vector vAir(-10.0f * std::cos(kPi / 6.0f), 0.0f, -10.0f * std::sin(kPi / 6.0f));
    Calc(wing, vAir);
    EXPECT_NEAR(fBeta, -kPi / 6.0f, 1e-5);
    const float fFullLift = lift.m_vDir.Magnitude();
    EXPECT_NEAR(fFullLift, 0.4f * 0.5f * 61.25f, 1e-3);
    KeyboardBase::ms_cKeyBuffer[8] = 1;
    Calc(wing, vAir);
    // The lost area is 0.04 * 0.577 = 0.0231, which takes the lift from 12.25 N to 11.54 N.
    const float fLost = 0.2f * 0.2f * std::tan(kPi / 6.0f);
    EXPECT_NEAR(lift.m_vDir.Magnitude(), (0.4f - fLost) * 0.5f * 61.25f, 1e-3);
    // A right high wing loses nothing for this slide; the loss is at most an eighth of the area.
    Wing right;
    Init(right, 0.4f, Wing::eHiWingRight);
    right.CalcForces(Matrix33(1.0f), vAir, 0.0f, &lift, &drag, &fAlpha, &fBeta);
    EXPECT_NEAR(lift.m_vDir.Magnitude(), fFullLift, 1e-3);
    Wing small;
    Init(small, 0.08f, Wing::eHiWingLeft);
    small.CalcForces(Matrix33(1.0f), vAir, 0.0f, &lift, &drag, &fAlpha, &fBeta);
    // An eighth of 0.08 is 0.01, less than the 0.0231 this slide would take, so the cap decides
    // and an area of 0.07 is left.
    EXPECT_NEAR(lift.m_vDir.Magnitude(), (0.08f - 0.01f) * 0.5f * 61.25f, 1e-3);
}

TEST_F(WingTest, ForcesAboveAThousandNewtonsAreCutAndCoefficientsLimited)
{
    Wing wing;
    Init(wing, 10.0f);
    Calc(wing, Vector(-60.0f, 0.0f, 0.0f)); // lift 10 * 0.5 * 2205 N
    // The 11025 N become zero; they are not held at 1000 N. The drag, with its much smaller
    // coefficient, is judged on its own and remains.
    EXPECT_TRUE(lift.m_vDir == Vector(0.0f, 0.0f, 0.0f));
    EXPECT_GT(drag.m_vDir.Magnitude(), 0.0f);
    // Lift and drag coefficients stay below 20 in magnitude after the control increment.
    Wing big;
    Init(big, 0.1f, Wing::eDoNotSlide, "BIG.DAT");
    big.CalcForces(Matrix33(1.0f), Vector(-10.0f, 0.0f, 0.0f), 1.0f, &lift, &drag, &fAlpha, &fBeta);
    EXPECT_NEAR(lift.m_vDir.y, 0.1f * Wing::MAX_COEFFICIENT * 61.25f, 1e-3);
    EXPECT_NEAR(-drag.m_vDir.x, 0.1f * 19.8f * (61.25f + 0.1f), 1e-2);
    // The control is not limited to -1 first: 19.5 - 0.9 = 18.6 would stay within the bound, while
    // 19.5 - 90 runs into the negative one.
    big.CalcForces(Matrix33(1.0f), Vector(-10.0f, 0.0f, 0.0f), -100.0f, &lift, &drag, &fAlpha, &fBeta);
    EXPECT_NEAR(lift.m_vDir.y, -0.1f * Wing::MAX_COEFFICIENT * 61.25f, 1e-3);
}

} // namespace
