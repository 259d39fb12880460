#include "scene/CameraShip.h"

#include "core/Assert.h"
#include "sim/Main.h"
#include "core/RealTimeSync.h"
#include "input/CameraKeys.h"
#include "input/Input.h"
#include "input/KeyCodes.h"
#include "input/KeyboardBase.h"
#include "scene/ParticleSystem.h"

#include <new>

static const char strAssertFile[] = __FILE__;

namespace {

const float TURN_RATE = 0.3f; // rad/s added per step while a turning key is held
const float PUSH = 30.0f;     // newtons while a pushing key is held

} // namespace

CameraShip::CameraShip()
    : DynamicBody(5), m_bFollow(0), m_bLookAt(1), m_bLookUsingVel(1), m_pbodyTarget(nullptr),
      m_pParticleSystem(nullptr)
{
    m_fMass = 1.0f;
    m_vI = Vector(0.1f, 0.05f, 0.05f);
}

CameraShip::~CameraShip()
{
    delete m_pParticleSystem;
    m_pParticleSystem = nullptr;
}

// The target is not owned; it must stay alive while a mode uses it.
void CameraShip::SetTarget(DynamicBody *pbodyTarget) { m_pbodyTarget = pbodyTarget; }

// To be called once, and before Init, which asserts that the particle system exists.
void CameraShip::InitParticleSystem(int nNumberOfParticles)
{
    AssertFile(m_pParticleSystem == nullptr, strAssertFile, __LINE__);
    m_pParticleSystem = new (std::nothrow) ParticleSystem;
    if (m_pParticleSystem == nullptr)
        AbortMessage(strAssertFile, __LINE__, "MEMORY ALLOCATION ERROR");
    m_pParticleSystem->Init(nNumberOfParticles);
}

void CameraShip::Init() { AddVisual(); }

void CameraShip::AddVisual()
{
    AssertFile(m_pParticleSystem, strAssertFile, __LINE__);
    m_pParticleSystem->AddVisual();
}

void CameraShip::UpdateParticleSystem()
{
    AssertFile(m_pParticleSystem, strAssertFile, __LINE__);
    m_pParticleSystem->Update(m_mSys, m_vPos);
}

void CameraShip::Tick()
{
    CalcForces();
    ExertForces(-1.0f);
    // After ExertForces, so the particles are placed around this step's position and not the last
    // one's.
    if (m_pParticleSystem != nullptr)
        UpdateParticleSystem();
}

void CameraShip::CalcForces()
{
    // The camera keys of the keypad, or their twins on the main keyboard.
    auto Held = [](int nKeypadKey) { return CameraKeyDown(KeyboardBase::ms_cKeyBuffer, nKeypadKey); };
    const Matrix33 R = m_mSys;
    m_pvfF[0].m_vDir = Vector(0.0f, 0.0f, 0.0f);

    if (!Held(kKeyKeypad0)) {
        // The keypad turns the ship: pitch, yaw, roll.
        if (Held(kKeyKeypad8))
            m_vVelAng = m_vVelAng - R.v1 * TURN_RATE;
        if (Held(kKeyKeypad2))
            m_vVelAng = m_vVelAng + R.v1 * TURN_RATE;
        if (Held(kKeyKeypad4))
            m_vVelAng = m_vVelAng - R.v2 * TURN_RATE;
        if (Held(kKeyKeypad6))
            m_vVelAng = m_vVelAng + R.v2 * TURN_RATE;
        if (Held(kKeyKeypad7))
            m_vVelAng = m_vVelAng - R.v3 * TURN_RATE;
        if (Held(kKeyKeypad9))
            m_vVelAng = m_vVelAng + R.v3 * TURN_RATE;
    } else {
        // With keypad 0 held it pushes the ship: left, right, down, up.
        if (Held(kKeyKeypad4))
            m_pvfF[0].m_vDir = m_pvfF[0].m_vDir - R.v1 * PUSH;
        if (Held(kKeyKeypad6))
            m_pvfF[0].m_vDir = m_pvfF[0].m_vDir + R.v1 * PUSH;
        if (Held(kKeyKeypad2))
            m_pvfF[0].m_vDir = m_pvfF[0].m_vDir - R.v2 * PUSH;
        if (Held(kKeyKeypad8))
            m_pvfF[0].m_vDir = m_pvfF[0].m_vDir + R.v2 * PUSH;
    }
    // Forward and backward; the ship looks along -v3.
    if (Held(kKeyKeypadPlus))
        m_pvfF[0].m_vDir = m_pvfF[0].m_vDir - R.v3 * PUSH;
    if (Held(kKeyKeypadMinus))
        m_pvfF[0].m_vDir = m_pvfF[0].m_vDir + R.v3 * PUSH;

    // Modes: free, follow, look at.
    if (Held(kKeyKeypadMultiply)) {
        m_bFollow = 0;
        m_bLookAt = 0;
    }
    if (Held(kKeyKeypadDivide)) {
        m_bFollow = 1;
        m_bLookAt = 0;
    }
    if (Held(kKeyNumLock)) {
        m_bFollow = 0;
        m_bLookAt = 1;
    }

    for (int i = 1; i <= 4; i++)
        m_pvfF[i].m_vDir = Vector(0.0f, 0.0f, 0.0f);
    if (m_bLookAt)
        StepLookAtTarget();
    if (m_bFollow)
        StepFollowTarget();

    // Damping; keypad 5 makes every motion die out faster.
    float k = Held(kKeyKeypad5) ? 20.0f : 8.0f;
    float f = 1.0f - RealTimeSync::dt * k;
    if (f < 0.0f)
        f = 0.0f;
    m_vVel = m_vVel * f;
    m_vVelAng = m_vVelAng * f;
}

