#pragma once
// The scenery: two crossing runways at the origin, a ring of hills on the horizon and a forest of
// up to 144 trees in twelve clumps, laid out the same at every start. T changes the density.

#include "math/Matrix33.h"
#include "math/Vector.h"
#include "scene/SceneBase.h"

class Figure;

class SceneForest : public SceneBase {
public:
    enum { CLUMPS = 12, TREES_PER_CLUMP = 12 };

    SceneForest();
    ~SceneForest() override;
    SceneForest(const SceneForest &) = delete;
    SceneForest &operator=(const SceneForest &) = delete;

    unsigned char Init() override;
    void Tick() override;
    void AddVisual() override;
    void Close() override;

    unsigned char InitTrees();
    unsigned char InitHorizon();
    unsigned char InitRunway();
    void CalcTreePositions();
    void RemoveAllTrees();
    // Level 3 shows 16 trees, 2 shows 36, 1 all 144, 0 none.
    void UpdateTreeVisual(int nLevel);

    Figure *m_pfigHorizon;
    Figure *m_pfigRunway;
    Matrix33 sm_mSysI;    // identity: the first runway, the horizon and every tree
    Vector sm_v0;         // the origin: where both runways and the horizon stand
    Matrix33 sm_mRunway2; // the second runway, turned about the vertical axis
    Vector m_vTreePos[CLUMPS][TREES_PER_CLUMP];
    int m_nVisualID[CLUMPS][TREES_PER_CLUMP]; // main-list id of each tree shown, -1 for none
    Figure *m_pfigTree;
    int m_nTreesOn; // density level 0 to 3
};
