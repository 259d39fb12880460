/*
 * Checks the flying cameras, which are bodies moved by forces rather than placed directly. Keys,
 * the mode flags and the target's motion go into CalcForces, which fills five force slots and
 * damps the velocities; Tick then carries the ship one time step further. Many tests call
 * CalcForces alone to look at single forces, others run many ticks to see where the ship settles.
 * The last fixture puts three ships into the application and checks how its camera tick moves them
 * around the trainer.
 */
#include "scene/CameraShip.h"

#include "input/KeyCodes.h"
#include "scene/ParticleSystem.h"
#include "support/SceneWorld.h"

#include <cmath>

namespace {

// A body that just stands where it is put.
class Target : public DynamicBody {
public:
    Target() : DynamicBody(0)
    {
        m_fMass = 1.0f;
        m_vI = Vector(1.0f, 1.0f, 1.0f);
    }
    void CalcForces() override {}
};

// The ship's orientation turned by fAngle about its nose axis (z).
Matrix33 Rolled(float fAngle)
{
    // The columns of a turn about z: the ship's right axis gets y = sin(fAngle), so a positive
    // angle raises the right side and a negative one lowers it.
    float c = std::cos(fAngle), s = std::sin(fAngle);
    return Matrix33(Vector(c, s, 0.0f), Vector(-s, c, 0.0f), Vector(0.0f, 0.0f, 1.0f));
}

class CameraShipTest : public SceneWorld {
protected:
    void SetUp() override
    {
        SceneWorld::SetUp();
        ship.SetTarget(&target);
    }
    // With both flags off, the ship is moved by the keys alone and ignores its target.
    void Free()
    {
        ship.m_bFollow = 0;
        ship.m_bLookAt = 0;
    }
    void Follow()
    {
        ship.m_bFollow = 1;
        ship.m_bLookAt = 0;
    }
    // Each tick advances the ship by RealTimeSync::dt, 0.02 s unless a test changes it, so 500
    // steps are 10 s.
    void Run(int nSteps)
    {
        for (int i = 0; i < nSteps; i++)
            ship.Tick();
    }
    CameraShip ship;
    Target target;
};

TEST_F(CameraShipTest, StartsInLookAtModeAsAOneKilogramBodyWithFiveForces)
{
    CameraShip fresh;
    EXPECT_EQ(fresh.m_nForce, 5u);
    EXPECT_EQ(fresh.m_fMass, 1.0f);
    EXPECT_TRUE(fresh.m_vI == Vector(0.1f, 0.05f, 0.05f));
    EXPECT_EQ(fresh.m_bLookAt, 1);
    EXPECT_EQ(fresh.m_bFollow, 0);
    EXPECT_EQ(fresh.m_bLookUsingVel, 1);
    EXPECT_EQ(fresh.m_pbodyTarget, nullptr);
    EXPECT_EQ(fresh.m_pParticleSystem, nullptr);
}

// At rest, without keys, no force may be left over, as the smallest one would add up over 200
// steps; hence the exact comparison.
TEST_F(CameraShipTest, FreeShipAtRestStaysPut)
{
    Free();
    ship.m_vPos = Vector(6.0f, 1.0f, 6.0f);
    Run(200);
    EXPECT_TRUE(ship.m_vPos == Vector(6.0f, 1.0f, 6.0f));
    EXPECT_TRUE(ship.m_mSys.v1 == Vector(1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(ship.m_mSys.v2 == Vector(0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(ship.m_mSys.v3 == Vector(0.0f, 0.0f, 1.0f));
}

TEST_F(CameraShipTest, KeypadPlusAndMinusDriveAlongTheViewToTheDampedSpeed)
{
    // 30 N on 1 kg against the damping of 8/s: 30 / 8 = 3.75 m/s.
    struct Case {
        int nKey;
        float fVz;
    } cases[] = {{kKeyKeypadPlus, -3.75f}, {kKeyKeypadMinus, 3.75f}};
    for (const Case &c : cases) {
        Free();
        ship.m_vPos = Vector();
        ship.m_vVel = Vector();
        Press(c.nKey);
        Run(5);
        // A step keeps 0.84 of the speed and adds 30 * 0.02 = 0.6 m/s, so five steps reach about
        // 2.18 m/s. The ship has to build up speed and not jump to its final value.
        float fEarly = std::fabs(ship.m_vVel.z);
        Run(495);
        Release(c.nKey);
        EXPECT_LT(fEarly, 3.5f);
        EXPECT_NEAR(ship.m_vVel.z, c.fVz, 1e-3f) << c.nKey;
        EXPECT_NEAR(ship.m_vVel.x, 0.0f, 1e-6f);
        EXPECT_NEAR(ship.m_vVel.y, 0.0f, 1e-6f);
        // The product is positive if the ship has moved the same way as its speed points.
        EXPECT_GT(ship.m_vPos.z * c.fVz, 0.0f);
    }
}

TEST_F(CameraShipTest, KeypadWithKeypadZeroPushesAndWithoutItTurns)
{
    Free();
    Press(kKeyKeypad6); // keypad 6
    ship.CalcForces();
    EXPECT_TRUE(ship.m_pvfF[0].m_vDir == Vector(0.0f, 0.0f, 0.0f));
    // A turning key changes the angular velocity directly instead of through a force: 0.3 is added
    // and the damping of the same call leaves 0.252.
    EXPECT_NEAR(ship.m_vVelAng.y, 0.3f * (1.0f - 0.02f * 8.0f), 1e-6f); // yaw, then damped
    ship.m_vVelAng = Vector();
    Press(kKeyKeypad0); // keypad 0
    ship.CalcForces();
    // Keypad 6 is still held, but keypad 0 now turns its meaning from a yaw into a push of 30 N to
    // the right.
    EXPECT_TRUE(ship.m_pvfF[0].m_vDir == Vector(30.0f, 0.0f, 0.0f));
    EXPECT_TRUE(ship.m_vVelAng == Vector(0.0f, 0.0f, 0.0f));
}

TEST_F(CameraShipTest, EveryKeypadKeyTurnsOrPushesItsOwnWay)
{
    // The ship is turned so that its axes are not the world's: the keys act along its own axes.
    const Matrix33 mSys(Vector(0.0f, 0.0f, -1.0f), Vector(0.0f, 1.0f, 0.0f), Vector(1.0f, 0.0f, 0.0f));
    const float fDamped = 1.0f - 0.02f * 8.0f;
    struct Case {
        int nKey;
        bool bKeypad0;
        Vector vSpin;  // added to the angular velocity, before the damping
        Vector vPush;  // force 0
    } cases[] = {
        {kKeyKeypad8, false, -0.3f * mSys.v1, Vector()}, // 8: pitch
        {kKeyKeypad2, false, 0.3f * mSys.v1, Vector()},  // 2
        {kKeyKeypad4, false, -0.3f * mSys.v2, Vector()}, // 4: yaw
        {kKeyKeypad6, false, 0.3f * mSys.v2, Vector()},  // 6
        {kKeyKeypad7, false, -0.3f * mSys.v3, Vector()}, // 7: roll
        {kKeyKeypad9, false, 0.3f * mSys.v3, Vector()},  // 9
        {kKeyKeypad4, true, Vector(), -30.0f * mSys.v1}, // 0 with 4: left
        {kKeyKeypad6, true, Vector(), 30.0f * mSys.v1},  // 0 with 6: right
        {kKeyKeypad2, true, Vector(), -30.0f * mSys.v2}, // 0 with 2: down
        {kKeyKeypad8, true, Vector(), 30.0f * mSys.v2},  // 0 with 8: up
        {kKeyKeypad7, true, Vector(), Vector()},         // 0 with 7 or 9: nothing
        {kKeyKeypad9, true, Vector(), Vector()},
        {kKeyKeypadPlus, false, Vector(), -30.0f * mSys.v3}, // +: forward, with or without keypad 0
        {kKeyKeypadPlus, true, Vector(), -30.0f * mSys.v3},
        {kKeyKeypadMinus, false, Vector(), 30.0f * mSys.v3},  // -: backward
    };
    Free();
    for (const Case &c : cases) {
        // CalcForces adds the spin to the ship's own angular velocity, which lasts from call to
        // call, so every case has to start from zero.
        ship.m_mSys = mSys;
        ship.m_vVel = Vector();
        ship.m_vVelAng = Vector();
        if (c.bKeypad0)
            Press(kKeyKeypad0);
        Press(c.nKey);
        ship.CalcForces();
        Release(c.nKey);
        Release(0x52);
        const Vector &vSpin = ship.m_vVelAng, &vPush = ship.m_pvfF[0].m_vDir;
        // The table gives the spin before damping, while the ship shows it after, times 0.84.
        EXPECT_TRUE(vSpin.ApproxEqual(c.vSpin * fDamped)) << c.nKey << " " << c.bKeypad0;
        EXPECT_TRUE(vPush.ApproxEqual(c.vPush)) << c.nKey << " " << c.bKeypad0;
    }
}

TEST_F(CameraShipTest, LookAtSteersTowardsWhereTheTargetWillBeInAFifthOfASecond)
{
    ship.m_vPos = Vector(0.0f, 1.0f, 0.0f);
    target.m_vPos = Vector(0.0f, 1.0f, -10.0f);
    // With the velocity used, the aim is 25 * 0.2 = 5 m to the side of the target's present place;
    // without it, the present place itself.
    target.m_vVel = Vector(25.0f, 0.0f, 0.0f); // 5 m to the side 0.2 s later
    struct Case {
        unsigned char bLookUsingVel;
        Vector vAim;
    } cases[] = {{1, Vector(5.0f, 0.0f, -10.0f)}, {0, Vector(0.0f, 0.0f, -10.0f)}};
    for (const Case &c : cases) {
        ship.m_bLookUsingVel = c.bLookUsingVel;
        ship.CalcForces();
        // The aim is brought to length 1 because the two forces compared with it are unit forces
        // whatever the distance.
        Vector d = c.vAim;
        d.Normalize(nullptr);
        EXPECT_TRUE(ship.m_pvfF[3].m_vDir.ApproxEqual(d)) << (int)c.bLookUsingVel;
        EXPECT_TRUE(ship.m_pvfF[4].m_vDir.ApproxEqual(-d)) << (int)c.bLookUsingVel;
        // The couple: the nose 1.5 m ahead is pulled towards the aim, the tail away from it.
        EXPECT_TRUE(ship.m_pvfF[3].m_vPos == Vector(0.0f, 0.0f, -1.5f));
        EXPECT_TRUE(ship.m_pvfF[4].m_vPos == Vector(0.0f, 0.0f, 1.5f));
        EXPECT_TRUE(ship.m_pvfF[0].m_vDir == Vector()) << "look-at does not move the ship";
    }
}

TEST_F(CameraShipTest, ModeKeysSwitchFreeFollowAndLookAt)
{
    struct Case {
        int nKey;
        unsigned char bFollow, bLookAt;
    } cases[] = {{kKeyKeypadMultiply, 0, 0}, {kKeyKeypadDivide, 1, 0}, {kKeyNumLock, 0, 1}};
    for (const Case &c : cases) {
        // Both flags start opposite to the expected result, so a key that sets just one of them
        // fails.
        ship.m_bFollow = !c.bFollow;
        ship.m_bLookAt = !c.bLookAt;
        Press(c.nKey);
        ship.CalcForces();
        Release(c.nKey);
        EXPECT_EQ(ship.m_bFollow, c.bFollow) << c.nKey;
        EXPECT_EQ(ship.m_bLookAt, c.bLookAt) << c.nKey;
    }
}

TEST_F(CameraShipTest, FollowPullGrowsWithTheSquareOfTheDistanceUpTo300N)
{
    // The pull is twice the square of the distance beyond 1 m, with a limit of 300 N. At 5 m this
    // gives 2 * 4 * 4 = 32 N; at 0.5 m it is 2 * 0.25 = 0.5 N and still points to the target.
    // Being 100 m away also puts the ship at 30 m from the target, while 31 m leaves it where it
    // is.
    struct Case {
        float fDistance;
        float fPull;
        float fShipDistanceAfter;
    } cases[] = {
        {1.0f, 0.0f, 1.0f},    // no pull at 1 m
        {0.5f, 0.5f, 0.5f},    // closer than 0.5 m inside the 1 m: s held at -0.5
        {5.0f, 32.0f, 5.0f},   // 2 * 4^2
        {13.0f, 288.0f, 13.0f},
        {14.0f, 300.0f, 14.0f}, // 2 * 13^2 = 338, capped
        {31.0f, 300.0f, 31.0f}, // s = 30: no jump yet
        {100.0f, 300.0f, 30.0f}, // jumps to 30 m; the pull is still capped
    };
    for (const Case &c : cases) {
        Follow();
        ship.m_vPos = Vector(0.0f, 2.0f, 0.0f);
        ship.m_mSys = Matrix33(1.0f);
        target.m_vPos = Vector(c.fDistance, 2.0f, 0.0f);
        ship.CalcForces();
        Vector vPull = ship.m_pvfF[3].m_vDir;
        EXPECT_NEAR(vPull.Magnitude(), c.fPull, 1e-3f) << c.fDistance;
        // A pull of zero at 1 m has no direction to check.
        if (c.fPull > 0.0f) {
            EXPECT_GT(vPull.x, 0.0f) << "towards the target";
        }
        // The pull acts slightly ahead of the centre, as the nose points along -z, so it also
        // turns the nose to the target. The fourth slot is cleared because following uses a single
        // pull and no couple.
        EXPECT_TRUE(ship.m_pvfF[3].m_vPos == Vector(0.0f, 0.0f, -0.051f));
        EXPECT_TRUE(ship.m_pvfF[4].m_vDir == Vector(0.0f, 0.0f, 0.0f));
        EXPECT_NEAR((target.m_vPos - ship.m_vPos).Magnitude(), c.fShipDistanceAfter, 1e-4f) << c.fDistance;
    }
}

TEST_F(CameraShipTest, FollowClimbsTowardsTheTargetsHeight)
{
    Follow();
    ship.m_vPos = Vector(0.0f, 1.0f, 0.0f);
    target.m_vPos = Vector(0.0f, 4.0f, 1.0f);
    ship.CalcForces();
    // The target is 3 m higher, and the lift for that goes into slot 0, the one the keys push
    // with.
    EXPECT_NEAR(ship.m_pvfF[0].m_vDir.y, 60.0f, 1e-4f);
}

// Forces 1 and 2 are equal and opposite, at opposite points, so they turn the ship without moving
// it. Near upside down, a lever along the ship's up axis lies almost in line with the vertical
// forces and hardly turns it, so the lever changes to the right axis. The sign of v1.y then picks
// the direction that leads back over the nearer side.
TEST_F(CameraShipTest, RightingCoupleReversesWhenUpsideDownWithTheRightWingLow)
{
    struct Case {
        float fRoll;
        Vector vF1, vP1;
    } cases[] = {
        {0.0f, Vector(0, 1, 0), Vector(0, 0.5f, 0)},
        {2.0f, Vector(0, 1, 0), Vector(0, 0.5f, 0)},       // v2.y = -0.42: still the upright couple
        {2.6f, Vector(0, 1, 0), Vector(0.5f, 0, 0)},       // v2.y = -0.86, v1.y > 0
        {-2.6f, Vector(0, -1, 0), Vector(0.5f, 0, 0)},     // v1.y < 0: reversed
    };
    for (const Case &c : cases) {
        ship.m_mSys = Rolled(c.fRoll);
        ship.VerticalBalance();
        EXPECT_TRUE(ship.m_pvfF[1].m_vDir == c.vF1) << c.fRoll;
        EXPECT_TRUE(ship.m_pvfF[1].m_vPos == c.vP1) << c.fRoll;
        EXPECT_TRUE(ship.m_pvfF[2].m_vDir == -c.vF1) << c.fRoll;
        EXPECT_TRUE(ship.m_pvfF[2].m_vPos == -c.vP1) << c.fRoll;
    }
}

TEST_F(CameraShipTest, LookAtShipRightsItselfFromAnyRoll)
{
    target.m_vPos = Vector(0.0f, 0.0f, -50.0f); // straight ahead
    // Covers both signs and both kinds of lever; 3.1 is almost exactly upside down, where the
    // right axis is nearly level.
    for (float fRoll : {0.5f, -0.5f, 2.6f, -2.6f, 3.1f}) {
        ship.m_vPos = Vector();
        ship.m_vVel = Vector();
        ship.m_vVelAng = Vector();
        ship.m_mSys = Rolled(fRoll);
        // The inverse is kept beside the matrix, so setting the matrix by hand means renewing the
        // inverse too.
        ship.m_mSysInv = ship.m_mSys.Inv(nullptr);
        ship.m_bLookAt = 1;
        ship.m_bFollow = 0;
        Run(1000); // 20 s
        // An up axis with y above 0.99 is within about 8 degrees of upright.
        EXPECT_GT(ship.m_mSys.v2.y, 0.99f) << fRoll;
    }
}

TEST_F(CameraShipTest, LookAtTurnsTheViewTowardsATargetOffToTheSide)
{
    ship.m_vPos = Vector(0.0f, 1.0f, 0.0f);
    target.m_vPos = Vector(20.0f, 1.0f, 0.0f); // to the right of a ship looking along -z
    Run(500);
    Vector vToTarget = target.m_vPos - ship.m_vPos;
    vToTarget.Normalize(nullptr);
    // The view runs along -v3 and | is the dot product. It starts at 0, with the target 90 degrees
    // to the side, and 1 would be a view straight at it.
    EXPECT_GT(-ship.m_mSys.v3 | vToTarget, 0.99f);
}

// The velocities are multiplied by 1 - dt * rate, with rate 8, or 20 while keypad 5 is held. At dt
// 0.02 that leaves 0.84 or 0.6. At dt 0.2 it would be 1 - 1.6 = -0.6, which would throw the ship
// backwards, so the factor stops at 0.
TEST_F(CameraShipTest, DampingIsFasterWithKeypadFiveAndStopsTheShipAtAnEighthSecond)
{
    struct Case {
        float fDt;
        bool bKeypad5;
        float fFactor;
    } cases[] = {
        {0.02f, false, 1.0f - 0.02f * 8.0f},
        {0.02f, true, 1.0f - 0.02f * 20.0f},
        {0.125f, false, 0.0f},
        {0.2f, false, 0.0f}, // never reversed
        {0.05f, true, 0.0f},
    };
    Free();
    for (const Case &c : cases) {
        RealTimeSync::dt = c.fDt;
        if (c.bKeypad5)
            Press(kKeyKeypad5);
        // Set anew for each case, since CalcForces damps the velocities in place.
        ship.m_vVel = Vector(1.0f, -2.0f, 0.5f);
        ship.m_vVelAng = Vector(0.0f, 1.0f, 0.0f);
        ship.CalcForces();
        Release(0x4C);
        EXPECT_NEAR(ship.m_vVel.x, c.fFactor, 1e-6f) << c.fDt << " " << c.bKeypad5;
        EXPECT_NEAR(ship.m_vVel.y, -2.0f * c.fFactor, 1e-6f);
        EXPECT_NEAR(ship.m_vVelAng.y, c.fFactor, 1e-6f);
    }
}

TEST_F(CameraShipTest, LookAtTargetFacesTheTargetWithAHorizontalRightAxis)
{
    ship.m_vPos = Vector(6.0f, 1.0f, 6.0f);
    target.m_vPos = Vector(0.0f, 0.3f, 0.0f);
    ship.LookAtTarget();
    Vector vToTarget = target.m_vPos - ship.m_vPos;
    vToTarget.Normalize(nullptr);
    EXPECT_NEAR(-ship.m_mSys.v3 | vToTarget, 1.0f, 1e-6f);
    // Exactly zero, not nearly: the right axis is built level, so the picture has no tilt even
    // when the camera looks down on a lower target.
    EXPECT_EQ(ship.m_mSys.v1.y, 0.0f);
    EXPECT_NEAR(ship.m_mSys.v1 | ship.m_mSys.v3, 0.0f, 1e-6f);
    // A level right axis alone would also allow a camera hanging upside down.
    EXPECT_GT(ship.m_mSys.v2.y, 0.0f);
    // The right axis is the target's left as seen from it: the ship stands at +x +z.
    EXPECT_GT(ship.m_mSys.v1.x, 0.0f);
    EXPECT_LT(ship.m_mSys.v1.z, 0.0f);
}

TEST_F(CameraShipTest, GetCloseToTargetOnlyEverMovesCloser)
{
    target.m_vPos = Vector(0.0f, 0.0f, 0.0f);
    // The distance is 50 m (30, 40, 50), so coming to 10 m scales the position by a fifth, to y =
    // 6 and z = 8.
    ship.m_vPos = Vector(0.0f, 30.0f, 40.0f);
    ship.GetCloseToTarget(10.0f);
    EXPECT_NEAR(ship.m_vPos.y, 6.0f, 1e-5f);
    EXPECT_NEAR(ship.m_vPos.z, 8.0f, 1e-5f);
    // The ship is already at 10 m, and asking for 20 m must not push it back out.
    ship.GetCloseToTarget(20.0f);
    EXPECT_NEAR(ship.m_vPos.Magnitude(), 10.0f, 1e-5f);
}

TEST_F(CameraShipTest, TickMovesOneParticleOfTheShipsSystem)
{
    ship.InitParticleSystem(5);
    ship.Init();
    EXPECT_EQ(CountVisuals(Particle::sm_pFig), 5);
    Free();
    // The counter is static and may stand anywhere after other tests; from 0, the tick must move
    // particle 0 and leave the counter at 1.
    ParticleSystem::snNextParticle = 0;
    ship.Tick();
    EXPECT_EQ(ParticleSystem::snNextParticle, 1);
    // The particle was put in front of the ship, nearly 4 m or more along the view, which is -z
    // here.
    EXPECT_LT(ship.m_pParticleSystem->m_pParticle[0].m_vPos.z, -3.9f);
}

} // namespace

#include "support/AircraftWorld.h"

namespace {

// The application's ships with the trainer as their target: keypad . puts the main camera back
// at its start, and the close-up ship is held 2 m from the trainer on the main camera's side.
class MainCameraShipsTest : public AircraftWorld {
protected:
    void SetUp() override
    {
        AircraftWorld::SetUp();
        ResetPose();
        // The application just borrows the fixture's array, so TearDown takes the pointer back
        // before the base class cleans up.
        pMain->m_pCameraShip = ships;
        for (CameraShip &s : ships)
            s.SetTarget(pAircraft);
        // Far from the start place and turned away from its start orientation, so that a reset by
        // the key is plain to see.
        ships[0].m_vPos = Vector(30.0f, 8.0f, -20.0f);
        ships[0].m_mSys = Matrix33(Vector(0.0f, 0.0f, -1.0f), Vector(0.0f, 1.0f, 0.0f), Vector(1.0f, 0.0f, 0.0f));
        ships[0].m_mSysInv = ships[0].m_mSys.Inv(nullptr);
        // A count still running, so that the tests can tell an ended intro from an untouched one.
        pMain->m_nDoingIntro = 100;
    }
    void TearDown() override
    {
        pMain->m_pCameraShip = nullptr;
        AircraftWorld::TearDown();
    }
    // The close-up ship stands 2 m from the trainer, on the line to the main camera, facing it.
    void ExpectCloseUpBeside()
    {
        Vector vToMain = ships[0].m_vPos - pAircraft->m_vPos;
        vToMain.Normalize(nullptr);
        Vector vCloseUp = ships[2].m_vPos - pAircraft->m_vPos;
        EXPECT_NEAR(vCloseUp.Magnitude(), 2.0f, 1e-5f);
        EXPECT_TRUE((vCloseUp / 2.0f).ApproxEqual(vToMain));
        // v3 points out of the ship's back. If it points to the main camera from a place between
        // the two, the view goes the other way, to the trainer.
        EXPECT_TRUE(ships[2].m_mSys.v3.ApproxEqual(vToMain)) << "looks at the trainer";
    }
    // Index 0 is the main camera and index 2 the close-up ship.
    CameraShip ships[3];
};

TEST_F(MainCameraShipsTest, KeypadDotPutsTheMainCameraBackAtItsStartFacingTheTrainer)
{
    // The key buffer is static, so the key is cleared again right after the tick.
    KeyboardBase::ms_cKeyBuffer[kKeyKeypadPeriod] = 1;
    pMain->CameraShipTick();
    KeyboardBase::ms_cKeyBuffer[kKeyKeypadPeriod] = 0;
    EXPECT_TRUE(ships[0].m_vPos == Vector(6.0f, 1.0f, 6.0f));
    Vector vToTrainer = pAircraft->m_vPos - ships[0].m_vPos;
    vToTrainer.Normalize(nullptr);
    EXPECT_TRUE((-ships[0].m_mSys.v3).ApproxEqual(vToTrainer));
    EXPECT_EQ(ships[0].m_mSys.v1.y, 0.0f);
    EXPECT_EQ(pMain->m_nDoingIntro, 0) << "the intro flight ends";
    // The close-up ship must line up with the main camera's new place, so it has to be placed
    // after the reset within the same tick.
    ExpectCloseUpBeside();
}

TEST_F(MainCameraShipsTest, WithoutKeypadDotTheMainCameraFliesOn)
{
    pMain->CameraShipTick();
    // One tick from rest moves the ship less than 1 cm, whereas a reset would carry it more than
    // 30 m away.
    EXPECT_LT((ships[0].m_vPos - Vector(30.0f, 8.0f, -20.0f)).Magnitude(), 0.01f);
    EXPECT_EQ(pMain->m_nDoingIntro, 100);
    ExpectCloseUpBeside();
}

} // namespace
