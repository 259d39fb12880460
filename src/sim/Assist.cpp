#include "sim/Assist.h"

#include "physics/Aircraft.h"
#include "sim/Rescue.h"

#include <algorithm>
#include <cmath>

namespace {

// The throttle per m/s off the speed held, and its integral per m/s a second.
constexpr float kThrottleGain = 0.25f, kThrottleIntegral = 0.08f;
// The elevator (forward positive) per m above the height held and per m/s of climb.
constexpr float kHeightGain = 0.08f, kClimbGain = 0.2f;
// The elevator's trim per m above the height held, a second, and its bound.
constexpr float kHeightIntegral = 0.01f, kTrimBound = 0.5f;
// The wing kept this far below its stall angle (radians), the elevator eased past it.
constexpr float kStallMargin = 3.0f * 3.14159265f / 180.0f, kStallGain = 4.0f;
// A change of height in one frame larger than this is a reset key's (Space, F8, ...).
constexpr float kHeightJump = 5.0f;

} // namespace

void Assist::Begin(const Aircraft &aircraft, int nAssists, float fStallSpeed, float fStallAngle)
{
    m_fStallAngle = fStallAngle;
    m_nAssists = nAssists & ALL;
    const bool bFlying = !aircraft.TouchesGround() && aircraft.m_fAirVelCM > fStallSpeed;
    m_fSpeed = bFlying ? aircraft.m_fAirVelCM : kStartSpeed;
    m_fHeight = aircraft.m_vPos.y;
    m_bHolding = false;
    m_fLastHeight = m_fHeight;
    m_fThrottleSum = 0.0f;
}

void Assist::Corrections(const Aircraft &aircraft, float dt, float fCorrection[4])
{
    for (int i = 0; i < 4; ++i)
        fCorrection[i] = 0.0f;
    const bool bInAir = !aircraft.TouchesGround();
    const AidAttitude t = AidAttitude::Of(aircraft);
    if ((m_nAssists & RUDDER) && bInAir)
        fCorrection[Aircraft::INPUT_RUDDER] = Rescue::CoordinatingRudder(t);
    if (m_nAssists & THROTTLE) {
        const float fError = m_fSpeed - t.fAirspeed;
        const float fPilot = aircraft.InputValue(Aircraft::INPUT_THRUST);
        const float fWanted = kThrottleGain * fError + m_fThrottleSum;
        // The integral stops where the throttle it asks for is past its travel.
        if (fPilot + fWanted > 0.0f && fPilot + fWanted < 1.0f)
            m_fThrottleSum = std::clamp(m_fThrottleSum + kThrottleIntegral * fError * dt, -1.0f, 1.0f);
        fCorrection[Aircraft::INPUT_THRUST] = fWanted;
    }
    if (m_nAssists & HEIGHT) {
        const bool bCentred = std::fabs(aircraft.InputValue(Aircraft::INPUT_ELEVATOR)) <= kCentred;
        if (!bCentred || !bInAir || std::fabs(t.fHeight - m_fLastHeight) > kHeightJump) {
            m_bHolding = false;
        } else {
            if (!m_bHolding) {
                m_fHeight = t.fHeight;
                m_fElevatorTrim = 0.0f;
            }
            m_bHolding = true;
            const float fOff = t.fHeight - m_fHeight;
            m_fElevatorTrim = std::clamp(m_fElevatorTrim + kHeightIntegral * fOff * dt, -kTrimBound, kTrimBound);
            float fElevator = kHeightGain * fOff + kClimbGain * t.fClimb + m_fElevatorTrim;
            // Never pulled into a stall: the height is given up first.
            const float fAlpha = std::max(aircraft.m_fLAngleAttack, aircraft.m_fRAngleAttack);
            fElevator = std::max(fElevator, kStallGain * (fAlpha - (m_fStallAngle - kStallMargin)));
            fCorrection[Aircraft::INPUT_ELEVATOR] = std::clamp(fElevator, -1.0f, 1.0f);
        }
    }
    m_fLastHeight = t.fHeight;
}
