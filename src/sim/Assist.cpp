#include "sim/Assist.h"

#include "physics/Aircraft.h"
#include "sim/Rescue.h"

#include <algorithm>
#include <cmath>

namespace {

// The throttle per m/s off the speed held, and its integral per m/s a second.
constexpr float kThrottleGain = 0.25f, kThrottleIntegral = 0.08f;
// The elevator (forward positive) per m above the height held and per m/s of climb.
constexpr float kHeightGain = 0.03f, kClimbGain = 0.1f;

} // namespace

void Assist::Begin(const Aircraft &aircraft, int nAssists, float fStallSpeed)
{
    m_nAssists = nAssists & ALL;
    const bool bFlying = !aircraft.TouchesGround() && aircraft.m_fAirVelCM > fStallSpeed;
    m_fSpeed = bFlying ? aircraft.m_fAirVelCM : kStartSpeed;
    m_fHeight = aircraft.m_vPos.y;
    m_bHolding = false;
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
        if (!bCentred || !bInAir) {
            m_bHolding = false;
        } else {
            if (!m_bHolding)
                m_fHeight = t.fHeight;
            m_bHolding = true;
            fCorrection[Aircraft::INPUT_ELEVATOR] =
                std::clamp(kHeightGain * (t.fHeight - m_fHeight) + kClimbGain * t.fClimb, -1.0f, 1.0f);
        }
    }
}
