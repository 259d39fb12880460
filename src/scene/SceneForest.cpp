/*
 * Loads the scenery figures, lays out the trees and enters everything in the main visual list.
 * Init runs in a fixed order: figures, tree positions and the runway matrix must be ready before
 * AddVisual hands their addresses to the list. From then on Tick changes only the trees shown,
 * through UpdateTreeVisual, which uses the ids kept in m_nVisualID to clear the old set.
 */
#include "scene/SceneForest.h"

#include "core/Assert.h"
#include "sim/Main.h"
#include "graphics/Figure.h"
#include "graphics/VisualList.h"
#include "input/Input.h"
#include "input/KeyCodes.h"
#include "input/KeyboardBase.h"
#include "math/Random.h"

#include <new>

static const char strAssertFile[] = __FILE__;

namespace {


// The nothrow new returns null on failure, which the test below needs. nLine is the caller's line,
// so the message tells which figure failed.
Figure *NewFigure(int nLine)
{
    Figure *pFig = new (std::nothrow) Figure;
    if (pFig == nullptr)
        AbortMessage(strAssertFile, nLine, "MEMORY ALLOCATION ERROR");
    return pFig;
}

// +1 or -1, one draw.
int Sign() { return rnd::random(2) != 0 ? 1 : -1; }

} // namespace

SceneForest::SceneForest()
    : m_pfigHorizon(nullptr), m_pfigRunway(nullptr), sm_mSysI(1.0f), sm_v0(), sm_mRunway2(1.0f), m_pfigTree(nullptr),
      m_nTreesOn(0)
{
    for (int i = 0; i < CLUMPS; i++)
        for (int j = 0; j < TREES_PER_CLUMP; j++) {
            m_vTreePos[i][j] = Vector();
            m_nVisualID[i][j] = -1;
        }
}

SceneForest::~SceneForest()
{
    // Close leaves the tree pointer null, and deleting null does nothing, so that figure is freed
    // once.
    delete m_pfigHorizon;
    delete m_pfigRunway;
    delete m_pfigTree;
    m_pfigHorizon = m_pfigRunway = m_pfigTree = nullptr;
}

unsigned char SceneForest::Init()
{
    InitTrees();
    InitHorizon();
    InitRunway();
    AddVisual();
    return 1;
}

unsigned char SceneForest::InitTrees()
{
    // A figure still held here would be lost by the assignment below; Close sets the pointer back
    // to null.
    AssertFile(m_pfigTree == nullptr, strAssertFile, __LINE__);
    m_pfigTree = NewFigure(__LINE__);
    m_pfigTree->OpenFile("Fig\\Tree.fig");
    for (int i = 0; i < CLUMPS; i++)
        for (int j = 0; j < TREES_PER_CLUMP; j++)
            m_nVisualID[i][j] = -1;
    CalcTreePositions();
    // The level is only recorded here; the trees appear when Init reaches AddVisual.
    m_nTreesOn = 3;
    return 1;
}

unsigned char SceneForest::InitHorizon()
{
    m_pfigHorizon = NewFigure(__LINE__);
    m_pfigHorizon->OpenFile("Fig\\Horizon.fig");
    return 1;
}

unsigned char SceneForest::InitRunway()
{
    m_pfigRunway = NewFigure(__LINE__);
    m_pfigRunway->OpenFile("Fig\\Runway.fig");
    // About 60 degrees about the vertical axis.
    sm_mRunway2.AssignRotationMatrix(Vector(0.0f, 1.0466666f, 0.0f));
    return 1;
}

void SceneForest::AddVisual()
{
    Vector vScale(1.0f, 1.0f, 1.0f);
    VisualList &list = g_pMain->m_pVisualList[MAIN_VISUAL_LIST_ID];
    list.AddVisual(m_pfigRunway, vScale, &sm_v0, &sm_mSysI, -1);
    list.AddVisual(m_pfigRunway, vScale, &sm_v0, &sm_mRunway2, -1);
    list.AddVisual(m_pfigHorizon, vScale, &sm_v0, &sm_mSysI, -1);
    UpdateTreeVisual(m_nTreesOn);
}

