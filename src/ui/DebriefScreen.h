#pragma once
// The crash debrief, a page of its own: the cause in one line, and a plot of the last ten seconds
// before the crash: above, the height (yellow, its scale on the left) and the airspeed (light cyan,
// its scale on the right, the stall speed marked by a dashed light red line); below, the three
// stick inputs (aileron light green, elevator light magenta, rudder light blue) from -1 to 1 about
// a dark grey zero line. The time runs left to right, 50 pixels a second, the crash at the right.
//
// The scales: the height from 0 to the highest height rounded up to 10 m (at least 10 m), the
// airspeed from 0 to the larger of the fastest speed and 1.5 times the stall speed, in km/h,
// rounded up to 10 km/h. A value at (t, v) stands at x = kPlotLeft + (t - (tCrash - 10 s)) x 50,
// y = bottom - v / top of the scale x (bottom - top), both truncated, and the curve joins the
// frames with lines.

#include "sim/CrashReport.h"

class DebriefScreen {
public:
    static constexpr int kPlotLeft = 70, kPlotRight = 570; // 10 s
    static constexpr int kUpperTop = 72, kUpperBottom = 182;
    static constexpr int kLowerTop = 204, kLowerBottom = 294;
    static constexpr int kFrameColor = 8, kLabelColor = 7;
    static constexpr int kHeightColor = 14, kSpeedColor = 11, kStallColor = 12;
    static constexpr int kAileronColor = 10, kElevatorColor = 13, kRudderColor = 9;

    // Draws the debrief on the page being drawn (the caller clears it and shows it).
    static void Draw(const CrashReport &report);
    // The scales' tops for these frames: metres and km/h.
    static float HeightScale(const CrashReport &report);
    static float SpeedScale(const CrashReport &report);
};
