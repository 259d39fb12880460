/*
 * Checks the scenery that SceneForest puts in the main list: two runways, the horizon and a forest
 * of 12 clumps of 12 trees. Init lays out the trees from a fixed seed and shows the first level;
 * Tick then steps the level when T is pressed, and UpdateTreeVisual adds or removes the visuals to
 * suit. The tests follow this through the list, through m_vTreePos for the places and through
 * m_nVisualID, which links a tree to its visual.
 */
#include "scene/SceneForest.h"

#include "input/KeyCodes.h"
#include "math/Random.h"
#include "support/SceneWorld.h"

#include <cmath>
#include <cstring>

namespace {


class SceneForestTest : public SceneWorld {
protected:
    void SetUp() override
    {
        SceneWorld::SetUp();
        testing::internal::CaptureStdout();
        ASSERT_TRUE(scene.Init());
        testing::internal::GetCapturedStdout();
    }
    int Trees() { return CountVisuals(scene.m_pfigTree); }
    bool Shown(const Vector &vPos)
    {
        for (int i = 0; i < MainList().m_nMaxVisual; i++) {
            const Visual &v = MainList().m_pVisual[i];
            // The figure is compared by address but the place by value, so any tree standing there
            // counts.
            if (v.m_pFig == scene.m_pfigTree && *v.m_pvPos == vPos)
                return true;
        }
        return false;
    }
    void PressT()
    {
        Press(kKeyT);
        // The release is armed before Tick because Tick waits for the key to come up; without it
        // nothing here would end that wait.
        ReleaseAfterPumps::Arm(backend, kKeyT, 20);
        scene.Tick();
        EXPECT_EQ(KeyboardBase::ms_cKeyBuffer[kKeyT], 0) << "Tick waits for the release";
    }
    SceneForest scene;
};

TEST_F(SceneForestTest, ShowsTwoRunwaysTheHorizonAndSixteenTrees)
{
    EXPECT_EQ(CountVisuals(scene.m_pfigRunway), 2);
    EXPECT_EQ(CountVisuals(scene.m_pfigHorizon), 1);
    EXPECT_EQ(scene.m_nTreesOn, 3);
    EXPECT_EQ(Trees(), 16);
    for (Vector v : {Vector(10, 0, 10), Vector(-10, 0, 10), Vector(-10, 0, -10), Vector(10, 0, -10)})
        EXPECT_TRUE(Shown(v)) << v.x << "," << v.z;
    // The runways and the horizon come first, in this order.
    EXPECT_EQ(MainList().m_pVisual[0].m_pFig, scene.m_pfigRunway);
    EXPECT_EQ(MainList().m_pVisual[0].m_pmSys, &scene.sm_mSysI);
    EXPECT_EQ(MainList().m_pVisual[1].m_pmSys, &scene.sm_mRunway2);
    EXPECT_EQ(MainList().m_pVisual[2].m_pFig, scene.m_pfigHorizon);
}

TEST_F(SceneForestTest, SecondRunwayIsTurnedAboutTheVerticalAxis)
{
    const Matrix33 &m = scene.sm_mRunway2;
    EXPECT_NEAR(m.v2.y, 1.0f, 1e-6f);
    EXPECT_NEAR(m.v1.y, 0.0f, 1e-6f);
    EXPECT_NEAR(m.v1.x, std::cos(1.0466666f), 1e-6f);
    // Only the size of v1.z is checked, so either sense of rotation about y passes.
    EXPECT_NEAR(std::fabs(m.v1.z), std::sin(1.0466666f), 1e-6f);
}

TEST_F(SceneForestTest, EveryStartGivesTheSameForest)
{
    SceneForest other;
    // The generator is deliberately left in another state: CalcTreePositions must seed it itself
    // to give the same bytes.
    rnd::srand(999); // whatever was drawn before
    rnd::random(100);
    other.CalcTreePositions();
    EXPECT_EQ(std::memcmp(other.m_vTreePos, scene.m_vTreePos, sizeof scene.m_vTreePos), 0);
    // ... and the forest is not all in one place.
    float fMinX = 1e9f, fMaxX = -1e9f;
    for (auto &clump : scene.m_vTreePos)
        for (const Vector &v : clump) {
            EXPECT_EQ(v.y, 0.0f);
            fMinX = std::min(fMinX, v.x);
            fMaxX = std::max(fMaxX, v.x);
        }
    EXPECT_GT(fMaxX - fMinX, 200.0f);
}

TEST_F(SceneForestTest, TreesFollowTheDrawsOfSeed1234InTheirOrder)
{
    // The layout as the draws give it: each clump centre z first, each tree r, x, z, each
    // product's factors in the order written, then the moves z first.
    rnd::srand(1234);
    auto sign = [] { return rnd::random(2) != 0 ? 1.0f : -1.0f; };
    Vector vTree[12][12];
    for (auto &clump : vTree) {
        float fZ0 = rnd::random(50);
        // One draw a statement keeps the order fixed; in a single product the compiler could make
        // the draws in any order. The centre lies at most 49 * 9 = 441 m out on each axis.
        fZ0 *= rnd::random(10);
        fZ0 *= sign();
        float fX0 = rnd::random(50);
        fX0 *= rnd::random(10);
        fX0 *= sign();
        for (Vector &v : clump) {
            // r runs from 0.5 to 1.499, so r * r spreads a clump by a factor of 0.25 to about
            // 2.25.
            float r = rnd::random(1000) / 1000.0f + 0.5f;
            v.x = (rnd::random(100) - 50) * (r * r) + fX0;
            v.z = (rnd::random(100) - 50) * (r * r) + fZ0;
        }
    }
    // The moves need a second pass, since their draws come after those of all 144 trees; moving a
    // tree inside the first loop would shift every later draw. A moved tree is not tested again
    // and may land within 40 m.
    int nMoved = 0;
    for (auto &clump : vTree)
        for (Vector &v : clump)
            if (std::sqrt(v.x * v.x + v.z * v.z) < 40.0f) {
                v.z = rnd::random(500) - 250.0f;
                v.x = rnd::random(500) - 250.0f;
                nMoved++;
            }
    EXPECT_GT(nMoved, 0) << "the moves are part of the check";
    for (int i = 0; i < 12; i++)
        for (int j = i == 0 ? 4 : 0; j < 12; j++) {
            const Vector &v = scene.m_vTreePos[i][j];
            EXPECT_NEAR(v.x, vTree[i][j].x, 1e-3f) << i << "," << j;
            EXPECT_EQ(v.y, 0.0f);
            EXPECT_NEAR(v.z, vTree[i][j].z, 1e-3f) << i << "," << j;
        }
}

TEST_F(SceneForestTest, NoTreeLeftUnmovedWithin40MetresOfTheField)
{
    for (int i = 0; i < SceneForest::CLUMPS; i++)
        for (int j = 0; j < SceneForest::TREES_PER_CLUMP; j++) {
            if (i == 0 && j < 4)
                continue; // the four trees put round the origin
            const Vector &v = scene.m_vTreePos[i][j];
            // A tree from a clump stands at a fraction of a metre; a moved one at whole metres in
            // -250 .. 249, wherever that is.
            bool bWhole = v.x == std::floor(v.x) && v.z == std::floor(v.z) && v.x >= -250 && v.x <= 249 &&
                          v.z >= -250 && v.z <= 249;
            if (v.Magnitude() < 40.0f) {
                EXPECT_TRUE(bWhole) << "tree " << i << "," << j << " at " << v.x << "," << v.z;
            }
        }
}

TEST_F(SceneForestTest, TSteps16To36To144ToNoneAndBack)
{
    const int expected[] = {36, 144, 0, 16, 36};
    // The level counts down from 3 and wraps from 0 back to 3; the fifth press shows that the
    // cycle goes on after the wrap.
    const int levels[] = {2, 1, 0, 3, 2};
    for (int k = 0; k < 5; k++) {
        PressT();
        EXPECT_EQ(scene.m_nTreesOn, levels[k]);
        EXPECT_EQ(Trees(), expected[k]) << "press " << k + 1;
    }
    // Nothing else was taken away or added twice.
    EXPECT_EQ(CountVisuals(scene.m_pfigRunway), 2);
    EXPECT_EQ(CountVisuals(scene.m_pfigHorizon), 1);
}

TEST_F(SceneForestTest, WithoutTTickChangesNothing)
{
    scene.Tick();
    scene.Tick();
    EXPECT_EQ(Trees(), 16);
    // No pumps means that Tick never entered its wait for a key release.
    EXPECT_EQ(backend.pumps, 0);
}

TEST_F(SceneForestTest, LevelsShowTheFirstTreesOfTheFirstClumps)
{
    struct Case {
        int nLevel, k;
    } cases[] = {{3, 4}, {2, 6}, {1, 12}, {0, 0}};
    for (const Case &c : cases) {
        scene.UpdateTreeVisual(c.nLevel);
        for (int i = 0; i < 12; i++)
            for (int j = 0; j < 12; j++) {
                bool bShown = i < c.k && j < c.k;
                // An ID of -1 marks a tree that is not shown; any other is its index in the main
                // list, and must still lead to that tree after the level has changed.
                EXPECT_EQ(scene.m_nVisualID[i][j] != -1, bShown) << c.nLevel << ": " << i << "," << j;
                if (bShown) {
                    EXPECT_EQ(MainList().m_pVisual[scene.m_nVisualID[i][j]].m_pvPos, &scene.m_vTreePos[i][j]);
                }
            }
    }
}

} // namespace
