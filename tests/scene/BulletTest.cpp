/*
 * Fires a trainer's bullet by hand and checks its flight, its landing and its hits on registered
 * targets. The target list is static and shared by all bullets, so the fixture registers its
 * target after the world is set up and removes it before the world goes.
 */
#include "support/AircraftWorld.h"
#include "scene/Bullet.h"

namespace {

class Target : public DynamicBody {
public:
    Target() : DynamicBody(0) {}
    void CalcForces() override {}
    void YouHaveBeenHit() override { ++nHits; }
    int nHits = 0;
};

class BulletTest : public AircraftWorld {
protected:
    void SetUp() override
    {
        AircraftWorld::SetUp();
        Bullet::AddTarget(&target);
    }
    void TearDown() override
    {
        Bullet::RemoveTarget(&target);
        AircraftWorld::TearDown();
    }
    // Places a bullet in flight by setting its state directly, without going through the
    // aircraft's firing.
    Bullet &Shot(const Vector &vPos, const Vector &vVel)
    {
        Bullet &b = pAircraft->m_pdbBullet[0];
        b.m_bFired = 1;
        b.m_vPos = vPos;
        b.m_vVel = vVel;
        return b;
    }
    Target target;
};

TEST_F(BulletTest, HitsATargetPassedCloseWhileLow)
{
    // The horizontal distance stays at 1.5 m and just the height changes: a pass at 0.5 m hits,
    // one at 1.0 m already misses.
    struct Case {
        float height;
        int hits;
    } cases[] = {{0.5f, 1}, {1.0f, 0}, {1.5f, 0}};
    for (const Case &c : cases) {
        target.nHits = 0;
        // 1.5 m away horizontally, moving along it so that the step keeps it in place.
        Bullet &b = Shot(Vector(1.5f, c.height, 0.0f), Vector(0.0f, 9.8f * kDt, 0.0f));
        b.Cycle(kDt);
        EXPECT_EQ(target.nHits, c.hits) << c.height;
    }
}

TEST_F(BulletTest, LandingStopsTheBulletGreyAndStillHitsNearby)
{
    target.nHits = 0;
    Bullet &b = Shot(Vector(1.0f, 0.01f, 0.0f), Vector(0.0f, -5.0f, 0.0f));
    b.Cycle(kDt);
    EXPECT_EQ(b.m_vPos.y, 0.0f);
    EXPECT_EQ(b.m_bFired, 0);
    EXPECT_EQ(MainList().m_pVisual[b.m_nVisualID].m_nColor, 8);
    EXPECT_EQ(target.nHits, 1);
    // No longer cycled by the aircraft.
    const Vector vLanded = b.m_vPos;
    pAircraft->DoBulletCycle(kDt);
    EXPECT_TRUE(b.m_vPos == vLanded);
}

TEST_F(BulletTest, DragGrowsWithTheSquareOfTheAirSpeed)
{
    Bullet &b = Shot(Vector(0.0f, 50.0f, 0.0f), Vector(0.0f, 0.0f, 0.0f));
    b.CalcForces();
    EXPECT_TRUE(b.m_pvfF[1].m_vDir == Vector(0.0f, 0.0f, 0.0f));
    // Drag points against the motion: 100 squared times 7.2275e-05 gives 0.72275 N towards +x.
    b.m_vVel = Vector(-100.0f, 0.0f, 0.0f);
    b.CalcForces();
    EXPECT_NEAR(b.m_pvfF[1].m_vDir.x, 10000.0f * 7.2275e-05f, 1e-5);
    EXPECT_TRUE(b.m_pvfF[0].m_vDir == Vector(0.0f, -0.196f, 0.0f));
    pMain->m_pWeather->m_vWind = Vector(-100.0f, 0.0f, 0.0f); // moving with the air
    b.CalcForces();
    EXPECT_TRUE(b.m_pvfF[1].m_vDir == Vector(0.0f, 0.0f, 0.0f));
}

TEST_F(BulletTest, TargetsAreRemovedInPlace)
{
    Target a, c;
    const int nBefore = Bullet::ms_nTargetCount;
    Bullet::AddTarget(&a);
    Bullet::AddTarget(&c);
    Bullet::RemoveTarget(&a);
    EXPECT_EQ(Bullet::ms_nTargetCount, nBefore + 1);
    // The list stays without gaps: c moves into the slot that a leaves.
    EXPECT_EQ(Bullet::ms_pdbTarget[nBefore], &c);
    Bullet::RemoveTarget(&a); // not registered: ignored
    EXPECT_EQ(Bullet::ms_nTargetCount, nBefore + 1);
    Bullet::RemoveTarget(&c);
    EXPECT_EQ(Bullet::ms_nTargetCount, nBefore);
}

} // namespace
