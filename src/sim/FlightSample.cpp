#include "sim/FlightSample.h"

#include "math/PortableMath.h"
#include "physics/Aircraft.h"

#include <cmath>

namespace {
constexpr float kDegPerRad = 57.29577951308232f;
const Vector kPilotEye(6.0f, 1.0f, 6.0f);
constexpr float kRunwayHalfLength = 100.0f;
} // namespace

float FlightSample::HeadingDifference(float a, float b)
{
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    if (d < -180.0f)
        d += 360.0f;
    return d;
}

bool FlightSample::Stalled(float stallSpeed, float angleLeft, float angleRight) const
{
    auto past = [](float alpha, float angle) { return alpha > angle && alpha < 90.0f; };
    return (past(alphaLeft, angleLeft) || past(alphaRight, angleRight)) && airspeed < kStallSpeeds * stallSpeed;
}

float FlightSample::PilotDistance() const { return (pos - kPilotEye).Magnitude(); }

float FlightSample::CentreLineOffset() const { return std::fabs(pos.z); }

float FlightSample::PastThreshold() const
{
    // A heading from 180 to 360 points the nose towards -x: it lands from the x = 100 end.
    const bool bWest = heading > 180.0f;
    return bWest ? kRunwayHalfLength - pos.x : pos.x + kRunwayHalfLength;
}

FlightSample FlightSample::Of(const Aircraft &a, double time, float lastHeading)
{
    FlightSample s;
    s.time = time;
    s.pos = a.m_vPos;
    s.vel = a.m_vVel;
    s.airspeed = a.m_fAirVelCM;
    const Matrix33 &m = a.m_mSys;
    // Body x is the right wing, y up, z the tail: the nose points along -z.
    // The flight school's decisions end flights, which a journal replays: the portable functions,
    // so that they come out alike on every machine.
    s.bank = portable::Atan2(-m.v1.y, m.v2.y) * kDegPerRad;
    const float fNoseUp = m.v3.y > 1.0f ? -1.0f : (m.v3.y < -1.0f ? 1.0f : -m.v3.y);
    s.pitch = portable::Atan2(fNoseUp, std::sqrt(1.0f - fNoseUp * fNoseUp)) * kDegPerRad;
    // As the compass: the heading of the fuselage's horizontal part.
    s.heading = lastHeading;
    if (std::fabs(m.v3.x) > 0.0001f || std::fabs(m.v3.z) > 0.0001f) {
        float d = portable::Atan2(m.v3.z, m.v3.x) * kDegPerRad - 90.0f;
        s.heading = d < 0.0f ? d + 360.0f : d;
    }
    s.aileron = a.InputValue(Aircraft::INPUT_AILERON);
    s.elevator = a.InputValue(Aircraft::INPUT_ELEVATOR);
    s.rudder = a.InputValue(Aircraft::INPUT_RUDDER);
    s.throttle = a.m_fThrustMax > 0.0f ? a.m_fThrust / a.m_fThrustMax : 0.0f;
    s.alphaLeft = a.m_fLAngleAttack * kDegPerRad;
    s.alphaRight = a.m_fRAngleAttack * kDegPerRad;
    s.wheels = a.WheelsOnGround();
    s.wheelClearance = a.WheelClearance();
    s.crashPoint = a.CrashPointOnGround();
    return s;
}
