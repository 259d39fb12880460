/*
 * Checks a tank's drive, hits, bounce and display, first on a single tank, then on the
 * application's field of ten, and last under an aircraft's fire. The fixture puts the single tank
 * at the origin, so that expected forces and distances can be worked out by hand. CalcForces
 * steers, damps and replaces a reached way-point, and Tick moves the body on. The random sequence,
 * RealTimeSync::dt, the key state and the bullets' target list are shared, so several cases seed,
 * set or clear them first.
 */
#include "scene/Tank.h"

#include "math/Random.h"
#include "scene/Bullet.h"
#include "support/SceneWorld.h"

#include <cmath>

namespace {

const int KEY_BACKSPACE = 14;

// The tank lives on the heap so that it is built after the scene is up and deleted before the
// scene goes down.
class TankTest : public SceneWorld {
protected:
    void SetUp() override
    {
        SceneWorld::SetUp();
        testing::internal::CaptureStdout();
        pTank = new Tank;
        testing::internal::GetCapturedStdout();
        // A new tank stands at a random place, so it is moved to the origin with identity axes.
        // Its way-point stays random; a case that depends on it must set m_vTarget itself.
        pTank->m_vPos = Vector(0.0f, 0.0f, 0.0f);
        pTank->m_mSys = Matrix33(1.0f);
    }
    void TearDown() override
    {
        delete pTank;
        SceneWorld::TearDown();
    }
    Tank *pTank = nullptr;
};

// Forces 0 and 1 are the tracks, half a metre to either side; force 2 is the weight, 10 kg * 9.8 =
// 98 N downwards.
TEST_F(TankTest, IsATenKilogramBodyOnTheGroundWithItsWeight)
{
    EXPECT_EQ(pTank->m_nForce, 3u);
    EXPECT_EQ(pTank->m_fMass, 10.0f);
    EXPECT_TRUE(pTank->m_pvfF[2].m_vDir == Vector(0.0f, -98.0f, 0.0f));
    EXPECT_TRUE(pTank->m_pvfF[0].m_vPos == Vector(-0.5f, 0.0f, 0.0f));
    EXPECT_TRUE(pTank->m_pvfF[1].m_vPos == Vector(0.5f, 0.0f, 0.0f));
    ASSERT_NE(Tank::ms_pFig, nullptr);
    EXPECT_EQ(pTank->m_fig, Tank::ms_pFig);
    EXPECT_EQ(Tank::ms_pFig->m_fScale, 0.04f);
}

TEST_F(TankTest, TanksStartAtWholeMetresWithinTheSquare)
{
    testing::internal::CaptureStdout();
    Tank tanks[10];
    testing::internal::GetCapturedStdout();
    // One tank away from the first is enough: it shows that the places are drawn and not fixed.
    bool bDifferent = false;
    for (const Tank &t : tanks) {
        for (const Vector &v : {t.m_vPos, t.m_vTarget}) {
            EXPECT_EQ(v.y, 0.0f);
            EXPECT_EQ(v.x, std::floor(v.x));
            EXPECT_EQ(v.z, std::floor(v.z));
            EXPECT_LE(std::fabs(v.x), 200.0f);
            EXPECT_LE(std::fabs(v.z), 200.0f);
        }
        bDifferent = bDifferent || !(t.m_vPos == tanks[0].m_vPos);
    }
    EXPECT_TRUE(bDifferent);

    // Place and way-point, each with its z drawn first.
    rnd::srand(555);
    // Declarators in one declaration are evaluated from left to right, so z is drawn before x
    // here. Two draws inside one Vector(...) call would have no fixed order.
    float fZ = rnd::random(401) - 200.0f, fX = rnd::random(401) - 200.0f;
    float fTargetZ = rnd::random(401) - 200.0f, fTargetX = rnd::random(401) - 200.0f;
    // The same seed again, so that the constructor meets the four numbers just drawn.
    rnd::srand(555);
    Tank tank;
    EXPECT_TRUE(tank.m_vPos == Vector(fX, 0.0f, fZ));
    EXPECT_TRUE(tank.m_vTarget == Vector(fTargetX, 0.0f, fTargetZ));
}

// The tracks share 50 N, 25 each, and a turn shifts up to 10 N from one to the other. At 45
// degrees to the right the shift is 10 * 0.7071, giving 32.07 and 17.93. A point straight behind
// gets the full 10, although the sine of its angle is 0.
TEST_F(TankTest, TracksSteerTowardsTheWayPoint)
{
    // The tank stands at the origin facing -z (its direction of travel).
    struct Case {
        Vector vTarget;
        float fLeft, fRight;
    } cases[] = {
        {Vector(0, 0, 50), 35.0f, 15.0f},  // behind: full rate
        {Vector(0, 0, -50), 25.0f, 25.0f}, // straight ahead
        {Vector(50, 0, 0), 35.0f, 15.0f},  // to the right: the left track pushes harder
        {Vector(-50, 0, 0), 15.0f, 35.0f}, // to the left
        {Vector(50, 0, -50), 25.0f + 10.0f * 0.70710678f, 25.0f - 10.0f * 0.70710678f},
    };
    for (const Case &c : cases) {
        pTank->m_vTarget = c.vTarget;
        pTank->CalcForces();
        // Both tracks push along -z.
        EXPECT_NEAR(pTank->m_pvfF[0].m_vDir.z, -c.fLeft, 1e-4f) << c.vTarget.x << "," << c.vTarget.z;
        EXPECT_NEAR(pTank->m_pvfF[1].m_vDir.z, -c.fRight, 1e-4f) << c.vTarget.x << "," << c.vTarget.z;
        EXPECT_EQ(pTank->m_pvfF[0].m_vDir.x, 0.0f);
        // Each way-point lies 50 m or more away, so CalcForces must leave it alone; a replaced one
        // would make the forces above meaningless.
        EXPECT_TRUE(pTank->m_vTarget == c.vTarget);
    }
}

TEST_F(TankTest, NewWayPointOnceWithinOneMetre)
{
    struct Case {
        Vector vTarget;
        bool bNew;
    } cases[] = {{Vector(0.5f, 0, 0.5f), true}, {Vector(0, 0, 0.99f), true}, {Vector(0, 0, 1.01f), false}};
    for (const Case &c : cases) {
        rnd::srand(77); // so the new way-point is not by chance the old one
        pTank->m_vTarget = c.vTarget;
        pTank->CalcForces();
        EXPECT_EQ(!(pTank->m_vTarget == c.vTarget), c.bNew) << c.vTarget.z;
        const Vector &v = pTank->m_vTarget;
        if (c.bNew) {
            EXPECT_EQ(v.y, 0.0f);
            EXPECT_EQ(v.x, std::floor(v.x));
            EXPECT_LE(std::fabs(v.x), 200.0f);
            EXPECT_LE(std::fabs(v.z), 200.0f);
        }
    }
}

// The tracks' 50 N give 10 kg an acceleration of 5 m/s2, and damping takes 2 * dt of the speed
// each frame, so the speed settles at 5 / 2 = 2.5 m/s. The way-point is 72 m off, about 29 s of
// straight driving, and 3000 frames of 0.02 s allow 60.
TEST_F(TankTest, DrivesToItsWayPointAtAbout2Point5MetresASecond)
{
    RealTimeSync::dt = 0.02f;
    Vector vStart(0.0f, 0.0f, 0.0f);
    pTank->m_vTarget = Vector(60.0f, 0.0f, 40.0f); // behind and to the right
    float fClosest = 1e9f, fTopSpeed = 0.0f;
    // The loop ends as soon as the tank swaps its way-point for a new one, which is how arrival
    // shows.
    for (int i = 0; i < 3000 && pTank->m_vTarget == Vector(60.0f, 0.0f, 40.0f); i++) {
        pTank->Tick(RealTimeSync::dt);
        // Measured against the literal and not m_vTarget, which may already be the next way-point
        // after this Tick.
        fClosest = std::min(fClosest, (pTank->m_vPos - Vector(60.0f, 0.0f, 40.0f)).Magnitude());
        Vector vFlat = pTank->m_vVel;
        vFlat.y = 0.0f;
        fTopSpeed = std::max(fTopSpeed, vFlat.Magnitude());
        EXPECT_GE(pTank->m_vPos.y, 0.0f);
    }
    EXPECT_LT(fClosest, 1.0f);
    EXPECT_FALSE(pTank->m_vTarget == Vector(60.0f, 0.0f, 40.0f)) << "reached: a new way-point";
    EXPECT_NEAR(fTopSpeed, 2.5f, 0.1f);
}

TEST_F(TankTest, DampingSlowsTheDriveAndTheSpinButNotTheFlight)
{
    struct Case {
        float fDt, fFactor;
    } cases[] = {{0.02f, 0.96f}, {0.5f, 0.0f}, {0.8f, 0.0f}}; // never below 0
    for (const Case &c : cases) {
        // CalcForces takes no time step; its damping reads this shared one.
        RealTimeSync::dt = c.fDt;
        pTank->m_vTarget = Vector(0.0f, 0.0f, -50.0f);
        // Set anew in each case, because CalcForces scales both velocities in place.
        pTank->m_vVel = Vector(3.0f, 4.0f, -2.0f);
        pTank->m_vVelAng = Vector(1.0f, 2.0f, 3.0f);
        pTank->CalcForces();
        EXPECT_TRUE(pTank->m_vVel.ApproxEqual(Vector(3.0f * c.fFactor, 4.0f, -2.0f * c.fFactor))) << c.fDt;
        EXPECT_EQ(pTank->m_vVel.y, 4.0f) << "a thrown tank flies freely";
        EXPECT_TRUE(pTank->m_vVelAng.ApproxEqual(Vector(1.0f, 2.0f, 3.0f) * c.fFactor)) << c.fDt;
    }
}

// The largest draw is 999, so a spin component reaches at most 19.98 and stays below 20.
TEST_F(TankTest, HitOnTheGroundThrowsItUpAndAHitInTheAirChangesNothing)
{
    // The spin's three draws give z first, then y, then x.
    rnd::srand(4321);
    float fZ = rnd::random(1000) / 1000.0f * 20.0f, fY = rnd::random(1000) / 1000.0f * 20.0f,
          fX = rnd::random(1000) / 1000.0f * 20.0f;
    rnd::srand(4321);
    pTank->YouHaveBeenHit();
    EXPECT_EQ(pTank->m_vVel.y, 10.0f);
    Vector vSpin = pTank->m_vVelAng;
    EXPECT_TRUE(vSpin.ApproxEqual(Vector(fX, fY, fZ)));
    for (float f : {vSpin.x, vSpin.y, vSpin.z}) {
        EXPECT_GE(f, 0.0f);
        EXPECT_LT(f, 20.0f);
    }
    EXPECT_GT(vSpin.Magnitude(), 0.0f);

    RealTimeSync::dt = 0.02f;
    // One step at about 10 m/s lifts the tank some 0.2 m, enough to count as in the air for the
    // second hit.
    pTank->Tick(0.02f);
    ASSERT_GT(pTank->m_vPos.y, 0.1f);
    Vector vVel = pTank->m_vVel, vVelAng = pTank->m_vVelAng;
    pTank->YouHaveBeenHit();
    EXPECT_TRUE(pTank->m_vVel == vVel);
    EXPECT_TRUE(pTank->m_vVelAng == vVelAng);
}

// The step would end below the ground: 0.05 m up, falling 0.1 m. The height is set to 0 and the
// speed reversed and halved after gravity has acted: (5 + 0.196) * 0.5 = 2.598 m/s upwards.
TEST_F(TankTest, BouncesOnTheGroundKeepingHalfTheSpeed)
{
    pTank->m_vPos = Vector(0.0f, 0.05f, 0.0f);
    pTank->m_vVel = Vector(0.0f, -5.0f, 0.0f);
    pTank->Tick(0.02f);
    EXPECT_EQ(pTank->m_vPos.y, 0.0f);
    EXPECT_NEAR(pTank->m_vVel.y, (5.0f + 9.8f * 0.02f) * 0.5f, 1e-4f);
}

TEST_F(TankTest, BackspaceHitsATankOnTheGround)
{
    Press(KEY_BACKSPACE);
    pTank->Tick(0.02f);
    // Exactly 10: when Tick returns, gravity has not yet taken anything from the throw.
    EXPECT_EQ(pTank->m_vVel.y, 10.0f);
}

TEST_F(TankTest, ShownAndHiddenInTheMainList)
{
    pTank->AddVisual();
    ASSERT_NE(pTank->m_nVisualID, -1);
    const Visual &v = MainList().m_pVisual[pTank->m_nVisualID];
    EXPECT_EQ(v.m_pFig, Tank::ms_pFig);
    // The visual points at the tank's own place and axes, so it follows the tank without updates
    // but must be removed before the tank is deleted.
    EXPECT_EQ(v.m_pvPos, &pTank->m_vPos);
    EXPECT_EQ(v.m_pmSys, &pTank->m_mSys);
    pTank->RemoveVisual();
    EXPECT_EQ(CountVisuals(Tank::ms_pFig), 0);
    pTank->RemoveVisual(); // a second time: nothing to take away
    EXPECT_EQ(CountVisuals(Tank::ms_pFig), 0);
}

} // namespace

