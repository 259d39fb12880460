// The aircraft on the screen and its gun: the figure and the wheels in both visual lists, the
// shadow, the moving control surfaces, the force arrows, the bullets, and the attitude angles of
// the artificial horizon.

#include "math/PortableMath.h"
#include "core/Assert.h"
#include "graphics/Figure.h"
#include "graphics/VisualList.h"
#include "physics/Aircraft.h"
#include "scene/Bullet.h"

#include <cmath>

static const char strAssertFile[] = __FILE__;

int Aircraft::m_nVisualForceID[NUMBER_OF_FORCES];
const int Aircraft::m_nVisualForceColor[NUMBER_OF_FORCES] = {
    12,                                 // gravity
    10,                                 // thrust
    10, 12, 10, 12, 10, 12, 10, 12, 10, 12, // lift and drag of the five wings
    12,                                 // fuselage drag
    3,  3,  3,                          // wheels
    4,  4,  4,  4,  4,                  // crash points
};
int Aircraft::nNext = 0;

void Aircraft::ResetRunState()
{
    nNext = 0;
    bUndercarriageType = false;
    m_nThirdlWheelMainVisualID = m_nThirdlWheelCloseUpVisualID = -1;
}

namespace {

// acos with the readings the horizon expects outside the range.
float AttitudeAcos(float c)
{
    if (c > 1.0f)
        return 0.0f;
    if (c < -1.0f)
        return 6.28318f;
    return portable::Acos(c);
}

} // namespace

bool Aircraft::AddVisual()
{
    AssertFile(m_pVisualList, strAssertFile, __LINE__);
    VisualList &main = m_pVisualList[MAIN_VISUAL_LIST_ID];
    VisualList &closeUp = m_pVisualList[CLOSEUP_VISUAL_LIST_ID];
    Vector vOne(1.0f, 1.0f, 1.0f);
    Vector vThird(0.3f, 0.3f, 0.3f);

    main.AddVisual(m_figShadow, vOne, &m_vPosShadow, &m_mSysShadow, -1);
    main.AddVisual(m_figWheel, vOne, &m_vWPos[0], &m_mWSys[0], -1);
    main.AddVisual(m_figWheel, vOne, &m_vWPos[1], &m_mWSys[1], -1);
    m_nThirdlWheelMainVisualID = main.AddVisual(m_figWheel, vThird, &m_vWPos[2], &m_mWSys[2], -1);
    main.AddVisual(m_fig, vOne, &m_vPos, &m_mSys, -1);

    closeUp.AddVisual(m_figWheel, vOne, &m_vWPos[0], &m_mWSys[0], -1);
    closeUp.AddVisual(m_figWheel, vOne, &m_vWPos[1], &m_mWSys[1], -1);
    m_nThirdlWheelCloseUpVisualID = closeUp.AddVisual(m_figWheel, vThird, &m_vWPos[2], &m_mWSys[2], -1);
    closeUp.AddVisual(m_fig, vOne, &m_vPos, &m_mSys, -1);

    AddBulletVisual(&main);
    return true;
}

void Aircraft::ModifyFigure()
{
    if (m_bMovingControlSurfaces) {
        const float F = m_fAngleFlaps, A = m_fAngleAileron, E = m_fAngleElevator, R = m_fAngleRudder;
        const float fSinL = portable::Sin(F - A), fCosL = portable::Cos(F - A);
        const float fSinR = portable::Sin(F + A), fCosR = portable::Cos(F + A);
        const float fSinE = portable::Sin(E), fCosE = portable::Cos(E);
        const float fSinR2 = portable::Sin(R), fCosR2 = portable::Cos(R);
        Vector *p = m_fig->m_pvPoint;
        p[40] = Vector(-16.0f, 2.0f + fSinL, 2.0f + fCosL);
        p[41] = Vector(-10.0f, 2.0f + fSinL, 2.0f + fCosL);
        p[42] = Vector(10.0f, 2.0f + fSinR, 2.0f + fCosR);
        p[43] = Vector(16.0f, 2.0f + fSinR, 2.0f + fCosR);
        p[44] = Vector(-6.0f, -fSinE, 15.0f + fCosE);
        p[45] = Vector(-2.0f, -fSinE, 15.0f + fCosE);
        p[46] = Vector(2.0f, -fSinE, 15.0f + fCosE);
        p[47] = Vector(6.0f, -fSinE, 15.0f + fCosE);
        p[48] = Vector(fSinR2, 4.0f, 15.0f + fCosR2);
        p[49] = Vector(fSinR2, 1.0f, 15.0f + fCosR2);
    }
    for (int q = m_figShadow->m_nPoint - 1; q >= 0; --q) {
        m_figShadow->m_pvPoint[q] = m_pvPointFigShadow[q] * m_mSys;
        m_figShadow->m_pvPoint[q].y = 0.0f;
    }
}

