/*
 * Flies light bodies under weight and air drag and tests them near the ground against a shared
 * list of targets. Each Cycle sets the forces, moves the bullet, then handles landing and hits, so
 * m_pvWind must be set before the first one. The figure and the target list are static: the count
 * of live bullets decides when the figure is freed, while targets are unowned pointers that must
 * be removed before they die.
 */
#include "scene/Bullet.h"

#include "core/Assert.h"
#include "graphics/Figure.h"
#include "graphics/VisualList.h"

#include <algorithm>
#include <iterator>
#include <new>

static const char strAssertFile[] = __FILE__;

Figure *Bullet::ms_pFig = nullptr;
int Bullet::ms_nBullets = 0;
DynamicBody *Bullet::ms_pdbTarget[MAX_TARGETS];
int Bullet::ms_nTargetCount = 0;

void Bullet::ResetRunState()
{
    std::fill(std::begin(ms_pdbTarget), std::end(ms_pdbTarget), nullptr);
    ms_nTargetCount = 0;
}

Bullet::Bullet() : DynamicBody(2), m_bFired(0), m_pVisualList(nullptr), m_nVisualID(-1), m_pvWind(nullptr)
{
    if (ms_pFig == nullptr) {
        ms_pFig = new (std::nothrow) Figure;
        if (ms_pFig == nullptr)
            AbortMessage(strAssertFile, __LINE__, "MEMORY ALLOCATION ERROR");
        ms_pFig->OpenFile("Fig\\Bullet.fig");
        ms_pFig->m_fScale = 0.1f;
    }
    m_fMass = 0.02f;
    m_vI = Vector(1.0f, 1.0f, 1.0f);
    m_vPos = Vector(0.0f, 0.0f, 0.0f);
    m_mSys = Matrix33(1.0f);
    m_fig = ms_pFig;
    m_pvfF[0].m_vPos = Vector(0.0f, 0.0f, 0.0f);
    // The weight is set once here, from the mass given above; CalcForces rewrites only the drag in
    // slot 1.
    m_pvfF[0].m_vDir = Vector(0.0f, -m_fMass * 9.8f, 0.0f);
    m_pvfF[1].m_vPos = Vector(0.0f, 0.0f, 1.0f);
    m_pvfF[1].m_vDir = Vector(0.0f, 0.0f, 0.0f);
    ++ms_nBullets;
}

Bullet::~Bullet()
{
    // Bullets of another aircraft (one read while this one flies) may still show it.
    if (--ms_nBullets == 0 && ms_pFig != nullptr) {
        delete ms_pFig;
        ms_pFig = nullptr;
    }
}

void Bullet::AddVisual(VisualList *pVisualList)
{
    AssertFile(pVisualList, strAssertFile, __LINE__);
    m_pVisualList = pVisualList;
    Vector vScale(1.0f, 1.0f, 1.0f);
    m_nVisualID = pVisualList->AddVisual(ms_pFig, vScale, &m_vPos, &m_mSys, -1);
}

void Bullet::RemoveVisual()
{
    if (m_pVisualList == nullptr)
        return;
    m_pVisualList->RemoveVisual(m_nVisualID);
    m_nVisualID = -1;
}

void Bullet::SetColor(int nColor)
{
    if (m_pVisualList != nullptr && m_nVisualID >= 0)
        m_pVisualList->m_pVisual[m_nVisualID].SetColor(nColor);
}

void Bullet::CalcForces()
{
    AssertFile(m_pvWind, strAssertFile, __LINE__);
    const Vector vVel = m_vVel - *m_pvWind;
    Vector vVelNorm = vVel;
    vVelNorm.Normalize(nullptr);
    const float fAirVel2 = vVel.SquareMagnitude();
    // Drag grows with the square of the speed through the air: at 100 m/s it is 10000 *
    // 7.2275e-05, about 0.72 N, against a weight of 0.196 N.
    const float fDrag = fAirVel2 * 7.2275e-05f;
    m_pvfF[1].m_vDir = -vVelNorm * fDrag;
}

void Bullet::Cycle(float fDt)
{
    CalcForces();
    ExertForces(fDt);
    if (m_vPos.y > 1.0f)
        return;
    // The height is clamped before the hit test, so a step that ends at y = -3 is measured from y
    // = 0.
    if (m_vPos.y <= 0.0f) {
        m_vPos.y = 0.0f;
        m_bFired = 0;
        SetColor(8);
    }
    if (m_vPos.y < 1.0f)
        for (int i = 0; i < ms_nTargetCount; ++i)
            if ((m_vPos - ms_pdbTarget[i]->m_vPos).SquareMagnitude() < 4.0f)
                ms_pdbTarget[i]->YouHaveBeenHit();
}

void Bullet::AddTarget(DynamicBody *pTarget)
{
    AssertFile(ms_nTargetCount < MAX_TARGETS, strAssertFile, __LINE__);
    ms_pdbTarget[ms_nTargetCount++] = pTarget;
}

void Bullet::RemoveTarget(DynamicBody *pTarget)
{
    for (int i = 0; i < ms_nTargetCount; ++i)
        if (ms_pdbTarget[i] == pTarget) {
            // Closing the gap keeps the live entries contiguous from index 0, as the hit loop
            // needs; an unknown target changes nothing.
            for (int j = i; j + 1 < ms_nTargetCount; ++j)
                ms_pdbTarget[j] = ms_pdbTarget[j + 1];
            --ms_nTargetCount;
            return;
        }
}