// Turns the ship at once by writing its axes, where StepLookAtTarget does it gradually with
// forces.
void CameraShip::LookAtTarget()
{
    AssertFile(m_pbodyTarget, strAssertFile, __LINE__);
    // From the target to the ship, because v3 points backwards.
    m_mSys.v3 = m_vPos - m_pbodyTarget->m_vPos;
    m_mSys.v3.Normalize(nullptr);
    m_mSys.v2 = Vector(0.0f, 1.0f, 0.0f);
    // Not normalised again: the rows are shorter than 1 when the ship looks up or down.
    m_mSys.v1 = m_mSys.v2 & m_mSys.v3;
    m_mSys.v2 = m_mSys.v3 & m_mSys.v1;
}

void CameraShip::GetCloseToTarget(float fMaxDistance)
{
    AssertFile(m_pbodyTarget, strAssertFile, __LINE__);
    Vector d = m_pbodyTarget->m_vPos - m_vPos;
    float fDistance = d.Magnitude();
    // At 50 m with a limit of 30 the factor is 1 - 30/50 = 0.4, a move of 20 m that leaves 30.
    // Within the limit nothing moves.
    if (fDistance > fMaxDistance)
        m_vPos = m_vPos + d * (1.0f - fMaxDistance / fDistance);
}

void CameraShip::StepLookAtTarget()
{
    AssertFile(m_pbodyTarget, strAssertFile, __LINE__);
    Vector d = m_pbodyTarget->m_vPos - m_vPos;
    if (m_bLookUsingVel)
        d = d + m_pbodyTarget->m_vVel * 0.2f; // where the target will be 0.2 s later
    d.Normalize(nullptr);
    // A couple about the centre: pulls the nose (1.5 m ahead, along -z) towards the target.
    m_pvfF[3].m_vDir = d;
    m_pvfF[3].m_vPos = Vector(0.0f, 0.0f, -1.5f);
    // Equal and opposite to slot 3, so the ship turns without being pushed along. The turning
    // moment is at most 3 N m, with the target abeam, and fades as the nose lines up.
    m_pvfF[4].m_vDir = -d;
    m_pvfF[4].m_vPos = Vector(0.0f, 0.0f, 1.5f);
    VerticalBalance();
}

void CameraShip::StepFollowTarget()
{
    AssertFile(m_pbodyTarget, strAssertFile, __LINE__);
    Vector d = m_pbodyTarget->m_vPos - m_vPos;
    float s = d.Magnitude() - 1.0f;
    // Far behind (the target put elsewhere: F8, a reset): the ship jumps to 30 m from it and
    // faces it, so that it is in view from the first frame.
    if (s > 30.0f) {
        GetCloseToTarget(30.0f);
        LookAtTarget();
    }
    if (s < -0.5f)
        s = -0.5f;
    s = 2.0f * s * s;
    if (s > 300.0f)
        s = 300.0f;
    d.Normalize(nullptr);
    // Just ahead of the centre, so the pull also turns the nose towards the target.
    m_pvfF[3].m_vDir = d * s;
    m_pvfF[3].m_vPos = Vector(0.0f, 0.0f, -0.051f);
    m_pvfF[4].m_vDir = Vector(0.0f, 0.0f, 0.0f);
    FollowAltitude();
    VerticalBalance();
}

void CameraShip::FollowAltitude()
{
    AssertFile(m_pbodyTarget, strAssertFile, __LINE__);
    // A spring of 20 N per metre: a target 3 m higher adds 60 N upwards. It adds to the key pushes
    // already in the slot, so it must run after them.
    m_pvfF[0].m_vDir.y += 20.0f * (m_pbodyTarget->m_vPos.y - m_vPos.y);
}

void CameraShip::VerticalBalance()
{
    // World up at a point above the centre and world down below it: no moment when upright, the
    // strongest at 90 degrees of tilt, none again upside down. So past about 127 degrees, where
    // v2.y falls to -0.6, the other branch pushes at the sides instead.
    if (m_mSys.v2.y > -0.6f) {
        m_pvfF[1].m_vDir = Vector(0.0f, 1.0f, 0.0f);
        m_pvfF[1].m_vPos = Vector(0.0f, 0.5f, 0.0f);
        m_pvfF[2].m_vDir = Vector(0.0f, -1.0f, 0.0f);
        m_pvfF[2].m_vPos = Vector(0.0f, -0.5f, 0.0f);
    } else {
        // Nearly upside down: roll about the nose axis back towards upright.
        m_pvfF[1].m_vPos = Vector(0.5f, 0.0f, 0.0f);
        m_pvfF[2].m_vPos = Vector(-0.5f, 0.0f, 0.0f);
        // The lower side is pushed further down, which is the short way round: rolled to 200
        // degrees, the ship goes on to 360 and not back through 180.
        if (m_mSys.v1.y < 0.0f) {
            m_pvfF[1].m_vDir = Vector(0.0f, -1.0f, 0.0f);
            m_pvfF[2].m_vDir = Vector(0.0f, 1.0f, 0.0f);
        } else {
            m_pvfF[1].m_vDir = Vector(0.0f, 1.0f, 0.0f);
            m_pvfF[2].m_vDir = Vector(0.0f, -1.0f, 0.0f);
        }
    }
}