void Aircraft::UpdateShadow()
{
    ModifyFigure();
    m_vPosShadow = Vector(m_vPos.x, 0.0f, m_vPos.z);
    m_mSysShadow = Matrix33(1.0f);
}

void Aircraft::Project()
{
    UpdateVisualForces();
    ProjectUndercariage();
}

void Aircraft::AddVisualForces(enVisualListID id)
{
    AssertFile(m_pVisualList, strAssertFile, __LINE__);
    for (int i = 0; i < NUMBER_OF_FORCES; ++i)
        m_nVisualForceID[i] = m_pvfF[i].AddVisual(&m_pVisualList[id], this, 0.1f, m_nVisualForceColor[i]);
}

void Aircraft::RemoveVisualForces(enVisualListID id)
{
    AssertFile(m_pVisualList, strAssertFile, __LINE__);
    for (int i = 0; i < NUMBER_OF_FORCES; ++i)
        m_pVisualList[id].RemoveVisual(m_nVisualForceID[i]);
}

void Aircraft::UpdateVisualForces()
{
    if (m_nShowVectors == 0)
        return;
    for (int i = 0; i < NUMBER_OF_FORCES; ++i)
        m_pvfF[i].UpdateVisual();
}

void Aircraft::AddBulletVisual(VisualList *pVisualList)
{
    for (int i = 0; i < NUMBER_OF_BULLETS; ++i)
        m_pdbBullet[i].AddVisual(pVisualList);
}

void Aircraft::RemoveBulletVisual(VisualList * /*pVisualList*/)
{
    for (int i = 0; i < NUMBER_OF_BULLETS; ++i)
        m_pdbBullet[i].RemoveVisual();
}

void Aircraft::FireBullet()
{
    for (int nTry = 0; nTry < NUMBER_OF_BULLETS; ++nTry) {
        Bullet &bullet = m_pdbBullet[nNext];
        if (!bullet.m_bFired) {
            bullet.m_bFired = 1;
            bullet.m_vPos = m_vPos;
            bullet.m_mSys = m_mSys;
            bullet.m_vVel = m_vVel - m_mSys.v3 * (5.0f / bullet.m_fMass);
            bullet.SetColor(15);
            return;
        }
        nNext = (nNext + 1) % NUMBER_OF_BULLETS;
    }
}

void Aircraft::DoBulletCycle(float dt)
{
    for (int i = 0; i < NUMBER_OF_BULLETS; ++i)
        if (m_pdbBullet[i].m_bFired)
            m_pdbBullet[i].Cycle(dt);
}

void Aircraft::CalcPitchRollAngles()
{
    Vector &r1 = m_mSys.v1;
    const Vector &r2 = m_mSys.v2;
    const Vector &r3 = m_mSys.v3;

    const float c = std::sqrt(r3.x * r3.x + r3.z * r3.z);
    const float a = AttitudeAcos(c);
    m_fPitchAngle = r3.y < 0.0f ? a : -a;

    Vector h = r2.y >= 0.0f ? Vector(r1.x, 0.0f, r1.z) : Vector(-r1.x, 0.0f, -r1.z);
    h.Normalize(nullptr);
    r1.Normalize(nullptr);
    const float fRoll = AttitudeAcos(h | r1);
    m_fRollAngle = r1.y < 0.0f ? 6.283185307179586f - fRoll : fRoll;
}
