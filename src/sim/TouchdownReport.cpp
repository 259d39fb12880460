/*
 * Grades one landing from its sink and bounce and formats its figures as a short text or a full
 * line. The grade is not stored but worked out on each call, so it follows the fields.
 */
#include "sim/TouchdownReport.h"

#include <cmath>
#include <cstdio>

TouchdownReport::Grade TouchdownReport::GradeOf(float sink, float bounce)
{
    if (bounce >= kBounced)
        return BOUNCED;
    // A soft sink is not enough: sink 0.5 with bounce 0.2 fails here and comes out Firm below.
    if (sink <= kGoodSink && bounce < kGoodBounce)
        return GOOD;
    return sink <= kFirmSink ? FIRM : HARD;
}

const char *TouchdownReport::GradeName(Grade grade)
{
    // The names stand in the order of the Grade enumerators, which index them.
    static const char *const kNames[] = {"Good", "Firm", "Hard", "Bounced"};
    return kNames[grade];
}

std::string TouchdownReport::Text() const
{
    char text[160];
    // Adding 0.0f turns a rounded -0 into +0, so a threshold of -0.3 prints as "+0" and not "-0".
    std::snprintf(text, sizeof text, "sink %.1f m/s  %.0f km/h  centre line %.1f m  threshold %+.0f m  bounce %.2f m",
                  static_cast<double>(sink < 0.0f ? 0.0f : sink), static_cast<double>(speed),
                  static_cast<double>(centreLine), static_cast<double>(std::round(threshold) + 0.0f),
                  static_cast<double>(bounce));
    return text;
}

std::string TouchdownReport::Line() const
{
    char text[200];
    std::snprintf(text, sizeof text,
                  "touchdown at %.6f s: %s, sink %.2f m/s, speed %.1f km/h, centre line %.2f m, threshold %+.1f m, "
                  "bounce %.3f m",
                  clock, GradeName(GetGrade()), static_cast<double>(sink), static_cast<double>(speed),
                  static_cast<double>(centreLine), static_cast<double>(threshold), static_cast<double>(bounce));
    return text;
}