namespace {

// The tanks on the field as the application puts them there: J adds one a frame, K takes one
// away, and every tank on the field is a bullet's target.
class TankFieldTest : public SceneWorld {
protected:
    // The key stays down throughout, so it acts once in each TankTick: nFrames is also the number
    // of tanks asked for.
    void Frames(int nKey, int nFrames)
    {
        Press(nKey);
        for (int i = 0; i < nFrames; i++)
            pMain->TankTick();
        Release(nKey);
    }
};

TEST_F(TankFieldTest, JAddsUpToTenTanksAndKTakesThemAway)
{
    // Two frames more than there are tanks, to show that the count stops at ten.
    Frames(0x24, 12);
    EXPECT_EQ(CountVisuals(Tank::ms_pFig), 10);
    EXPECT_EQ(Bullet::ms_nTargetCount, 10);
    Vector vBefore = pMain->m_pdbTank[0].m_vPos;
    for (int i = 0; i < 60; i++)
        pMain->TankTick();
    EXPECT_GT((pMain->m_pdbTank[0].m_vPos - vBefore).Magnitude(), 0.1f) << "tanks on the field drive";
    Frames(0x25, 3);
    EXPECT_EQ(CountVisuals(Tank::ms_pFig), 7);
    EXPECT_EQ(Bullet::ms_nTargetCount, 7);
    // K takes tanks from the end: after three frames number 9 is hidden while number 0 still
    // drives.
    Vector vHidden = pMain->m_pdbTank[9].m_vPos;
    pMain->TankTick();
    EXPECT_TRUE(pMain->m_pdbTank[9].m_vPos == vHidden) << "a tank taken away stands still";
    Frames(0x25, 12);
    EXPECT_EQ(CountVisuals(Tank::ms_pFig), 0);
    EXPECT_EQ(Bullet::ms_nTargetCount, 0);
}

TEST_F(TankFieldTest, ABulletPassingLowAndCloseThrowsTheTankUp)
{
    testing::internal::CaptureStdout(); // the bullet figure's report
    const Vector vWind(0.0f, 0.0f, 0.0f); // the bullets' drag reads the wind
    Tank &tank = pMain->m_pdbTank[0];
    tank.m_vPos = Vector(10.0f, 0.0f, 10.0f);
    // Registered by hand instead of with J, so this tank is the only one added here. The list is
    // static and outlives the case, hence the RemoveTarget at the end.
    Bullet::AddTarget(&tank);
    struct Case {
        float fHeight;
        bool bHit;
    } cases[] = {{1.0f, false}, {0.5f, true}};
    for (const Case &c : cases) {
        // Clears an earlier throw, so that 10 can only come from this bullet. The tank is never
        // ticked here and stays on the ground.
        tank.m_vVel = Vector();
        Bullet bullet;
        bullet.m_pvWind = &vWind;
        bullet.m_bFired = 1;
        bullet.m_vPos = Vector(11.5f, c.fHeight, 10.0f); // 1.5 m away
        bullet.m_vVel = Vector(0.0f, 0.0f, 0.0f);
        // With no speed and a step of a microsecond the bullet stays practically where it was put,
        // so only its height tells the two cases apart.
        bullet.Cycle(1e-6f);
        EXPECT_EQ(tank.m_vVel.y, c.bHit ? 10.0f : 0.0f) << c.fHeight;
    }
    // In the air the tank ignores the next bullet.
    tank.m_vPos.y = 0.5f;
    // A speed of 3 is neither rest nor the 10 of a throw, so an accepted hit would show. The
    // bullet is only 1 m away, nearer than the one that hit.
    tank.m_vVel = Vector(0.0f, 3.0f, 0.0f);
    Bullet bullet;
    bullet.m_pvWind = &vWind;
    bullet.m_bFired = 1;
    bullet.m_vPos = Vector(10.0f, 0.5f, 11.0f);
    bullet.Cycle(1e-6f);
    EXPECT_EQ(tank.m_vVel.y, 3.0f);
    Bullet::RemoveTarget(&tank);
    testing::internal::GetCapturedStdout();
}

} // namespace

