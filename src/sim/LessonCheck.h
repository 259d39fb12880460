#pragma once
// One check of a lesson: a quantity of the flight, a relation and a bound, such as "bank <= 20"
// or "heading within 15 of 270". The quantities are one table (below): a lesson file names them,
// the score measures them and the screens print them with their units.

#include "sim/FlightSample.h"

#include <string>

// What a quantity is measured against beside the frame itself: the frame on which the goal's
// phase began, and the turns made since.
struct PhaseStart {
    FlightSample sample;
    float turn = 0.0f, leftTurn = 0.0f, rightTurn = 0.0f; // degrees since the phase began
};

struct LessonQuantity {
    const char *name;  // as a lesson file writes it
    const char *label; // as the screens print it
    const char *unit;  // its unit, "" for a count
    int decimals;      // printed with this many
    int arguments;     // numbers after the name, as one word "x,z" or "x,z,heading" (0, 2 or 3)
    bool angle;        // "within" compares it round the circle
    // Its value now; args are the arguments.
    float (*value)(const FlightSample &now, const PhaseStart &phase, const float *args);
};

// The table of quantities, and a quantity by name (null when there is none).
const LessonQuantity *LessonQuantities(int &count);
const LessonQuantity *FindLessonQuantity(const std::string &name);

struct LessonCheck {
    enum Relation { LESS, LESS_EQUAL, GREATER, GREATER_EQUAL, WITHIN };
    const LessonQuantity *quantity = nullptr;
    float args[3] = {0, 0, 0};
    Relation relation = LESS_EQUAL;
    float bound = 0.0f;   // the bound, or within's distance, in the quantity's unit (or x stall)
    float centre = 0.0f;  // within: the value it is measured from
    bool perStall = false; // speed only: the bound is that many times the stall speed
    std::string text;     // the check as written, for messages

    // The bound in the quantity's unit (km/h for speed) for a model of this stall speed (m/s).
    float Bound(float stallSpeed) const;
    // Whether a value holds it.
    bool Holds(float value, float stallSpeed) const;
    // How far a value is from breaking it (positive while it holds): to pick the worst and the
    // best value of a phase.
    float Margin(float value, float stallSpeed) const;
    // "Bank 38 deg > 20 deg": the value and why it does not hold (or "Bank 12 deg" when it does).
    std::string Describe(float value, float stallSpeed) const;
    // "20 m", "41 km/h (1.3 x stall)", "15 deg of 270 deg": the bound as the screens print it.
    std::string BoundText(float stallSpeed) const;
    // The value with its unit, "12.3 m".
    std::string ValueText(float value) const;

    // Reads "<quantity> [<args>] <relation> <number> [<unit>]" or "<quantity> [<args>] within
    // <number> of <number> [<unit>]" from the count words; false with why.
    static bool Parse(const std::string *words, int count, LessonCheck &check, std::string &why);
};
