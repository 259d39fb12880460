// How the trainer flies: its inputs bound to the test's values, stepped at 60 steps a second.
#include "support/AircraftWorld.h"

#include <algorithm>
#include <cstdlib>

namespace {

class FlightTest : public AircraftWorld {};

const float kPi = 3.14159265358979f;

TEST_F(FlightTest, SettlesOnItsWheelsAndStaysPut)
{
    ResetPose();
    Fly(2.0f);
    const Vector vRest = pAircraft->m_vPos;
    for (int i = 0; i < 180; ++i) {
        pAircraft->IntegrationStep(kDt);
        ASSERT_LT(std::fabs(pAircraft->m_vVel.y), 0.01f) << i;
    }
    EXPECT_LT((pAircraft->m_vPos - vRest).Magnitude(), 0.001f);
    EXPECT_TRUE(OnTheGround());
    // Tail down on its tail wheel.
    pAircraft->CalcPitchRollAngles();
    EXPECT_GT(pAircraft->m_fPitchAngle, 0.1f);
}

TEST_F(FlightTest, TakesOffWithinFortyMetresAndClimbsThroughTenMetres)
{
    ResetPose();
    Fly(1.0f);
    const Vector vStart = pAircraft->m_vPos;
    fThrust = 1.0f;
    float fLiftOff = -1.0f;
    float fTenMetres = -1.0f;
    for (int i = 0; i < 20 * 60; ++i) {
        pAircraft->IntegrationStep(kDt);
        if (fLiftOff < 0.0f && !OnTheGround() && pAircraft->m_vVel.Magnitude() > 5.0f) {
            Vector d = pAircraft->m_vPos - vStart;
            d.y = 0.0f;
            fLiftOff = d.Magnitude();
        }
        if (pAircraft->m_vPos.y > 10.0f) {
            fTenMetres = (i + 1) * kDt;
            break;
        }
    }
    ASSERT_GT(fLiftOff, 0.0f);
    EXPECT_LT(fLiftOff, 40.0f);
    ASSERT_GT(fTenMetres, 0.0f);
    EXPECT_LT(fTenMetres, 20.0f);
}

TEST_F(FlightTest, HoldsHeightAtPartThrottle)
{
    LevelFlight(100.0f, 13.0f);
    fThrust = 0.4f;
    Fly(10.0f);
    const float fHeight = pAircraft->m_vPos.y;
    Fly(10.0f);
    // Within 1 m/s on average over ten seconds, and never diving or zooming.
    EXPECT_LT(std::fabs(pAircraft->m_vPos.y - fHeight) / 10.0f, 1.0f);
    for (int i = 0; i < 600; ++i) {
        pAircraft->IntegrationStep(kDt);
        ASSERT_LT(std::fabs(pAircraft->m_vVel.y), 3.0f);
    }
}

TEST_F(FlightTest, GlidesWithTheThrottleClosed)
{
    LevelFlight(150.0f, 12.0f);
    Fly(15.0f);
    const float fHeight = pAircraft->m_vPos.y;
    Vector vFrom = pAircraft->m_vPos;
    Fly(10.0f);
    const float fSink = (fHeight - pAircraft->m_vPos.y) / 10.0f;
    Vector d = pAircraft->m_vPos - vFrom;
    const float fSpeed = d.Magnitude() / 10.0f;
    EXPECT_GE(fSpeed, 8.0f);
    EXPECT_LE(fSpeed, 15.0f);
    EXPECT_GE(fSink, 0.5f);
    EXPECT_LE(fSink, 2.5f);
}

TEST_F(FlightTest, StickRightRollsRight)
{
    LevelFlight(100.0f, 13.0f);
    fThrust = 0.4f;
    Fly(1.0f);
    fAileron = 1.0f;
    Fly(1.0f);
    pAircraft->CalcPitchRollAngles();
    // A right bank reads from 2 pi downwards: more than 30 degrees of it.
    EXPECT_GT(pAircraft->m_fRollAngle, kPi);
    EXPECT_LT(pAircraft->m_fRollAngle, 2.0f * kPi - kPi / 6.0f);
    EXPECT_LT(pAircraft->m_mSys.v1.y, -0.5f); // the right wing (body x) dips
    // A trainer's full aileron rolls it briskly, not like an aerobatic model: under 2.5 rad/s
    // (about 140 degrees a second) about the nose.
    EXPECT_LT(std::fabs(pAircraft->m_vVelAng | pAircraft->m_mSys.v3), 2.5f);
}

TEST_F(FlightTest, ElevatorPushLowersTheNoseAndPullRaisesIt)
{
    for (float fStick : {1.0f, -1.0f}) {
        LevelFlight(100.0f, 13.0f);
        fThrust = 0.4f;
        fElevator = 0.0f;
        Fly(1.0f);
        pAircraft->CalcPitchRollAngles();
        const float fPitch = pAircraft->m_fPitchAngle;
        fElevator = fStick;
        Fly(0.5f);
        pAircraft->CalcPitchRollAngles();
        if (fStick > 0.0f)
            EXPECT_LT(pAircraft->m_fPitchAngle, fPitch - 0.1f);
        else
            EXPECT_GT(pAircraft->m_fPitchAngle, fPitch + 0.1f);
    }
}

TEST_F(FlightTest, RightRudderYawsTheNoseRight)
{
    LevelFlight(100.0f, 13.0f);
    fThrust = 0.4f;
    Fly(1.0f);
    const Vector vNose = -pAircraft->m_mSys.v3;
    const Vector vRight = pAircraft->m_mSys.v1;
    fRudder = 1.0f;
    Fly(0.5f);
    EXPECT_GT(-pAircraft->m_mSys.v3 | vRight, (vNose | vRight) + 0.05f);
    // Held for a whole second, full rudder banks it briskly into the turn through its dihedral, as
    // a trainer steered with the rudder does (the fin stands in the propeller's wake), but does not
    // flick it over: neither wing half stalls.
    float fHighestAlpha = 0.0f;
    for (int i = 0; i < 30; ++i) {
        pAircraft->IntegrationStep(kDt);
        fHighestAlpha = std::max({fHighestAlpha, pAircraft->m_fLAngleAttack, pAircraft->m_fRAngleAttack});
    }
    EXPECT_LT(pAircraft->m_mSys.v1.y, -0.3f); // banked to the right
    EXPECT_LT(fHighestAlpha, 16.0f * kPi / 180.0f);
}

TEST_F(FlightTest, FullUpElevatorAtLowSpeedStallsTheWing)
{
    LevelFlight(100.0f, 10.0f);
    fElevator = -1.0f;
    float fMaxAlpha = 0.0f;
    for (int i = 0; i < 3 * 60; ++i) {
        pAircraft->IntegrationStep(kDt);
        fMaxAlpha = std::max(fMaxAlpha, std::max(pAircraft->m_fLAngleAttack, pAircraft->m_fRAngleAttack));
    }
    EXPECT_GT(fMaxAlpha, 14.0f * kPi / 180.0f);
    // Let go, and it flies again.
    fElevator = 0.0f;
    Fly(5.0f);
    EXPECT_LT(pAircraft->m_fLAngleAttack, 10.0f * kPi / 180.0f);
}

TEST_F(FlightTest, AMinuteOfRandomStickNeverGivesNonFiniteState)
{
    LevelFlight(60.0f, 12.0f);
    std::srand(12345);
    auto stick = [] { return static_cast<float>(std::rand()) / RAND_MAX * 2.0f - 1.0f; };
    for (int i = 0; i < 60 * 60; ++i) {
        if (i % 20 == 0) {
            fAileron = stick();
            fElevator = stick();
            fRudder = stick();
            fThrust = (stick() + 1.0f) / 2.0f;
        }
        pAircraft->IntegrationStep(kDt);
        const Aircraft &a = *pAircraft;
        const float f[] = {a.m_vPos.x,    a.m_vPos.y,    a.m_vPos.z,    a.m_vVel.x,    a.m_vVel.y,    a.m_vVel.z,
                           a.m_vVelAng.x, a.m_vVelAng.y, a.m_vVelAng.z, a.m_mSys.v1.x, a.m_mSys.v2.y, a.m_mSys.v3.z};
        for (float v : f)
            ASSERT_TRUE(std::isfinite(v)) << "step " << i;
    }
}

} // namespace
