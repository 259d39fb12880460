#include "graphics/Figure.h"
#include "support/AircraftWorld.h"
#include "physics/Wing.h"
#include "scene/Bullet.h"
#include "scene/Weather.h"

#include <string>

namespace {

// Level resets pose and motion only: the force slots, the throttle and the keys keep what an
// earlier call in the same test left in them.
class AircraftTest : public AircraftWorld {
protected:
    // A level aircraft (identity orientation) at rest at this height.
    void Level(float fHeight)
    {
        // The orientation and its inverse are set as a pair, because a stage called on its own,
        // without an integration step around it, would otherwise work with an inverse of some
        // other pose.
        pAircraft->m_mSys = Matrix33(1.0f);
        pAircraft->m_mSysInv = Matrix33(1.0f);
        pAircraft->m_vPos = Vector(0.0f, fHeight, 0.0f);
        pAircraft->m_vVel = Vector(0.0f, 0.0f, 0.0f);
        pAircraft->m_vVelAng = Vector(0.0f, 0.0f, 0.0f);
    }
    // This is a reference into the slot, not a copy, so the next calculation changes what a caller
    // holds.
    const Vector &ForceOf(int nSlot) const { return pAircraft->m_pvfF[nSlot].m_vDir; }
};

const float kPi = 3.14159265358979f;

TEST_F(AircraftTest, ConstructionReadsTheTrainerAndReportsIt)
{
    // SetUp captured this text while the aircraft was constructed and initialised.
    EXPECT_NE(construction.find("=I INVENTED"), std::string::npos);
    EXPECT_NE(construction.find("This Aircraft has 5 Wings\n"), std::string::npos);
    EXPECT_FLOAT_EQ(pAircraft->m_fMass, 1.5f);
    EXPECT_EQ(pAircraft->m_nForce, 21u);
    // Later tests start from this default: free fall is stepped with EULER, and the mid-point test
    // changes the method itself after its first run.
    EXPECT_EQ(pAircraft->m_enIntegrationMethod, Aircraft::EULER);
    EXPECT_EQ(pAircraft->m_nCurrentController, CONTROLLER_MOUSE_AILERON);
    EXPECT_FLOAT_EQ(pAircraft->m_fig->m_fScale, 0.03f);
    // Points up to index 43 are read below and in the aileron test, so a figure with fewer than 44
    // would be read past its end.
    EXPECT_GE(pAircraft->m_fig->m_nPoint, 50);
    // Crash points from the wing positions and the thrust point.
    EXPECT_TRUE(pAircraft->m_vCrashPoint[0] == pAircraft->m_WingList.p[0]->m_vPos + Vector(-0.3f, 0.0f, -0.06f));
    EXPECT_TRUE(pAircraft->m_vCrashPoint[3] == pAircraft->m_WingList.p[2]->m_vPos + Vector(0.0f, 0.1f, 0.0f));
    EXPECT_TRUE(pAircraft->m_vCrashPoint[4] == pAircraft->m_pvfF[Aircraft::FORCE_THRUST].m_vPos);
    // The span of the figure's wing fits the ailerons' edges at +-16 units.
    EXPECT_FLOAT_EQ(pAircraft->m_fig->m_pvPoint[43].x, 16.0f);
}

TEST_F(AircraftTest, FreeFallGainsExactlyGTimesDt)
{
    Level(100.0f);
    // From rest, one step gives -9.81 / 60 = -0.1635 m/s. At 100 m the ground forces are out of
    // reach, and without air speed the wings add nothing, so the weight acts alone.
    pAircraft->IntegrationStep(kDt);
    EXPECT_FLOAT_EQ(pAircraft->m_vVel.y, -9.81f * kDt);
    EXPECT_FLOAT_EQ(pAircraft->m_vVel.x, 0.0f);
    EXPECT_TRUE(ForceOf(Aircraft::FORCE_LEFT_LIFT) == Vector(0.0f, 0.0f, 0.0f));
}

TEST_F(AircraftTest, WindOnTheParkedAircraft)
{
    Level(100.0f);
    pMain->m_pWeather->m_vWind = Vector(-5.0f, 0.0f, 0.0f);
    pAircraft->m_fFuselageDragFactor = Aircraft::DEFAULT_FUSELAGE_DRAG_FACTOR; // a file without one
    pAircraft->CalcForces();
    EXPECT_TRUE(pAircraft->m_vAirVelCM == Vector(5.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(pAircraft->m_fAirVelCM, 5.0f);
    EXPECT_NEAR(ForceOf(Aircraft::FORCE_FUSELAGE_DRAG).x, -0.248f, 1e-3);
    // Every wing's drag is along the air, that is with the wind.
    for (int nSlot : {3, 5, 7, 9, 11})
        EXPECT_LT(ForceOf(nSlot).x, 0.0f) << nSlot;
}

TEST_F(AircraftTest, ThrustAndItsSlipstreamFollowTheThrottle)
{
    Level(100.0f);
    // The aircraft reads the throttle through a pointer to this fixture member, so setting it
    // before the calculation is enough.
    fThrust = 0.5f;
    pAircraft->CalcForces();
    EXPECT_FLOAT_EQ(pAircraft->m_fThrust, 0.5f * pAircraft->m_fThrustMax);
    // Along the thrust line (with its downthrust), level attitude.
    EXPECT_NEAR(ForceOf(Aircraft::FORCE_THRUST).z, pAircraft->m_vThrustDir.z * 0.5f * pAircraft->m_fThrustMax, 1e-5);
    EXPECT_NEAR(ForceOf(Aircraft::FORCE_THRUST).y, pAircraft->m_vThrustDir.y * 0.5f * pAircraft->m_fThrustMax, 1e-5);
    // The nose of a level aircraft is along -z. The limit of 0.49 instead of 0.5 leaves room for
    // the downthrust, which may take up to 2 percent off the forward part.
    EXPECT_LT(ForceOf(Aircraft::FORCE_THRUST).z, -0.49f * pAircraft->m_fThrustMax);
    // The slipstream of that thrust blows over the tail at the next calculation.
    EXPECT_TRUE(ForceOf(Aircraft::FORCE_TAIL_DRAG) == Vector(0.0f, 0.0f, 0.0f));
    // Nothing but the stored thrust differs between the two calls. The first finds no slipstream
    // yet and leaves the tail's drag at zero; the second blows towards +z, to the rear, over the
    // tail but not over the left wing.
    pAircraft->CalcForces();
    EXPECT_GT(ForceOf(Aircraft::FORCE_TAIL_DRAG).z, 0.0f);
    EXPECT_TRUE(ForceOf(Aircraft::FORCE_LEFT_DRAG) == Vector(0.0f, 0.0f, 0.0f));
}

TEST_F(AircraftTest, MidPointEqualsEulerWhenNothingDependsOnTheState)
{
    // A step short enough for the trial state to stay below the wings' air-speed threshold.
    const float dt = 0.0005f;
    Level(100.0f);
    // The weight is the same at the start and in the middle of the step, so both methods must gain
    // -9.81 * 0.0005 = -0.0049 m/s.
    pAircraft->IntegrationStep(dt);
    const Vector vEuler = pAircraft->m_vVel, vPosEuler = pAircraft->m_vPos;
    // The second run has to start from the same state as the first, whose results were copied
    // above.
    Level(100.0f);
    pAircraft->m_enIntegrationMethod = Aircraft::MID_POINT;
    pAircraft->IntegrationStep(dt);
    EXPECT_NEAR(pAircraft->m_vVel.y, vEuler.y, 1e-8);
    EXPECT_NEAR(pAircraft->m_vPos.y, vPosEuler.y, 1e-6);
    EXPECT_TRUE(pAircraft->m_vVelAng == Vector(0.0f, 0.0f, 0.0f));
}

TEST_F(AircraftTest, APoseSetFromOutsideIsSteppedWithItsOwnInverse)
{
    // A reset key sets the orientation without its inverse: the step must not use the inverse of
    // the pose before it (wrong moments and wheel side forces for one frame).
    auto step = [this](const Matrix33 &mSysInv) {
        // At 0.2 m the main wheels are on their springs, so the sideways 1 m/s gives wheel forces
        // and moments that depend on the inverse. Level sets a matching pair first; the two lines
        // after the velocity then replace the orientation and its inverse separately.
        Level(0.2f);
        pAircraft->m_vVel = Vector(-3.0f, 0.0f, 1.0f);
        pAircraft->m_mSys.AssignRotationMatrix(Vector(0.0f, -kPi / 2.0f, 0.0f));
        pAircraft->m_mSysInv = mSysInv;
        pAircraft->IntegrationStep(kDt);
        return pAircraft->m_vVelAng;
    };
    Matrix33 mTurned;
    mTurned.AssignRotationMatrix(Vector(0.0f, -kPi / 2.0f, 0.0f));
    const Vector vFresh = step(mTurned.Inv(nullptr));
    // The identity is the inverse of the level pose, not of the turned one. Equal results show
    // that the step derives the inverse from the orientation before using it; the check that the
    // spin is not zero keeps two empty results from passing as equal.
    const Vector vStale = step(Matrix33(1.0f));
    EXPECT_GT(vFresh.Magnitude(), 0.0f);
    EXPECT_TRUE(vStale.ApproxEqual(vFresh)) << vStale.x << "," << vStale.y << "," << vStale.z;
}

// The spring gives 196 N per metre once a wheel point is less than 0.05 m above the ground. Wheel
// 0 is 0.2 m below the centre: at 0.23 m it is compressed by 0.02 m, 196 * 0.02 = 3.92 N, and at
// 0.1 m by 0.15 m, 29.4 N. Moving up at 0.3 m/s leaves 0.6 of the force, 2.352 N.
TEST_F(AircraftTest, WheelForces)
{
    // Level, the main wheels 0.03 m above the ground (compressed 0.02 m), the tail wheel free.
    struct Case {
        const char *what;
        float height;
        Vector vel;
        float normal;   // of wheel 0
        // The coefficient drops from 0.28 at 0.1 m/s to 0.075 at 0.2 m/s, and the friction is
        // limited to 0.5 N: pressed hard, 29.4 * 0.075 = 2.2 N becomes 0.5 N.
        float friction; // magnitude, wheel 0
        // The tail wheel's point is only 0.01 m below the centre. At 0.059 m it is compressed by
        // 0.001 m, which gives 0.196 N, and its own coefficient is 0.5.
        float third;    // friction of wheel 2 (0 when not touching)
    } cases[] = {
        {"at rest", 0.23f, Vector(0, 0, 0), 3.92f, 0.0f, 0.0f},
        {"moving up", 0.23f, Vector(0, 0.3f, 0), 2.352f, 0.0f, 0.0f},
        {"just touching, rolling slowly", 0.249f, Vector(0, 0, 0.1f), 0.196f, 0.196f * 0.28f, 0.0f},
        {"just touching, rolling", 0.249f, Vector(0, 0, 0.2f), 0.196f, 0.196f * 0.075f, 0.0f},
        {"pressed hard, sliding", 0.1f, Vector(0, 0, 2.0f), 29.4f, 0.5f, 0.0f},
        {"the tail wheel just touching", 0.059f, Vector(0, 0, 0.2f), 196.0f * 0.191f, 0.5f, 0.196f * 0.5f},
        {"exactly at the spring length", 0.25f, Vector(0, 0, 0), 0.0f, 0.0f, 0.0f},
    };
    for (const Case &c : cases) {
        Level(c.height);
        // The velocity goes in after Level, which would clear it.
        pAircraft->m_vVel = c.vel;
        pAircraft->CalcWheelForces();
        const Vector &f0 = ForceOf(Aircraft::FORCE_WHEEL);
        EXPECT_NEAR(f0.y, c.normal, 1e-3) << c.what;
        EXPECT_NEAR(Vector(f0.x, 0.0f, f0.z).Magnitude(), c.friction, 1e-4) << c.what;
        const Vector &f2 = ForceOf(Aircraft::FORCE_WHEEL + 2);
        EXPECT_NEAR(Vector(f2.x, 0.0f, f2.z).Magnitude(), c.third, 1e-4) << c.what;
    }
    // Higher than 2 m: no wheel force even with a wheel point below the ground.
    Level(2.5f);
    // This point is 0.5 m under the ground, where the spring would push hard, so a zero force can
    // only come from the height limit.
    pAircraft->m_pvfF[Aircraft::FORCE_WHEEL].m_vPos = Vector(0.0f, -3.0f, 0.0f);
    pAircraft->CalcWheelForces();
    EXPECT_TRUE(ForceOf(Aircraft::FORCE_WHEEL) == Vector(0.0f, 0.0f, 0.0f));
    pAircraft->SetTailWheel();
}

TEST_F(AircraftTest, SideForceOpposesSidewaysRolling)
{
    Level(0.23f);
    pAircraft->m_vVel = Vector(0.1f, 0.0f, 0.0f);
    pAircraft->CalcWheelForces();
    // B.x = -0.1: 0.01 * mass * 9.8 of it each 1/60 s, against the motion, at any step.
    for (float dt : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 240.0f}) {
        RealTimeSync::dt = dt;
        pAircraft->CalcWheelForces();
        EXPECT_NEAR(ForceOf(Aircraft::FORCE_WHEEL).x, -0.5f - 0.1f * 0.01f * 1.5f * 9.8f * 60.0f, 1e-3) << dt;
    }
}

TEST_F(AircraftTest, TheTailWheelSteersAgainstTheRudderTheNoseWheelWithIt)
{
    // Rolling straight ahead on the level at 3 m/s: the third wheel's grip pushes across the model
    // only when it is steered, to the side that turns the nose with the rudder.
    auto ThirdWheelSide = [&](float fRudderInput) {
        Level(0.21f);
        pAircraft->m_vPos.y = 0.0f; // every wheel pressed in
        pAircraft->m_vVel = Vector(0.0f, 0.0f, -3.0f);
        fRudder = fRudderInput;
        pAircraft->CalcWheelForces();
        return ForceOf(Aircraft::FORCE_WHEEL + 2).x; // body x is world x here: to the right
    };
    pAircraft->m_fTailWheelSteering = 0.0f; // as a file without fTailWheelSteeringDeg
    EXPECT_NEAR(ThirdWheelSide(1.0f), 0.0f, 1e-4f) << "a wheel that does not steer";
    pAircraft->m_fTailWheelSteering = 28.0f * kPi / 180.0f;
    EXPECT_LT(ThirdWheelSide(1.0f), -0.1f) << "right rudder: the tail is pushed left, the nose goes right";
    EXPECT_GT(ThirdWheelSide(-1.0f), 0.1f);
    EXPECT_NEAR(ThirdWheelSide(0.0f), 0.0f, 1e-4f);
    pAircraft->SetNoseWheel();
    Aircraft::bUndercarriageType = true;
    EXPECT_NEAR(ThirdWheelSide(1.0f), 0.0f, 1e-4f) << "the nose wheel has its own steering";
    pAircraft->m_fNoseWheelSteering = 20.0f * kPi / 180.0f;
    EXPECT_GT(ThirdWheelSide(1.0f), 0.1f) << "right rudder: the nose is pushed right";
    Aircraft::bUndercarriageType = false;
    pAircraft->SetTailWheel();
    fRudder = 0.0f;
}

TEST_F(AircraftTest, EachWingMeetsTheAirAtItsOwnPlace)
{
    // A narrow thermal under the left wing half alone lifts that half more than the right one.
    Level(100.0f);
    pAircraft->m_vVel = Vector(0.0f, 0.0f, -12.0f);
    Weather &weather = *pMain->m_pWeather;
    weather.SetAir(Turbulence::OFF, Thermals::FEW);
    const Vector vLeft = pAircraft->m_WingList.p[0]->m_vPos * pAircraft->m_mSys + pAircraft->m_vPos;
    ASSERT_TRUE(weather.m_thermals.PlaceOnly({Vector(vLeft.x, 0.0f, vLeft.z), 3.0f, 0.08f, 60.0f, 200.0f}));
    pAircraft->CalcForces();
    EXPECT_GT(ForceOf(Aircraft::FORCE_LEFT_LIFT).y, ForceOf(Aircraft::FORCE_RIGHT_LIFT).y + 0.5f);
    EXPECT_NEAR(pAircraft->m_vAirVelCM.y, 0.0f, 1e-3f) << "none of it at the centre of mass";
    weather.SetAir(Turbulence::OFF, Thermals::OFF);
}

TEST_F(AircraftTest, TheWheelsAndTabDampTheRotationPerSecondAtAnyStep)
{
    // Each wheel on the ground takes 5 % of the rotation in 1/60 s, Tab half of it, whatever the
    // step: 1/30 s in steps of 1/30, 1/60, 1/120 or 1/240 s damps it alike. Level at 0.21 m the two
    // main wheels are on the ground.
    for (int nTab : {0, 1}) {
        KeyboardBase::ms_cKeyBuffer[15] = static_cast<unsigned char>(nTab);
        const float fExpected = nTab ? 0.25f : std::pow(0.95f, 4.0f);
        for (int nSteps : {1, 2, 4, 8}) {
            Level(0.21f);
            pAircraft->m_vVelAng = Vector(1.0f, 0.0f, 0.0f);
            RealTimeSync::dt = 1.0f / (30.0f * nSteps);
            for (int i = 0; i < nSteps; ++i) {
                if (nTab)
                    pAircraft->CalcCrashForces();
                else
                    pAircraft->CalcWheelForces();
            }
            EXPECT_NEAR(pAircraft->m_vVelAng.x, fExpected, 1e-4) << nSteps << " steps, Tab " << nTab;
        }
    }
    KeyboardBase::ms_cKeyBuffer[15] = 0;
}

TEST_F(AircraftTest, CrashPointsPushAtMostTwentyNewtonsAndThePropellerClosesTheThrottle)
{
    const float fProp = pAircraft->m_vCrashPoint[4].y;
    // With a level attitude the point's world height is the aircraft's height plus fProp, here
    // -0.2 m. The push of 196 * 0.2 = 39.2 N is cut to 20 N.
    Level(-0.2f - fProp); // the propeller point 0.2 m below the ground
    fThrust = 0.7f;
    pAircraft->CalcCrashForces();
    EXPECT_FLOAT_EQ(ForceOf(Aircraft::FORCE_CRASH + 4).y, 20.0f);
    // The aircraft writes the zero through its input pointer, so the fixture's own throttle
    // changes.
    EXPECT_FLOAT_EQ(fThrust, 0.0f);
    EXPECT_TRUE(pAircraft->m_pvfF[Aircraft::FORCE_CRASH + 4].m_vPos == pAircraft->m_vCrashPoint[4]);
    // Just below the ground the push is 196 N per metre.
    Level(-0.01f - fProp);
    pAircraft->CalcCrashForces();
    EXPECT_NEAR(ForceOf(Aircraft::FORCE_CRASH + 4).y, 1.96f, 1e-3);
}

TEST_F(AircraftTest, TabLiftsTheAircraftUpAndCapsLockTurnsItOver)
{
    Level(0.2f);
    pAircraft->m_vVelAng = Vector(0.0f, 2.0f, 0.0f);
    // The key buffer is static and shared by all tests; SetUp and TearDown clear it, so a key held
    // here does not reach another test.
    KeyboardBase::ms_cKeyBuffer[15] = 1;
    pAircraft->CalcCrashForces();
    // The lift is 1.1 times 1.5 * 9.8 = 14.7 N, enough to raise the aircraft. It borrows the first
    // crash slot and moves that slot's point above the centre.
    EXPECT_NEAR(ForceOf(Aircraft::FORCE_CRASH).y, 16.17f, 1e-3);
    EXPECT_TRUE(pAircraft->m_pvfF[Aircraft::FORCE_CRASH].m_vPos == Vector(0.0f, 1.0f, 0.0f));
    // The calculation also damps the spin directly, from 2 to 1 in this call, so calling it again
    // without a step is not neutral.
    EXPECT_FLOAT_EQ(pAircraft->m_vVelAng.y, 1.0f);
    // Tab is still held. The upward force now acts below the centre, where it is unstable and tips
    // the aircraft over.
    KeyboardBase::ms_cKeyBuffer[58] = 1;
    pAircraft->CalcCrashForces();
    EXPECT_TRUE(pAircraft->m_pvfF[Aircraft::FORCE_CRASH].m_vPos == Vector(0.0f, -1.0f, 0.0f));
    Level(1.3f);
    pAircraft->CalcCrashForces();
    EXPECT_TRUE(ForceOf(Aircraft::FORCE_CRASH) == Vector(0.0f, 0.0f, 0.0f));
}

TEST_F(AircraftTest, WheelFiguresNeverSinkBelowTheGround)
{
    Level(0.1f);
    pAircraft->ProjectUndercariage();
    // The main wheel would be at 0.1 - 0.2 = -0.1 m and is raised to exactly 0; the tail wheel at
    // 0.1 - 0.01 = 0.09 m is left alone.
    EXPECT_EQ(Aircraft::m_vWPos[0].y, 0.0f);
    EXPECT_FLOAT_EQ(Aircraft::m_vWPos[0].x, -0.2f);
    EXPECT_FLOAT_EQ(Aircraft::m_vWPos[2].y, 0.09f);
    // The third wheel moves ahead of the centre (-z) and is drawn at full size; as a tail wheel it
    // is drawn at 0.3.
    pAircraft->SetNoseWheel();
    EXPECT_TRUE(pAircraft->m_pvfF[Aircraft::FORCE_WHEEL + 2].m_vPos == Vector(0.0f, -0.2f, -0.2f));
    EXPECT_FLOAT_EQ(MainScale(Aircraft::m_nThirdlWheelMainVisualID), 1.0f);
    pAircraft->SetTailWheel();
    EXPECT_FLOAT_EQ(MainScale(Aircraft::m_nThirdlWheelMainVisualID), 0.3f);
}

TEST_F(AircraftTest, AileronsMoveInOppositeDirections)
{
    pAircraft->m_fAngleAileron = -0.35f;
    pAircraft->ModifyFigure();
    // The pointer reads the live points, so the checks after the later calls see any change.
    const Vector *p = pAircraft->m_fig->m_pvPoint;
    // The edge turns about a hinge at y = 2, z = 2, one unit ahead of it: sin 0.35 = 0.343 and cos
    // 0.35 = 0.939 give 2.343 on the left, 1.657 on the right and 2.939 for both.
    EXPECT_TRUE(p[40].ApproxEqual(Vector(-16.0f, 2.343f, 2.939f)));
    EXPECT_TRUE(p[42].ApproxEqual(Vector(10.0f, 1.657f, 2.939f)));
    // With the moving surfaces off the points keep their last values.
    pAircraft->m_bMovingControlSurfaces = 0;
    pAircraft->m_fAngleAileron = 0.2f;
    pAircraft->ModifyFigure();
    EXPECT_TRUE(p[40].ApproxEqual(Vector(-16.0f, 2.343f, 2.939f)));
}

TEST_F(AircraftTest, TheShadowIsTheOutlineTurnedAndFlattened)
{
    // One outline point straight above the centre makes the projection easy to follow: level, it
    // falls on the centre; rolled by 90 degrees, it lies a full unit to the side.
    pAircraft->m_pvPointFigShadow[0] = Vector(0.0f, 1.0f, 0.0f);
    pAircraft->m_mSys.AssignRotationMatrix(Vector(0.0f, 1.0f, 0.0f)); // any heading, level
    pAircraft->m_vPos = Vector(3.0f, 7.0f, 4.0f);
    pAircraft->UpdateShadow();
    // Shadow points are relative to the shadow's position, so the aircraft's place appears only in
    // m_vPosShadow.
    EXPECT_TRUE(pAircraft->m_figShadow->m_pvPoint[0].ApproxEqual(Vector(0.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(pAircraft->m_vPosShadow == Vector(3.0f, 0.0f, 4.0f));
    pAircraft->m_mSys.AssignRotationMatrix(Vector(0.0f, 0.0f, kPi / 2.0f)); // rolled 90 degrees
    pAircraft->UpdateShadow();
    EXPECT_NEAR(pAircraft->m_figShadow->m_pvPoint[0].Magnitude(), 1.0f, 1e-5);
    EXPECT_EQ(pAircraft->m_figShadow->m_pvPoint[0].y, 0.0f);
}

TEST_F(AircraftTest, FiftyOneShotsFireFifty)
{
    Level(100.0f);
    for (int i = 0; i < 51; ++i)
        pAircraft->FireBullet();
    // No step runs between the shots, so no bullet is released, and the 51st call finds the whole
    // pool in use.
    int nFired = 0;
    for (int i = 0; i < Aircraft::NUMBER_OF_BULLETS; ++i)
        nFired += pAircraft->m_pdbBullet[i].m_bFired;
    EXPECT_EQ(nFired, 50);
    // Along the nose (-z for a level aircraft) at 250 m/s.
    EXPECT_FLOAT_EQ(pAircraft->m_pdbBullet[0].m_vVel.z, -250.0f);
    const Visual &v = MainList().m_pVisual[pAircraft->m_pdbBullet[0].m_nVisualID];
    EXPECT_EQ(v.m_nColor, 15);
}

TEST_F(AircraftTest, AttitudeAngles)
{
    // Roll runs from 0 to 2 pi and grows to the left, so 30 degrees to the right reads as 330
    // degrees, 5.76 rad. Pitch is positive with the nose up.
    struct Case {
        Vector rotation;
        float pitch;
        float roll;
    } cases[] = {
        {Vector(0.0f, 0.0f, 0.0f), 0.0f, 0.0f},
        {Vector(0.0f, 0.0f, kPi / 6.0f), 0.0f, 2.0f * kPi - kPi / 6.0f}, // 30 degrees right
        {Vector(0.0f, 0.0f, -kPi / 6.0f), 0.0f, kPi / 6.0f},             // 30 degrees left
        {Vector(-kPi / 4.0f, 0.0f, 0.0f), kPi / 4.0f, 0.0f},             // 45 degrees nose up
    };
    for (const Case &c : cases) {
        pAircraft->m_mSys.AssignRotationMatrix(c.rotation);
        pAircraft->CalcPitchRollAngles();
        EXPECT_NEAR(pAircraft->m_fPitchAngle, c.pitch, 1e-3);
        EXPECT_NEAR(pAircraft->m_fRollAngle, c.roll, 1e-3);
    }
}

TEST_F(AircraftTest, VisualsAreInBothLists)
{
    int nMain = 0, nCloseUp = 0;
    for (int i = 0; i < 250; ++i) {
        nMain += MainList().m_pVisual[i].m_pFig != nullptr;
        nCloseUp += pMain->m_pVisualList[CLOSEUP_VISUAL_LIST_ID].m_pVisual[i].m_pFig != nullptr;
    }
    // Fifty of these are the bullets, which are in the main list only. An entry counts as used
    // when it has a figure.
    EXPECT_EQ(nMain, 5 + 50);
    EXPECT_EQ(nCloseUp, 4);
    // The arrows are added before Project, which updates their world points, and are removed again
    // while the lists still exist. Force 0 acts at the body's origin, so its world point is the
    // aircraft's position.
    pAircraft->AddVisualForces(MAIN_VISUAL_LIST_ID);
    pAircraft->m_nShowVectors = 2;
    pAircraft->Project();
    EXPECT_TRUE(pAircraft->m_pvfF[0].m_vUpdatedPos == pAircraft->m_vPos);
    pAircraft->RemoveVisualForces(MAIN_VISUAL_LIST_ID);
}

} // namespace
