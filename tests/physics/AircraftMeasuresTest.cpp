#include "support/AircraftWorld.h"

#include <cmath>

namespace {

using AircraftMeasuresTest = AircraftWorld;

TEST_F(AircraftMeasuresTest, StallSpeedOfTheTrainerByHand)
{
    // Def/Trainer.def: 1.5 kg, two wing halves of 0.115 m^2; Aerofoil/Wing.dat: the highest lift
    // coefficient below 30 degrees is 1.3311 (held from 17 to 21 degrees).
    const double m = 1.5, g = 9.81, rho = 1.225, S = 2 * 0.115, clMax = 1.3311;
    const double vs = std::sqrt(2 * m * g / (rho * S * clMax)); // 8.858 m/s, 31.9 km/h
    EXPECT_NEAR(pAircraft->StallSpeed(), vs, 1e-3);
    // Past the plateau's last degree the lift falls: that is the stall angle.
    EXPECT_NEAR(pAircraft->WingStallAngle(0), 21.0 * 3.14159265358979 / 180.0, 1e-6);
    EXPECT_NEAR(pAircraft->WingStallAngle(1), 21.0 * 3.14159265358979 / 180.0, 1e-6);
}

TEST_F(AircraftMeasuresTest, StallSpeedFollowsTheMass)
{
    const float fVs = pAircraft->StallSpeed();
    pAircraft->m_fMass *= 4.0f;
    EXPECT_NEAR(pAircraft->StallSpeed(), 2.0f * fVs, 1e-4f);
}

TEST_F(AircraftMeasuresTest, WheelsAndCrashPointsOnTheGround)
{
    ResetPose(); // 0.3 m up: every wheel above its spring
    EXPECT_EQ(pAircraft->WheelsOnGround(), 0);
    EXPECT_NEAR(pAircraft->WheelClearance(), 0.3f - 0.2f - 0.05f, 1e-5f); // the main wheels
    EXPECT_FALSE(pAircraft->CrashPointOnGround());
    Fly(2.0f); // settled on its three wheels
    EXPECT_EQ(pAircraft->WheelsOnGround(), 3);
    EXPECT_LT(pAircraft->WheelClearance(), 0.0f);
    EXPECT_FALSE(pAircraft->CrashPointOnGround());
    // On its back on the runway the crash points are in the ground and no wheel touches.
    pAircraft->m_mSys.AssignRotationMatrix(Vector(0.0f, 0.0f, 3.14159265f));
    pAircraft->m_vPos = Vector(0.0f, 0.05f, 0.0f);
    EXPECT_TRUE(pAircraft->CrashPointOnGround());
    EXPECT_EQ(pAircraft->WheelsOnGround(), 0);
    // Above 2 m no wheel counts, whatever the pose (as the wheel forces).
    pAircraft->m_vPos.y = 2.5f;
    EXPECT_EQ(pAircraft->WheelsOnGround(), 0);
}

} // namespace
