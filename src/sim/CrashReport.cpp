/*
 * Finds the cause of a crash by scanning the last seconds backwards for a stall, a spiral and the
 * greatest distance, then testing these and the last frame in a fixed order. The first match wins,
 * so a stall that ended in a steep dive is told as a stall. Speeds stay in m/s for the tests and
 * become km/h in the text.
 */
#include "sim/CrashReport.h"

#include <cmath>
#include <cstdio>

namespace {
constexpr float kKmhPerMs = 3.6f;
} // namespace

const char *CrashReport::CauseName(Cause cause)
{
    // Indexed by Cause, so the names must keep the order of the enumeration.
    static const char *const kNames[] = {"Stall", "Spiral", "Too steep", "Too fast", "Out of sight", "Hit the ground"};
    return kNames[cause];
}

CrashReport CrashReport::Of(const std::deque<FlightSample> &history, float stallSpeed, float stallAngleLeft,
                            float stallAngleRight)
{
    CrashReport r;
    r.history = history;
    r.stallSpeed = stallSpeed;
    // With no frame to judge, the cause stays HIT_THE_GROUND and the text empty.
    if (history.empty())
        return r;
    const FlightSample &last = history.back();
    // What the last seconds show, each kept at its most telling frame.
    float farthest = 0.0f, steepestBank = 0.0f, stallSpeedSeen = 0.0f;
    bool stall = false, spiral = false;
    // Newest first, so the loop can end at the first frame too old: with the crash at 42.0 s,
    // frames back to 37.0 s count.
    for (auto it = history.rbegin(); it != history.rend() && last.time - it->time <= kCauseSeconds; ++it) {
        const FlightSample &s = *it;
        farthest = std::fmax(farthest, s.PilotDistance());
        // Going backwards, the first hit is the stall nearest the crash, and its airspeed is the
        // one told.
        if (!stall && s.Stalled(stallSpeed, stallAngleLeft, stallAngleRight)) {
            stall = true;
            stallSpeedSeen = s.airspeed;
        }
        if (std::fabs(s.bank) > kSpiralBank && s.vel.y < 0.0f) {
            spiral = true;
            steepestBank = std::fmax(steepestBank, std::fabs(s.bank));
        }
    }
    char text[160];
    const double vs = stallSpeed * kKmhPerMs;
    if (stall) {
        r.cause = STALL;
        std::snprintf(text, sizeof text, "Stall: the wing stalled at %.0f km/h (stall speed %.0f km/h)",
                      static_cast<double>(stallSpeedSeen * kKmhPerMs), vs);
    } else if (spiral) {
        r.cause = SPIRAL;
        std::snprintf(text, sizeof text, "Spiral: banked %.0f deg while losing height", static_cast<double>(steepestBank));
    } else if (-last.vel.y > kSteepSink) {
        r.cause = TOO_STEEP;
        std::snprintf(text, sizeof text, "Too steep: sinking %.1f m/s at the ground", static_cast<double>(-last.vel.y));
    } else if (last.airspeed > kFastSpeeds * stallSpeed) {
        // A stall speed of 8 m/s puts the limit at 16 m/s, told as 58 km/h. The text spells out
        // "twice", so it has to change with kFastSpeeds.
        r.cause = TOO_FAST;
        std::snprintf(text, sizeof text, "Too fast: %.0f km/h at the ground (twice the stall speed is %.0f km/h)",
                      static_cast<double>(last.airspeed * kKmhPerMs), kFastSpeeds * vs);
    } else if (farthest > kSightDistance) {
        r.cause = OUT_OF_SIGHT;
        std::snprintf(text, sizeof text, "Out of sight: %.0f m from you; keep it within %.0f m", static_cast<double>(farthest),
                      static_cast<double>(kSightDistance));
    } else {
        r.cause = HIT_THE_GROUND;
        std::snprintf(text, sizeof text, "Hit the ground");
    }
    r.text = text;
    return r;
}