void SceneForest::Close()
{
    delete m_pfigTree;
    m_pfigTree = nullptr;
}

void SceneForest::CalcTreePositions()
{
    rnd::srand(1234);
    // Twelve clumps around centres within 441 m of the origin on each axis; each random factor is
    // drawn in the order written, so the layout is the same at every start.
    for (int i = 0; i < CLUMPS; i++) {
        // The product of two draws reaches 49 * 9 = 441 and favours small values: a = 20, b = 5
        // and a sign of -1 give -100.
        int a = rnd::random(50);
        int b = rnd::random(10);
        float z0 = (float)(a * b * Sign());
        a = rnd::random(50);
        b = rnd::random(10);
        float x0 = (float)(a * b * Sign());
        for (int j = 0; j < TREES_PER_CLUMP; j++) {
            // r runs from 0.5 to 1.499 and is squared, so a tree stands up to about 112 m from its
            // centre on each axis: r = 1.2 and a draw of 80 give 30 * 1.44 = 43.2 m.
            float r = rnd::random(1000) / 1000.0f + 0.5f;
            float x = (rnd::random(100) - 50) * r * r + x0;
            float z = (rnd::random(100) - 50) * r * r + z0;
            m_vTreePos[i][j] = Vector(x, 0.0f, z);
        }
    }
    // Keep the field clear: a tree closer than 40 m goes to a new place, which is not tested again.
    for (int i = 0; i < CLUMPS; i++)
        for (int j = 0; j < TREES_PER_CLUMP; j++)
            if (m_vTreePos[i][j].Magnitude() < 40.0f) {
                float z = (float)(rnd::random(500) - 250);
                float x = (float)(rnd::random(500) - 250);
                m_vTreePos[i][j] = Vector(x, 0.0f, z);
            }
    // Four trees around the origin.
    m_vTreePos[0][0] = Vector(10.0f, 0.0f, 10.0f);
    // These four stand 14.1 m from the origin, so they must be written after the 40 m test, which
    // would move them. As the first trees of clump 0 they show at every level but 0.
    m_vTreePos[0][1] = Vector(-10.0f, 0.0f, 10.0f);
    m_vTreePos[0][2] = Vector(-10.0f, 0.0f, -10.0f);
    m_vTreePos[0][3] = Vector(10.0f, 0.0f, -10.0f);
}

void SceneForest::RemoveAllTrees()
{
    VisualList &list = g_pMain->m_pVisualList[MAIN_VISUAL_LIST_ID];
    for (int i = 0; i < CLUMPS; i++)
        for (int j = 0; j < TREES_PER_CLUMP; j++)
            if (m_nVisualID[i][j] != -1) {
                list.RemoveVisual(m_nVisualID[i][j]);
                m_nVisualID[i][j] = -1;
            }
}

void SceneForest::UpdateTreeVisual(int nLevel)
{
    // The old entries go first, because the loop below overwrites the ids needed to remove them.
    RemoveAllTrees();
    if (nLevel == 0)
        return;
    // The first k trees of the first k clumps.
    int k = CLUMPS / nLevel;
    Vector vScale(1.0f, 1.0f, 1.0f);
    VisualList &list = g_pMain->m_pVisualList[MAIN_VISUAL_LIST_ID];
    for (int j = 0; j < k; j++)
        for (int i = 0; i < k; i++)
            m_nVisualID[i][j] = list.AddVisual(m_pfigTree, vScale, &m_vTreePos[i][j], &sm_mSysI, -1);
}

void SceneForest::Tick()
{
    KeyboardBase *pKeyboard = g_pMain->m_pInput->m_pKeyboard;
    if (pKeyboard->IsKeyDown(kKeyT)) {
        m_nTreesOn = (m_nTreesOn - 1) & 3; // 3 -> 2 -> 1 -> 0 -> 3
        UpdateTreeVisual(m_nTreesOn);
        // The simulation stands still until T is released, so one press changes the level once.
        pKeyboard->IsKeyDownWait(kKeyT);
    }
}
