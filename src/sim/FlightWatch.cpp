#include "sim/FlightWatch.h"

#include "physics/Aircraft.h"
#include "platform/Clock.h"

#include <cmath>

namespace {
constexpr float kDegPerRad = 57.29577951308232f;
constexpr float kKmhPerMs = 3.6f;
// A model moves at most this much farther in a frame than its speed takes it, m: beyond, a key
// has put it somewhere else.
constexpr float kJumpSlack = 0.5f;
// In the air: no wheel and no crash point on the ground, the lowest wheel kLiftOff above it (a
// model on its back has its wheels up in the air).
bool Flying(const FlightSample &s)
{
    return s.wheels == 0 && !s.crashPoint && s.wheelClearance >= FlightWatch::kLiftOff;
}

} // namespace

void FlightWatch::Begin(const Aircraft &aircraft)
{
    m_fStallSpeed = aircraft.StallSpeed();
    m_fStallLeft = aircraft.WingStallAngle(0) * kDegPerRad;
    m_fStallRight = aircraft.WingStallAngle(1) * kDegPerRad;
    m_now = FlightSample::Of(aircraft, 0.0, 270.0f);
    m_history.clear();
    m_bCrashArmed = true;
    m_fAirTime = 0.0f;
    m_crash = CrashReport();
    Restart(m_now);
}

void FlightWatch::Restart(const FlightSample &now)
{
    m_bAirborne = Flying(now);
    m_bStopped = false;
    m_bStalled = false;
    m_bTouching = false;
    m_fContact = 0.0f;
}

int FlightWatch::Step(const Aircraft &aircraft, float dt, bool bLiftUp)
{
    const FlightSample prev = m_now;
    m_now = FlightSample::Of(aircraft, prev.time + dt, prev.heading);
    const FlightSample &s = m_now;
    m_history.push_back(s);
    while (!m_history.empty() && s.time - m_history.front().time > CrashReport::kPlotSeconds)
        m_history.pop_front();

    // A reset key: the model is elsewhere, at rest or flying anew.
    const float fReach = 0.5f * (s.vel.Magnitude() + prev.vel.Magnitude()) * dt * 1.5f + kJumpSlack;
    if ((s.pos - prev.pos).Magnitude() > fReach) {
        Restart(s);
        m_bCrashArmed = true;
        m_fAirTime = 0.0f;
        m_history.clear(); // what went before belongs to another flight
        m_history.push_back(s);
        return RESET;
    }

    int events = 0;
    // Crashes, counted once until the model flies again or is put back.
    m_fAirTime = Flying(s) && !bLiftUp ? m_fAirTime + dt : 0.0f;
    if (!m_bCrashArmed && m_fAirTime >= kRearm) {
        m_bCrashArmed = true;
        events |= FLYING_AGAIN;
    }
    const bool bWheelsMet = prev.wheels == 0 && s.wheels > 0 && -s.vel.y > kCrashSink;
    if (m_bCrashArmed && !bLiftUp && (s.crashPoint || bWheelsMet)) {
        m_bCrashArmed = false;
        m_fAirTime = 0.0f;
        m_crash = CrashReport::Of(m_history, m_fStallSpeed, m_fStallLeft, m_fStallRight);
        m_bTouching = false;
        m_bAirborne = false;
        m_bStalled = false;
        return CRASH;
    }

    // In the air and back on the ground.
    if (!m_bAirborne && Flying(s)) {
        m_bAirborne = true;
        m_bStopped = false;
        events |= LIFT_OFF;
        if (m_bTouching) { // bounced back into the air: the landing is made as it stands
            m_bTouching = false;
            events |= LANDED;
        }
    } else if (m_bAirborne && s.wheels > 0) {
        m_bAirborne = false;
        m_bTouching = true;
        m_fContact = 0.0f;
        m_landing = TouchdownReport();
        m_landing.time = s.time;
        m_landing.clock = plat::MonotonicMicros() / 1e6;
        m_landing.sink = -s.vel.y;
        m_landing.speed = s.airspeed * kKmhPerMs;
        m_landing.centreLine = s.CentreLineOffset();
        m_landing.threshold = s.PastThreshold();
        events |= TOUCHDOWN;
    } else if (m_bTouching) {
        m_landing.bounce = std::fmax(m_landing.bounce, s.wheelClearance);
        m_fContact = s.wheels > 0 ? m_fContact + dt : 0.0f;
        if (m_fContact >= kSettle || s.time - m_landing.time >= kSettleMax) {
            m_bTouching = false;
            events |= LANDED;
        }
    }

    // At rest on the ground.
    const bool bStopped = !m_bAirborne && s.wheels > 0 && s.vel.x * s.vel.x + s.vel.z * s.vel.z < kStopSpeed * kStopSpeed;
    if (bStopped && !m_bStopped)
        events |= STOP;
    m_bStopped = bStopped;

    // The stall and the recovery from it.
    if (m_bAirborne && !m_bStalled && s.Stalled(m_fStallSpeed, m_fStallLeft, m_fStallRight)) {
        m_bStalled = true;
        events |= STALL;
    } else if (m_bStalled && s.alphaLeft < m_fStallLeft && s.alphaRight < m_fStallRight &&
               s.airspeed >= kRecoverSpeeds * m_fStallSpeed && -s.vel.y <= kRecoverSink) {
        m_bStalled = false;
        events |= RECOVERED;
    }
    return events;
}
