#pragma once
// Why the model crashed, as the debrief tells it: a cause chosen from the last seconds of the
// flight, and those seconds themselves for the plot.

#include "sim/FlightSample.h"

#include <deque>
#include <string>

struct CrashReport {
    enum Cause { STALL, SPIRAL, TOO_STEEP, TOO_FAST, OUT_OF_SIGHT, HIT_THE_GROUND };
    // The causes' limits: looked for in the last kCauseSeconds before the crash (the first that
    // applies, in the order of the enumeration).
    static constexpr double kCauseSeconds = 5.0;
    static constexpr float kSightDistance = 250.0f; // m from the pilot
    static constexpr float kSpiralBank = 60.0f;     // deg, while losing height
    static constexpr float kSteepSink = 4.0f;       // m/s at the ground
    static constexpr float kFastSpeeds = 2.0f;      // stall speeds at the ground
    static constexpr double kPlotSeconds = 10.0;    // the plot's span

    Cause cause = HIT_THE_GROUND;
    std::string text;  // the one-line cause, "Stall: ..."
    float stallSpeed = 0.0f; // m/s
    std::deque<FlightSample> history; // the last kPlotSeconds, the crash frame last

    // The cause of a crash at the history's last frame; stall angles in degrees.
    static CrashReport Of(const std::deque<FlightSample> &history, float stallSpeed, float stallAngleLeft,
                          float stallAngleRight);
    static const char *CauseName(Cause cause);
};
