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

// Keeps the aircraft's picture in step with its physics. AddVisual enters the shadow, wheels,
// airframe and bullets with the addresses of the vectors and matrices that place them, and
// UpdateShadow and Project then refresh that data. The same body axes launch bullets from a fixed
// pool and give the horizon its angles. InitWheel has to run before AddVisual, since it loads the
// wheel figure and resets the third wheel's ids, and RemoveVisual relies on the ids stored by
// AddVisual.
static const char strAssertFile[] = __FILE__;

// Static, so there is one set of arrow ids for all aircraft: a second AddVisualForces without a
// removal in between overwrites the ids that RemoveVisualForces needs.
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

// Only forgets the third wheel's ids and takes nothing out of the lists. While the main id is
// negative, SetLayout moves the wheels' force points but rescales no visual.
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
    // Rounding can lift the cosine of a level attitude slightly above 1, where acos has no value;
    // the angle is then 0.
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
    Vector vMain(m_fMainWheelScale, m_fMainWheelScale, m_fMainWheelScale);
    const float fThird = m_wheelLayout[0].fThirdScale; // the start's layout
    Vector vThird(fThird, fThird, fThird);

    m_nMainVisualID[0] = main.AddVisual(m_figShadow, vOne, &m_vPosShadow, &m_mSysShadow, -1);
    m_nMainVisualID[1] = main.AddVisual(m_figWheel, vMain, &m_vWPos[0], &m_mWSys[0], -1);
    m_nMainVisualID[2] = main.AddVisual(m_figWheel, vMain, &m_vWPos[1], &m_mWSys[1], -1);
    // The third wheel's ids stay apart from the arrays because SetLayout uses them to rescale this
    // wheel when the layout changes.
    m_nThirdlWheelMainVisualID = main.AddVisual(m_figWheel, vThird, &m_vWPos[2], &m_mWSys[2], -1);
    m_nMainVisualID[3] = main.AddVisual(m_fig, vOne, &m_vPos, &m_mSys, -1);

    m_nCloseUpVisualID[0] = closeUp.AddVisual(m_figWheel, vMain, &m_vWPos[0], &m_mWSys[0], -1);
    m_nCloseUpVisualID[1] = closeUp.AddVisual(m_figWheel, vMain, &m_vWPos[1], &m_mWSys[1], -1);
    m_nThirdlWheelCloseUpVisualID = closeUp.AddVisual(m_figWheel, vThird, &m_vWPos[2], &m_mWSys[2], -1);
    m_nCloseUpVisualID[2] = closeUp.AddVisual(m_fig, vOne, &m_vPos, &m_mSys, -1);

    AddBulletVisual(&main);
    return true;
}

void Aircraft::RemoveVisual()
{
    AssertFile(m_pVisualList, strAssertFile, __LINE__);
    VisualList &main = m_pVisualList[MAIN_VISUAL_LIST_ID];
    VisualList &closeUp = m_pVisualList[CLOSEUP_VISUAL_LIST_ID];
    // Must come before m_nShowVectors is cleared, because its value tells which list holds the
    // arrows: 1 the close-up list, any other nonzero value the main one.
    if (m_nShowVectors != 0)
        RemoveVisualForces(m_nShowVectors == 1 ? CLOSEUP_VISUAL_LIST_ID : MAIN_VISUAL_LIST_ID);
    m_nShowVectors = 0;
    for (int &nID : m_nMainVisualID) {
        main.RemoveVisual(nID);
        nID = -1;
    }
    for (int &nID : m_nCloseUpVisualID) {
        closeUp.RemoveVisual(nID);
        nID = -1;
    }
    main.RemoveVisual(m_nThirdlWheelMainVisualID);
    closeUp.RemoveVisual(m_nThirdlWheelCloseUpVisualID);
    m_nThirdlWheelMainVisualID = m_nThirdlWheelCloseUpVisualID = -1;
    RemoveBulletVisual(&main);
}

