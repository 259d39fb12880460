/*
 * Checks how a ParticleSystem places its particles round a moving frame of reference. Init makes
 * the particles, AddVisual puts them in the main list, and each Update draws one new place from
 * the shared random generator for the particle whose turn it is. The turn is kept in the static
 * snNextParticle, which outlives a system, so tests that follow it set it to 0 after Init.
 */
#include "scene/ParticleSystem.h"

#include "math/Random.h"
#include "support/SceneWorld.h"

#include <cmath>
#include <vector>

namespace {

class ParticleSystemTest : public SceneWorld {};

TEST_F(ParticleSystemTest, AddsEveryParticleWithTheSharedFigure)
{
    ParticleSystem system;
    ASSERT_TRUE(system.Init(20));
    ASSERT_NE(Particle::sm_pFig, nullptr);
    EXPECT_GT(Particle::sm_pFig->m_nLine, 0);
    ASSERT_TRUE(system.AddVisual());
    EXPECT_EQ(CountVisuals(Particle::sm_pFig), 20);
    // Each visual shows its own particle, unturned and in the figure's own colours.
    for (int i = 0; i < 20; i++) {
        const Visual &v = MainList().m_pVisual[i];
        // Addresses are compared, not values: the visual points at the particle's own position, so
        // an Update shows without adding the visual again.
        EXPECT_EQ(v.m_pvPos, &system.m_pParticle[i].m_vPos);
        EXPECT_EQ(v.m_pmSys, &g_mMatrix33I);
        EXPECT_EQ(v.m_nColor, -1);
    }
}

TEST_F(ParticleSystemTest, EachUpdateMovesExactlyOneParticleInTurnIntoTheBoxAhead)
{
    struct Case {
        Matrix33 mSys;
        Vector vPos;
    } cases[] = {
        {Matrix33(1.0f), Vector(0.0f, 0.0f, 0.0f)},
        // Turned 90 degrees about y and placed away from the origin.
        {Matrix33(Vector(0, 0, -1), Vector(0, 1, 0), Vector(1, 0, 0)), Vector(100.0f, 20.0f, -30.0f)},
        // Banked and pitched: rows of a general rotation.
        {Matrix33(Vector(0.8f, 0.6f, 0.0f), Vector(-0.48f, 0.64f, 0.6f), Vector(0.36f, -0.48f, 0.8f)),
         Vector(-5.0f, 3.0f, 7.0f)},
    };
    const int N = 7;
    ParticleSystem system;
    system.Init(N);
    ParticleSystem::snNextParticle = 0;
    int nExpected = 0;
    for (Case &c : cases) {
        // 2 * N + 3 = 17 updates go round twice and stop part way, so the second frame begins at
        // particle 3 (17 % 7) and shows that a change of frame does not restart the turn.
        for (int step = 0; step < 2 * N + 3; step++) {
            std::vector<Vector> before;
            for (int i = 0; i < N; i++)
                before.push_back(system.m_pParticle[i].m_vPos);
            system.Update(c.mSys, c.vPos);
            for (int i = 0; i < N; i++) {
                bool bMoved = !(system.m_pParticle[i].m_vPos == before[i]);
                EXPECT_EQ(bMoved, i == nExpected) << "step " << step << " particle " << i;
            }
            // The dot products with the rows turn the world offset back into the frame's own axes.
            // In the second case v3 is (1, 0, 0), so a depth of -8 to -4 means a world x of 92 to
            // 96. The 1e-4 allows for rounding in the rotation.
            Vector d = system.m_pParticle[nExpected].m_vPos - c.vPos;
            EXPECT_GE(d | c.mSys.v1, -2.0f - 1e-4f);
            EXPECT_LE(d | c.mSys.v1, 2.0f + 1e-4f);
            EXPECT_GE(d | c.mSys.v2, -2.0f - 1e-4f);
            EXPECT_LE(d | c.mSys.v2, 2.0f + 1e-4f);
            EXPECT_GE(d | c.mSys.v3, -8.0f - 1e-4f);
            EXPECT_LE(d | c.mSys.v3, -4.0f + 1e-4f);
            nExpected = (nExpected + 1) % N;
        }
    }
}

TEST_F(ParticleSystemTest, DrawsTheDepthFirstThenUpThenRight)
{
    ParticleSystem system;
    system.Init(3);
    ParticleSystem::snNextParticle = 0;
    Matrix33 mSys(1.0f);
    Vector vPos(1.0f, 2.0f, 3.0f);
    for (int nSeed : {7, 1234, 4321}) {
        rnd::srand(nSeed);
        // Declarators in one declaration are evaluated left to right, which fixes the order of the
        // draws; as arguments of one Vector call their order would be unspecified. A depth draw of
        // 0 gives -800, or -8 m.
        int d3 = rnd::random(401) - 800, d2 = rnd::random(401) - 200, d1 = rnd::random(401) - 200;
        rnd::srand(nSeed);
        // Read before Update, which moves the turn on.
        int n = ParticleSystem::snNextParticle;
        system.Update(mSys, vPos);
        Vector vExpected = vPos + Vector(d1 / 100.0f, d2 / 100.0f, d3 / 100.0f);
        EXPECT_TRUE(system.m_pParticle[n].m_vPos.ApproxEqual(vExpected)) << nSeed;
    }
}

TEST_F(ParticleSystemTest, PlacesSpreadOverTheWholeBoxInCentimetres)
{
    ParticleSystem system;
    system.Init(1);
    Matrix33 mSys(1.0f);
    Vector vPos;
    float fMin[3] = {100, 100, 100}, fMax[3] = {-100, -100, -100};
    for (int i = 0; i < 3000; i++) {
        system.Update(mSys, vPos);
        const Vector &p = system.m_pParticle[0].m_vPos;
        float c[3] = {p.x, p.y, p.z};
        for (int k = 0; k < 3; k++) {
            fMin[k] = std::min(fMin[k], c[k]);
            fMax[k] = std::max(fMax[k], c[k]);
            // Whole centimetres: the draws are divided by 100 as reals.
            EXPECT_NEAR(c[k] * 100.0f, std::round(c[k] * 100.0f), 1e-2f);
        }
    }
    // The limits leave ten of the 401 steps at each end, so 3000 draws practically cannot miss
    // them.
    EXPECT_LT(fMin[0], -1.9f);
    EXPECT_GT(fMax[0], 1.9f);
    EXPECT_LT(fMin[2], -7.9f);
    EXPECT_GT(fMax[2], -4.1f);
}

} // namespace
