#include "scene/Tank.h"

#include "core/Assert.h"
#include "sim/Main.h"
#include "core/RealTimeSync.h"
#include "graphics/Figure.h"
#include "graphics/VisualList.h"
#include "input/Input.h"
#include "input/KeyCodes.h"
#include "input/KeyboardBase.h"
#include "math/Random.h"

#include <new>

static const char strAssertFile[] = __FILE__;

namespace {

// A whole number of metres from -200 to +200 on each axis, on the ground; z is drawn first.
Vector RandomGroundPoint()
{
    float z = (float)(rnd::random(401) - 200);
    float x = (float)(rnd::random(401) - 200);
    return Vector(x, 0.0f, z);
}

} // namespace

Figure *Tank::ms_pFig = nullptr;

Tank::Tank() : DynamicBody(3), m_nVisualID(-1), m_vTarget()
{
    m_fMass = 10.0f;
    m_vI = Vector(1.0f, 1.0f, 1.0f);
    m_mSys = Matrix33(1.0f);
    m_vPos = RandomGroundPoint();
    m_vTarget = RandomGroundPoint();
    OpenFigure();
    m_fig = ms_pFig;
    m_pvfF[0].m_vPos = Vector(-0.5f, 0.0f, 0.0f); // left track
    m_pvfF[1].m_vPos = Vector(0.5f, 0.0f, 0.0f);  // right track
    m_pvfF[2].m_vPos = Vector(0.0f, -0.1f, 0.0f); // weight
    m_pvfF[2].m_vDir = Vector(0.0f, -m_fMass * 9.8f, 0.0f);
}

// The tanks are destroyed together at shutdown, so the first one takes the shared figure along.
Tank::~Tank()
{
    if (ms_pFig != nullptr) {
        delete ms_pFig;
        ms_pFig = nullptr;
    }
}

void Tank::OpenFigure()
{
    if (ms_pFig != nullptr)
        return;
    ms_pFig = new (std::nothrow) Figure;
    if (ms_pFig == nullptr)
        AbortMessage(strAssertFile, __LINE__, "MEMORY ALLOCATION ERROR");
    ms_pFig->OpenFile("Fig\\Tank.fig");
    ms_pFig->m_fScale = 0.04f;
}

void Tank::AddVisual()
{
    Vector vScale(1.0f, 1.0f, 1.0f);
    m_nVisualID = g_pMain->m_pVisualList[MAIN_VISUAL_LIST_ID].AddVisual(ms_pFig, vScale, &m_vPos, &m_mSys, -1);
}

void Tank::RemoveVisual()
{
    if (m_nVisualID == -1)
        return;
    g_pMain->m_pVisualList[MAIN_VISUAL_LIST_ID].RemoveVisual(m_nVisualID);
    m_nVisualID = -1;
}

void Tank::CalcForces()
{
    static float s_fTL, s_fTR; // the left and right track forces, newtons
    s_fTL = s_fTR = 25.0f;

    Vector vTD = m_vPos - m_vTarget; // from the way-point to the tank
    Vector vTDNorm = vTD;
    vTDNorm.Normalize(nullptr);

    float fTurnDir = m_mSys.v1 | vTDNorm;
    float fTurnRate = fTurnDir < 0.0f ? -fTurnDir : fTurnDir;
    // Driving away from the way-point (the tank drives along -z): turn at the full rate.
    float fTurnRateValidate = m_mSys.v3 | vTDNorm;
    if (fTurnRateValidate < 0.0f)
        fTurnRate = 1.0f;
    if (fTurnDir > 0.0f) {
        s_fTL -= 10.0f * fTurnRate;
        s_fTR += 10.0f * fTurnRate;
    } else {
        s_fTL += 10.0f * fTurnRate;
        s_fTR -= 10.0f * fTurnRate;
    }

    if (vTD.Magnitude() < 1.0f)
        m_vTarget = RandomGroundPoint();

    // Both tracks push along the body's -z axis.
    m_pvfF[0].m_vDir = -m_mSys.v3 * s_fTL;
    m_pvfF[1].m_vDir = -m_mSys.v3 * s_fTR;

    // Ground friction on the horizontal velocity, and damping of the spin.
    const float fKfrict = 2.0f;
    float friction = 1.0f - RealTimeSync::dt * fKfrict;
    if (friction < 0.0f)
        friction = 0.0f;
    m_vVel.x *= friction;
    m_vVel.z *= friction;
    friction = 1.0f - RealTimeSync::dt * fKfrict;
    if (friction < 0.0f)
        friction = 0.0f;
    m_vVelAng = m_vVelAng * friction;
}

void Tank::Tick(float fDt)
{
    CalcForces();
    ExertForces(fDt);
    if (m_vPos.y < 0.0f) {
        m_vPos.y = 0.0f;
        m_vVel.y = -m_vVel.y * 0.5f; // a bounce that keeps half the speed
    }
    if (g_pMain->m_pInput->m_pKeyboard->IsKeyDown(kKeyBackspace))
        YouHaveBeenHit();
}

void Tank::YouHaveBeenHit()
{
    if (m_vPos.y >= 0.1f)
        return; // in the air: further hits change nothing
    m_vVel.y = 10.0f;
    float z = rnd::random(1000) / 1000.0f * 20.0f;
    float y = rnd::random(1000) / 1000.0f * 20.0f;
    float x = rnd::random(1000) / 1000.0f * 20.0f;
    m_vVelAng = Vector(x, y, z);
}
