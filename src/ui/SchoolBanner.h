#pragma once
// The flight school's lines at the top of the flight's page: the goal line of the lesson flown
// ("Climb to 20 m, wings level: 12.0 m") and the touchdown report after a landing, its grade in a
// colour of its own over its values.

#include "sim/TouchdownReport.h"

#include <string>

class SchoolBanner {
public:
    static constexpr int kGoalY = 8;          // the goal line's top, centred on the page
    static constexpr int kGradeY = 24;        // the touchdown report's grade line
    static constexpr int kReportY = 40;       // and its values
    static constexpr int kGoalColor = 14;     // yellow, as the instruments' numbers
    static constexpr int kValuesColor = 15;

    static void DrawGoal(const std::string &text);
    static void DrawTouchdown(const TouchdownReport &report);
    // Good light green, Firm yellow, Hard light red, Bounced light magenta.
    static int GradeColor(TouchdownReport::Grade grade);
};