#include "support/AircraftWorld.h"

namespace {

class TanksUnderFireTest : public AircraftWorld {
protected:
    // Writes the key buffer directly, with no Press or Release, and clears the key afterwards so
    // that it does not act in later ticks.
    void HoldForTankTicks(int nKey, int nFrames)
    {
        KeyboardBase::ms_cKeyBuffer[nKey] = 1;
        for (int i = 0; i < nFrames; i++)
            pMain->TankTick();
        KeyboardBase::ms_cKeyBuffer[nKey] = 0;
    }
};

TEST_F(TanksUnderFireTest, BulletsFiredWithLeftControlThrowUpTheTanksOnTheirLine)
{
    ResetPose(); // on the runway, nose along -x
    HoldForTankTicks(0x24, 12); // J: all ten on the field, each a target
    ASSERT_EQ(Bullet::ms_nTargetCount, 10);
    // Eight tanks stand on the line of fire, 2 m apart; two stand well to the side.
    for (int i = 0; i < 10; i++) {
        Tank &t = pMain->m_pdbTank[i];
        // The line runs from x = -6 to x = -20 in front of the nose; the other two stand at z = 38
        // and 39.
        t.m_vPos = i < 8 ? Vector(-6.0f - 2.0f * i, 0.0f, 0.0f) : Vector(-10.0f, 0.0f, 30.0f + i);
        t.m_vVel = Vector();
        t.m_vVelAng = Vector();
        t.m_mSys = Matrix33(1.0f);
    }
    testing::internal::CaptureStdout();
    KeyboardBase::ms_cKeyBuffer[0x1D] = 1; // left Control: one bullet this frame
    pAircraft->Tick(kDt);
    KeyboardBase::ms_cKeyBuffer[0x1D] = 0;
    // Time for the bullet to fly down the line. TankTick is not called meanwhile, so a thrown tank
    // keeps exactly 10 and an untouched one exactly 0, which the comparisons below rely on.
    for (int i = 0; i < 60; i++)
        pAircraft->Tick(kDt);
    testing::internal::GetCapturedStdout();

    bool bThrown[10] = {};
    int nThrown = 0;
    for (int i = 0; i < 8; i++) {
        bThrown[i] = pMain->m_pdbTank[i].m_vVel.y == 10.0f;
        nThrown += bThrown[i];
    }
    EXPECT_GE(nThrown, 1);
    for (int i = 8; i < 10; i++)
        EXPECT_EQ(pMain->m_pdbTank[i].m_vVel.y, 0.0f) << i;

    // Half a second later the thrown tanks are up in the air; the others still drive on the ground.
    RealTimeSync::dt = kDt;
    // From 10 m/s, half a second gives 5 - 1.2 = 3.8 m of height, well over the 2 m asked for.
    for (int i = 0; i < 30; i++)
        pMain->TankTick();
    for (int i = 0; i < 10; i++) {
        if (bThrown[i])
            EXPECT_GT(pMain->m_pdbTank[i].m_vPos.y, 2.0f) << i;
        else
            EXPECT_LT(pMain->m_pdbTank[i].m_vPos.y, 0.1f) << i;
    }
    HoldForTankTicks(0x25, 12); // K: none left, no target left behind
    EXPECT_EQ(Bullet::ms_nTargetCount, 0);
}

} // namespace
