// The aircraft's undercarriage and ground contact: three sprung wheels in a tail-wheel or a
// nose-wheel layout, five crash points that push the airframe out of the ground, and the lift-up
// key for recovery.

#include "math/PortableMath.h"
#include "core/Assert.h"
#include "sim/Main.h"
#include "core/RealTimeSync.h"
#include "graphics/Figure.h"
#include "graphics/VisualList.h"
#include "input/Input.h"
#include "input/KeyCodes.h"
#include "input/KeyboardBase.h"
#include "physics/Aircraft.h"

#include <cmath>
#include <new>

static const char strAssertFile[] = __FILE__;

// Static like the figure and visual numbers below: there is one set of drawn wheels, not one per
// aircraft.
Vector Aircraft::m_vWPos[NUMBER_OF_WHEELS];
Matrix33 Aircraft::m_mWSys[NUMBER_OF_WHEELS];
Figure *Aircraft::m_figWheel = nullptr;
int Aircraft::m_nThirdlWheelMainVisualID = -1;
int Aircraft::m_nThirdlWheelCloseUpVisualID = -1;
bool Aircraft::bUndercarriageType = false;

namespace {

float Min(float a, float b) { return a < b ? a : b; }

// The ground's terms that damp a motion are given as their effect in one step of 1/60 s; they act
// per second of simulated time, so that the model rolls, grips and settles alike at any step.
constexpr float kStepsPerSecondOfTheTerms = 60.0f;
// What remains of a motion damped to fRemainsPer60th in each 1/60 s, after a step of dt seconds.
float Remains(float fRemainsPer60th, float dt) { return portable::Pow(fRemainsPer60th, dt * kStepsPerSecondOfTheTerms); }

} // namespace

bool Aircraft::InitWheel()
{
    // The figure is shared, so it is read on the first call and reused afterwards.
    if (m_figWheel == nullptr) {
        m_figWheel = new (std::nothrow) Figure;
        if (m_figWheel == nullptr)
            AbortMessage(strAssertFile, __LINE__, "MEMORY ALLOCATION ERROR");
        m_figWheel->OpenFile("Fig\\Wheel.fig");
    }
    // A number below zero means no visual yet; SetLayout then moves the wheel points but skips the
    // scaling.
    m_nThirdlWheelMainVisualID = -1;
    m_nThirdlWheelCloseUpVisualID = -1;
    bUndercarriageType = false;
    SetTailWheel();
    return true;
}

static void SetLayout(Aircraft &aircraft, const Aircraft::WheelLayout &layout)
{
    for (int w = 0; w < Aircraft::NUMBER_OF_WHEELS; ++w)
        aircraft.m_pvfF[Aircraft::FORCE_WHEEL + w].m_vPos = layout.vWheel[w];
    if (Aircraft::m_nThirdlWheelMainVisualID < 0 || aircraft.m_pVisualList == nullptr)
        return;
    Vector vScale(layout.fThirdScale, layout.fThirdScale, layout.fThirdScale);
    aircraft.m_pVisualList[MAIN_VISUAL_LIST_ID].SetScale(Aircraft::m_nThirdlWheelMainVisualID, &vScale);
    aircraft.m_pVisualList[CLOSEUP_VISUAL_LIST_ID].SetScale(Aircraft::m_nThirdlWheelCloseUpVisualID, &vScale);
}

void Aircraft::SetTailWheel() { SetLayout(*this, m_wheelLayout[0]); }

void Aircraft::SetNoseWheel() { SetLayout(*this, m_wheelLayout[1]); }