void Aircraft::ModifyFigure()
{
    if (m_bMovingControlSurfaces) {
        const float F = m_fAngleFlaps, A = m_fAngleAileron, E = m_fAngleElevator, R = m_fAngleRudder;
        // Each free edge turns about its hinge, fDepth behind it: the left aileron by F - A, the
        // right one by F + A, the elevator by E (trailing edge down for E > 0), the rudder by R.
        auto Mirror = [](const Vector &v) { return Vector(-v.x, v.y, v.z); };
        const Hinge &a = m_hingeAileron, &e = m_hingeElevator, &r = m_hingeRudder;
        // Flaps move both sides alike and ailerons move them apart: with F = 0.2 and A = 0.1 the
        // left edge turns by 0.1 rad and the right one by 0.3.
        const Vector vLeft(0.0f, portable::Sin(F - A) * a.fDepth, portable::Cos(F - A) * a.fDepth);
        const Vector vRight(0.0f, portable::Sin(F + A) * a.fDepth, portable::Cos(F + A) * a.fDepth);
        const Vector vElevator(0.0f, -portable::Sin(E) * e.fDepth, portable::Cos(E) * e.fDepth);
        const Vector vRudder(portable::Sin(R) * r.fDepth, 0.0f, portable::Cos(R) * r.fDepth);
        // Points 40 to 49 are the free edges, so the figure needs at least 50 points in this
        // order. Each is computed afresh from its hinge, so deflections do not add up from call to
        // call.
        Vector *p = m_fig->m_pvPoint;
        p[40] = Mirror(a.vEnd[1]) + vLeft;
        p[41] = Mirror(a.vEnd[0]) + vLeft;
        p[42] = a.vEnd[0] + vRight;
        p[43] = a.vEnd[1] + vRight;
        p[44] = Mirror(e.vEnd[1]) + vElevator;
        p[45] = Mirror(e.vEnd[0]) + vElevator;
        p[46] = e.vEnd[0] + vElevator;
        p[47] = e.vEnd[1] + vElevator;
        p[48] = r.vEnd[0] + vRudder;
        p[49] = r.vEnd[1] + vRudder;
    }
    // Turns the stored shadow points into the present attitude and flattens them onto y = 0.
    // Starting from m_pvPointFigShadow matters, as the flattened points have lost their heights
    // and could not be turned again.
    for (int q = m_figShadow->m_nPoint - 1; q >= 0; --q) {
        m_figShadow->m_pvPoint[q] = m_pvPointFigShadow[q] * m_mSys;
        m_figShadow->m_pvPoint[q].y = 0.0f;
    }
}

void Aircraft::UpdateShadow()
{
    ModifyFigure();
    m_vPosShadow = Vector(m_vPos.x, 0.0f, m_vPos.z);
    // The attitude is already in the shadow's points, so the matrix stays the identity; using
    // m_mSys here would turn them twice.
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

// Takes the first free bullet, searching from nNext. nNext stays on the bullet just fired, and the
// next call steps past it if it is still in flight. With the whole pool in flight, nNext comes
// round to where it began and no shot is fired.
void Aircraft::FireBullet()
{
    for (int nTry = 0; nTry < NUMBER_OF_BULLETS; ++nTry) {
        Bullet &bullet = m_pdbBullet[nNext];
        if (!bullet.m_bFired) {
            bullet.m_bFired = 1;
            bullet.m_vPos = m_vPos;
            bullet.m_mSys = m_mSys;
            // The bullet leaves along -v3, the nose direction, on top of the aircraft's own
            // velocity. The added speed is an impulse of 5 divided by the mass, so a bullet of
            // mass 0.05 gains 100.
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

    // The horizontal length of v3 is the cosine of the pitch. As the nose points along -v3, a
    // negative r3.y means nose up and a positive angle: r3.y = -0.5 gives c = 0.866 and a pitch of
    // +0.524 rad.
    const float c = std::sqrt(r3.x * r3.x + r3.z * r3.z);
    const float a = AttitudeAcos(c);
    m_fPitchAngle = r3.y < 0.0f ? a : -a;

    // The horizontal reference for the roll is v1 laid flat, reversed when the aircraft is
    // inverted. Without the reversal, inverted flight would read as level; with it, v1 = (-1, 0,
    // 0) and r2.y = -1 give a roll of pi.
    Vector h = r2.y >= 0.0f ? Vector(r1.x, 0.0f, r1.z) : Vector(-r1.x, 0.0f, -r1.z);
    h.Normalize(nullptr);
    // r1 is a reference into m_mSys, so this also rescales the aircraft's own v1 to unit length.
    r1.Normalize(nullptr);
    const float fRoll = AttitudeAcos(h | r1);
    // acos covers only half a turn, so the sign of r1.y picks the other half: an angle of 0.524
    // with r1.y < 0 becomes 5.760.
    m_fRollAngle = r1.y < 0.0f ? 6.283185307179586f - fRoll : fRoll;
}
