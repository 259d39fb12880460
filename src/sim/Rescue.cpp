#include "sim/Rescue.h"

#include "math/PortableMath.h"
#include "physics/Aircraft.h"
#include "physics/Wing.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265f, kDeg = kPi / 180.0f;
// The climb's nose attitude: this much above the horizon at the target speed, more when faster
// (the speed traded for height), less when slower, within its bounds.
constexpr float kClimbPitch = 8.0f * kDeg;
constexpr float kPitchPerSpeed = 3.0f * kDeg; // per m/s off the target speed
constexpr float kPitchLow = -10.0f * kDeg, kPitchHigh = 60.0f * kDeg;
// The hand on the stick: elevator and aileron per radian of error and per radian a second of rate.
constexpr float kPitchGain = 2.5f, kPitchDamping = 0.25f;
constexpr float kRollGain = 2.0f, kRollDamping = 0.15f;
// The wing kept this far below its stall angle: past it the elevator eases.
constexpr float kStallMargin = 3.0f * kDeg;
constexpr float kStallGain = 4.0f;
// The trim's change per m/s off the target speed, a second, and its bounds; it trims only while
// the wings are within kTrimBank of level.
constexpr float kTrimRate = 1.5f * kDeg, kGlideTrimRate = 0.5f * kDeg, kTrimBound = 50.0f * kDeg, kTrimBank = 20.0f * kDeg;
// The rudder per radian of side slip, and against a yaw rate other than the turn's.
constexpr float kSlipGain = 3.0f, kYawDamping = 0.1f;

Vector Normalised(Vector v)
{
    const float m = v.Magnitude();
    return m > 1e-6f ? v * (1.0f / m) : Vector(0.0f, 0.0f, 0.0f);
}

} // namespace

float Rescue::CoordinatingRudder(const AidAttitude &t)
{
    // The yaw rate of a coordinated turn at this bank and speed: only what differs is damped.
    const float fTurnRate = 9.81f * portable::Sin(t.fBank) * portable::Cos(t.fPitch) / std::max(t.fAirspeed, 1.0f);
    return std::clamp(kSlipGain * t.fSlip - kYawDamping * (t.fYawRate - fTurnRate), -1.0f, 1.0f);
}

void Rescue::Begin() { m_fTrim = 0.0f; }

void Rescue::Controls(const Aircraft &aircraft, float fStallSpeed, float fStallAngle, float dt, float fControls[4])
{
    const AidAttitude t = AidAttitude::Of(aircraft);
    const Vector vUpWorld(0.0f, 1.0f, 0.0f);

    // Where the nose is to point: over the ground the way the model flies, leaning towards its
    // top when the nose stands steep (so a dive is pulled out of and a vertical climb pushed over,
    // both ending upright), raised to the climb's attitude.
    const float fTarget = kSpeedFactor * fStallSpeed;
    const float fSpeedError = t.fAirspeed - fTarget;
    // A glide trims slower: without thrust the speed answers the nose slowly.
    const float fTrimRate = aircraft.m_fThrustMax > 0.0f ? kTrimRate : kGlideTrimRate;
    if (std::fabs(t.fBank) < kTrimBank && std::fabs(t.fPitch) < kPitchHigh)
        m_fTrim = std::clamp(m_fTrim + fTrimRate * fSpeedError * dt, -kTrimBound, kTrimBound);
    const float fPitchTarget =
        std::clamp(kClimbPitch + m_fTrim + kPitchPerSpeed * fSpeedError, kPitchLow, kPitchHigh);
    Vector vAhead = t.vNose - t.vUp * t.vNose.y;
    vAhead.y = 0.0f;
    vAhead = Normalised(vAhead);
    const Vector vWanted = vAhead * portable::Cos(fPitchTarget) + vUpWorld * portable::Sin(fPitchTarget);
    float fPitchError = portable::Atan2(vWanted | t.vUp, vWanted | t.vNose);

    // The wings rolled level, the more the nearer the nose is to the horizon (a bank means
    // nothing to a nose that points straight up or down).
    const float fLevel = 1.0f - t.vNose.y * t.vNose.y;
    const float fRoll = -kRollGain * fLevel * t.fBank - kRollDamping * t.fRollRate;
    const bool bAilerons = aircraft.m_WingList.p[0]->m_fControlSurfaceMaxDeflectionAngle != 0.0f;
    float fRudder = CoordinatingRudder(t);
    if (!bAilerons) {
        // The rudder rolls it (by the wing's dihedral) while it is the right way up; on its back
        // it pulls through to upright.
        if (std::fabs(t.fBank) < kPi / 2.0f)
            fRudder = fRoll + kSlipGain * t.fSlip;
        else
            fPitchError = kPi / 2.0f;
    }

    float fElevator = -kPitchGain * fPitchError + kPitchDamping * t.fPitchRate;
    // Never pulled past the stall: the elevator eases as the wing nears its stall angle.
    const float fAlpha = std::max(aircraft.m_fLAngleAttack, aircraft.m_fRAngleAttack);
    fElevator = std::max(fElevator, kStallGain * (fAlpha - (fStallAngle - kStallMargin)));

    fControls[Aircraft::INPUT_AILERON] = bAilerons ? std::clamp(fRoll, -1.0f, 1.0f) : 0.0f;
    fControls[Aircraft::INPUT_RUDDER] = std::clamp(fRudder, -1.0f, 1.0f);
    fControls[Aircraft::INPUT_ELEVATOR] = std::clamp(fElevator, -1.0f, 1.0f);
    fControls[Aircraft::INPUT_THRUST] = 1.0f;
}
