#include "Autopilot.h"

#include <cmath>

namespace {

constexpr float kRadPerDeg = 3.14159265358979f / 180.0f;
constexpr float kDegPerRad = 180.0f / 3.14159265358979f;

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The loops' gains: bank from a heading error, aileron from a bank error, pitch from a climb-rate
// error, elevator from a pitch error (a negative elevator raises the nose).
constexpr float kBankPerHeading = 1.2f, kMaxAileron = 0.35f;
constexpr float kAileronPerBank = 0.01f, kAileronPerRollRate = 0.002f;
constexpr float kPitchPerClimb = 4.0f, kLevelPitch = 2.0f;
constexpr float kElevatorPerPitch = 0.02f, kElevatorPerPitchRate = 0.004f, kTrimPerPitch = 0.004f;

} // namespace

float Track(const FlightSample &s)
{
    if (std::hypot(s.vel.x, s.vel.z) < 0.5f)
        return s.heading;
    // The nose at heading h points along (sin h, -cos h).
    float t = std::atan2(s.vel.x, -s.vel.z) * kDegPerRad;
    return t < 0.0f ? t + 360.0f : t;
}

const std::string &Autopilot::PhaseName() const
{
    static const std::string kDone = "done";
    return Finished() ? kDone : m_plan[m_nPhase].name;
}

void Autopilot::Step(const FlightSample &s, float dt, float aileron, float elevator, float &wantAileron,
                     float &wantElevator, float &wantThrottle)
{
    wantAileron = aileron;
    wantElevator = elevator;
    if (m_bFirst) {
        m_fLastBank = s.bank;
        m_fLastPitch = s.pitch;
        m_fLastHeading = s.heading;
        m_bFirst = false;
    }
    m_progress.turned += FlightSample::HeadingDifference(s.heading, m_fLastHeading);
    m_fLastHeading = s.heading;
    while (!Finished() && m_plan[m_nPhase].done && m_plan[m_nPhase].done(s, m_progress)) {
        ++m_nPhase;
        m_progress = PhaseProgress();
    }
    if (Finished())
        return;
    const Phase &p = m_plan[m_nPhase];
    m_progress.time += dt;
    const float rollRate = (s.bank - m_fLastBank) / dt, pitchRate = (s.pitch - m_fLastPitch) / dt;
    m_fLastBank = s.bank;
    m_fLastPitch = s.pitch;

    // Steering: the bank wanted, then the aileron that rolls to it.
    float bankCmd = 0.0f;
    switch (p.lateral) {
    case Phase::WINGS_LEVEL:
        break;
    case Phase::HEADING:
        bankCmd = Clamp(kBankPerHeading * FlightSample::HeadingDifference(p.heading, s.heading), -p.maxBank, p.maxBank);
        break;
    case Phase::BANK:
        bankCmd = p.bank;
        break;
    case Phase::LINE: {
        const float h = p.heading * kRadPerDeg;
        // How far right of the line the model is; steer back along it, the track (or the heading)
        // turned towards it by 2.5 degrees a metre, at most 30.
        const float right = (s.pos.x - p.lineX) * std::cos(h) + (s.pos.z - p.lineZ) * std::sin(h);
        const float want = p.heading - Clamp(2.5f * right, -30.0f, 30.0f);
        const float now = p.crab ? Track(s) : s.heading;
        bankCmd = Clamp(kBankPerHeading * FlightSample::HeadingDifference(want, now), -p.maxBank, p.maxBank);
        break;
    }
    case Phase::ROLL:
        break;
    case Phase::ORBIT: {
        float x = 0.0f, z = 0.0f;
        if (!p.centre || !p.centre(x, z))
            break;
        // Round the centre to the right: the centre abeam on the right wing, the heading turned
        // towards it by 2 degrees a metre the model is outside the circle (away when inside).
        const float dx = x - s.pos.x, dz = z - s.pos.z;
        const float bearing = std::atan2(dx, -dz) * kDegPerRad;
        const float off = Clamp(2.0f * (std::hypot(dx, dz) - p.radius), -60.0f, 80.0f);
        bankCmd = Clamp(kBankPerHeading * FlightSample::HeadingDifference(bearing - 90.0f + off, Track(s)), -p.maxBank,
                        p.maxBank);
        break;
    }
    }
    wantAileron = Clamp(p.steer * (kAileronPerBank * (bankCmd - s.bank) - kAileronPerRollRate * rollRate),
                        -p.steer * kMaxAileron, p.steer * kMaxAileron);
    if (p.lateral == Phase::ROLL)
        wantAileron = p.aileron;
    if (s.wheels > 0 && p.vertical != Phase::ELEVATOR)
        wantAileron = Clamp(kAileronPerBank * -s.bank, -kMaxAileron, kMaxAileron); // wings level on the ground

    // Climbing: the pitch wanted, then the elevator that holds it.
    float pitchCmd = p.pitch;
    const float ground = std::hypot(s.vel.x, s.vel.z);
    switch (p.vertical) {
    case Phase::PITCH:
        break;
    case Phase::HEIGHT: {
        const float vy = Clamp(0.25f * (p.height - s.pos.y), -2.0f, 2.5f);
        pitchCmd = Clamp(kLevelPitch + kPitchPerClimb * (vy - s.vel.y), -20.0f, 25.0f);
        break;
    }
    case Phase::GLIDE: {
        const float path = p.slope * std::fabs(s.pos.x - p.aimX);
        const float vy = Clamp(-p.slope * ground + 0.3f * (path - s.pos.y), -3.0f, 1.0f);
        pitchCmd = Clamp(kLevelPitch + kPitchPerClimb * (vy - s.vel.y), -20.0f, 15.0f);
        break;
    }
    case Phase::FLARE: {
        // The sink wanted falls with the height; the stick follows the sink itself, faster than
        // the pitch loop would.
        const float vy = -Clamp(0.5f * s.wheelClearance, 0.15f, 1.2f);
        m_fTrim = Clamp(m_fTrim + 0.15f * (s.vel.y - vy) * dt, -0.8f, 0.6f);
        wantElevator = Clamp(m_fTrim + 0.15f * (s.vel.y - vy) + kElevatorPerPitchRate * pitchRate, -0.8f, 0.8f);
        break;
    }
    case Phase::STALL_ENTRY:
        wantElevator = Clamp(elevator - p.elevator * dt, -1.0f, 1.0f);
        m_fTrim = wantElevator;
        break;
    case Phase::ELEVATOR:
        wantElevator = p.elevator;
        m_fTrim = wantElevator;
        break;
    }
    if (p.vertical != Phase::STALL_ENTRY && p.vertical != Phase::ELEVATOR && p.vertical != Phase::FLARE) {
        const float err = pitchCmd - s.pitch;
        m_fTrim = Clamp(m_fTrim - kTrimPerPitch * err * dt, -0.6f, 0.6f);
        wantElevator = Clamp(m_fTrim - kElevatorPerPitch * err + kElevatorPerPitchRate * pitchRate, -0.8f, 0.8f);
    }
    wantThrottle = p.throttle;
    if (p.vertical == Phase::GLIDE && p.powerOnGlide)
        wantThrottle = Clamp(p.throttle + 0.15f * (p.slope * std::fabs(s.pos.x - p.aimX) - s.pos.y), 0.0f, 0.7f);
}
