#pragma once
// A light rigid body with weight and air drag, fired from the aircraft; it flies until it reaches
// the ground and hits every registered target it passes within 2 m of while lower than 1 m.

#include "physics/DynamicBody.h"

class Figure;
class VisualList;

class Bullet : public DynamicBody {
public:
    static constexpr int MAX_TARGETS = 20;

    Bullet();
    ~Bullet() override;

    void AddVisual(VisualList *pVisualList);
    void RemoveVisual();
    // The colour of the bullet's visual (15 in flight, 8 on the ground), when it has one.
    void SetColor(int nColor);
    void CalcForces() override;
    // One step, then the landing and the hit test.
    void Cycle(float fDt);

    static void AddTarget(DynamicBody *pTarget);
    static void RemoveTarget(DynamicBody *pTarget);
    // No target registered, as at program start.
    static void ResetRunState();

    int m_bFired;
    VisualList *m_pVisualList;
    int m_nVisualID;
    // The wind it flies in, given by the aircraft that carries it (the weather's m_vWind).
    const Vector *m_pvWind;

    // The figure every bullet shares: loaded by the first bullet made, freed with the last.
    static Figure *ms_pFig;
    static int ms_nBullets;
    static DynamicBody *ms_pdbTarget[MAX_TARGETS];
    static int ms_nTargetCount;
};