void Aircraft::CalcWheelForces()
{
    if (m_vPos.y > 2.0f) {
        for (int w = 0; w < NUMBER_OF_WHEELS; ++w)
            m_pvfF[FORCE_WHEEL + w].m_vDir = 0.0f;
        return;
    }
    const Matrix33 &S = m_mSys;
    // Each wheel on the ground takes 5 % of the rotation each 1/60 s.
    const float fSpinRemains = Remains(0.95f, RealTimeSync::dt);
    // The third wheel steers with the rudder: a nose wheel turns its front to the side of the
    // rudder, a tail wheel to the other, so that either way the nose follows the rudder. Its grip
    // acts across the wheel, along its axle (body axes).
    const float fSteer = FlownValue(INPUT_RUDDER) * (bUndercarriageType ? m_fNoseWheelSteering : -m_fTailWheelSteering);
    const Vector vThirdAxle(portable::Cos(fSteer), 0.0f, portable::Sin(fSteer));
    for (int w = 0; w < NUMBER_OF_WHEELS; ++w) {
        Force &force = m_pvfF[FORCE_WHEEL + w];
        const Vector rS = force.m_vPos * S;
        const Vector P = m_vPos + rS;
        const Vector V = m_vVel + (rS & m_vVelAng);
        if (!(P.y < m_fInitialLength[w])) {
            force.m_vDir = 0.0f;
            continue;
        }
        const float d = m_fInitialLength[w] - P.y;
        const float Fs = m_fSpringK[w] * d;

        float Fd = 0.0f;
        if (V.y > 0.0f) {
            const float k = Min(10.0f * V.y, 2.0f);
            Fd = Min(m_fDampK[w] * Fs * k, Fs);
        }
        const Vector N(0.0f, Fs - Fd, 0.0f);

        Vector H(V.x, 0.0f, V.z);
        const float fH = H.Magnitude();
        float mu = 2.8f * fH;
        if (mu < 0.5f)
            mu = Min(mu, m_fStaticFrictionK[w]);
        else
            mu = Min(mu, m_fDynamicFrictionK[w]);
        const float Ff = Min(Fs * mu, 0.5f);
        H.Normalize(nullptr);
        const Vector vFriction = H * -Ff;

        // The side grip takes 0.098 of the wheel's sideways speed (times the model's mass) each
        // 1/60 s: a force in proportion to that speed.
        const Vector B = -(V * m_mSysInv);
        const Vector vAxle = w == 2 ? vThirdAxle : Vector(1.0f, 0.0f, 0.0f);
        float Fl = (B | vAxle) * 0.01f * m_fMass * 9.8f * kStepsPerSecondOfTheTerms;
        // A tyre grips sideways no harder than its load allows: without this bound a wheel that
        // only touches the ground could hold the whole aeroplane's sideways motion, and the force,
        // acting below the centre of mass, rolls it over (a cartwheel in a crosswind take-off).
        const float fGrip = m_fStaticFrictionK[w] * Fs;
        Fl = Fl > fGrip ? fGrip : (Fl < -fGrip ? -fGrip : Fl);
        const Vector vSide = (vAxle * S) * Fl;

        force.m_vDir = N + vFriction + vSide;
        m_vVelAng = m_vVelAng * fSpinRemains;
    }
}

void Aircraft::CalcCrashForces()
{
    for (int c = 0; c < NUMBER_OF_CRASH_POINTS; ++c)
        m_pvfF[FORCE_CRASH + c].m_vDir = 0.0f;

    const Matrix33 &S = m_mSys;
    for (int c = 0; c < NUMBER_OF_CRASH_POINTS; ++c) {
        const Vector &q = m_vCrashPoint[c];
        const Vector qS = q * S;
        const Vector P = m_vPos + qS;
        if (!(P.y < 0.0f))
            continue;
        const Vector V = m_vVel + (qS & m_vVelAng);
        const float d = -P.y;
        const float F = Min(196.0f * d, 20.0f);
        float Fd = 0.0f;
        if (V.y > 0.0f) {
            const float k = Min(V.y, 1.0f);
            Fd = Min(F * 0.75f * k, F);
        }
        Vector H(V.x, 0.0f, V.z);
        const float fFriction = Min(2.8f * H.Magnitude(), 200.0f);
        H.Normalize(nullptr);
        Force &force = m_pvfF[FORCE_CRASH + c];
        force.m_vDir = Vector(0.0f, F - Fd, 0.0f) + H * -fFriction;
        force.m_vPos = q;
        // A propeller in the ground closes the throttle.
        if (c == 4)
            *m_ppInputAxis[INPUT_THRUST] = 0.0f;
    }

    AssertFile(g_pMain, strAssertFile, __LINE__);
    AssertFile(g_pMain->m_pInput, strAssertFile, __LINE__);
    AssertFile(g_pMain->m_pInput->m_pKeyboard, strAssertFile, __LINE__);
    if (KeyboardBase::ms_cKeyBuffer[kKeyTab] && m_vPos.y < 1.2f) {
        Force &force = m_pvfF[FORCE_CRASH];
        force.m_vDir = Vector(0.0f, m_fMass * 9.8f * (1.2f - m_vPos.y) * 1.1f, 0.0f);
        force.m_vPos = KeyboardBase::ms_cKeyBuffer[kKeyCapsLock] ? Vector(0.0f, -1.0f, 0.0f) : Vector(0.0f, 1.0f, 0.0f);
        m_vVelAng = m_vVelAng * Remains(0.5f, RealTimeSync::dt); // halved each 1/60 s
    }
}

void Aircraft::ProjectUndercariage()
{
    for (int w = 0; w < NUMBER_OF_WHEELS; ++w) {
        m_mWSys[w] = m_mSys;
        m_vWPos[w] = m_vPos + m_pvfF[FORCE_WHEEL + w].m_vPos * m_mSys;
        // Only the drawn wheel is kept at ground level; the point used for the forces may go
        // lower.
        if (m_vWPos[w].y < 0.0f)
            m_vWPos[w].y = 0.0f;
    }
}

bool Aircraft::TouchesGround() const
{
    for (int i = FORCE_WHEEL; i < FORCE_CRASH + NUMBER_OF_CRASH_POINTS; ++i)
        if (m_pvfF[i].m_vDir.SquareMagnitude() > 0.0f)
            return true;
    return false;
}
