/*
 * Turns the words of a check into a quantity, a relation and a bound, then measures flight frames
 * against them and words the outcome. A row of the table pairs a name, label and unit with the
 * function that computes the value from the current frame, the start of the phase and the check's
 * own arguments. Parse stores a pointer to its row in the check, so measuring and printing need a
 * Parse that succeeded. Margin holds the arithmetic of the relations: Holds tests its sign, and
 * Describe asks Holds whether the value needs a reason after it.
 */
#include "sim/LessonCheck.h"

#include "math/PortableMath.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr float kRadPerDeg = 3.14159265358979f / 180.0f;
constexpr float kKmhPerMs = 3.6f;

float Horizontal(float dx, float dz) { return std::sqrt(dx * dx + dz * dz); }

float Height(const FlightSample &s, const PhaseStart &, const float *) { return s.pos.y; }
float Speed(const FlightSample &s, const PhaseStart &, const float *) { return s.airspeed * kKmhPerMs; }
float Bank(const FlightSample &s, const PhaseStart &, const float *) { return std::fabs(s.bank); }
float Pitch(const FlightSample &s, const PhaseStart &, const float *) { return s.pitch; }
// The sign is reversed so that descending counts as positive: a vertical speed of -2 m/s is a sink
// of 2, and a climb gives a negative sink.
float Sink(const FlightSample &s, const PhaseStart &, const float *) { return -s.vel.y; }
float Distance(const FlightSample &s, const PhaseStart &, const float *)
{
    return s.PilotDistance();
}
float DistanceTo(const FlightSample &s, const PhaseStart &, const float *a)
{
    return Horizontal(s.pos.x - a[0], s.pos.z - a[1]);
}
float Offset(const FlightSample &s, const PhaseStart &, const float *) { return s.CentreLineOffset(); }
float OffsetFrom(const FlightSample &s, const PhaseStart &, const float *a)
{
    // The line through (x, z) along the compass heading: its direction is (sin h, -cos h).
    const float h = a[2] * kRadPerDeg;
    // The cross product of the offset and the unit direction is the distance square to the line;
    // fabs drops the side. For heading 270 the direction is (-1, 0), so through 0,0 a model at z =
    // 5 is 5 m off whatever its x.
    return std::fabs((s.pos.x - a[0]) * -portable::Cos(h) - (s.pos.z - a[1]) * portable::Sin(h));
}
float Heading(const FlightSample &s, const PhaseStart &, const float *) { return s.heading; }
float Time(const FlightSample &s, const PhaseStart &, const float *) { return static_cast<float>(s.time); }
float Wheels(const FlightSample &s, const PhaseStart &, const float *) { return static_cast<float>(s.wheels); }
float Throttle(const FlightSample &s, const PhaseStart &, const float *) { return s.throttle * 100.0f; }
// Positive below the height at which the phase began, negative after a climb above it.
float Drop(const FlightSample &s, const PhaseStart &p, const float *) { return p.sample.pos.y - s.pos.y; }
float Turn(const FlightSample &, const PhaseStart &p, const float *) { return p.turn; }
float LeftTurn(const FlightSample &, const PhaseStart &p, const float *) { return p.leftTurn; }
float RightTurn(const FlightSample &, const PhaseStart &p, const float *) { return p.rightTurn; }

// The quantities a lesson can check. A new one is a row here and a function above.
const LessonQuantity kQuantities[] = {
    {"height", "Height", "m", 1, 0, false, Height},
    {"speed", "Speed", "km/h", 0, 0, false, Speed},
    {"bank", "Bank", "deg", 0, 0, false, Bank},
    {"pitch", "Pitch", "deg", 0, 0, false, Pitch},
    {"sink", "Sink", "m/s", 1, 0, false, Sink},
    {"distance", "Distance", "m", 0, 0, false, Distance},
    {"distance-to", "Distance", "m", 0, 2, false, DistanceTo},
    {"offset", "Centre line", "m", 1, 0, false, Offset},
    {"offset-from", "Line", "m", 1, 3, false, OffsetFrom},
    {"heading", "Heading", "deg", 0, 0, true, Heading},
    {"time", "Time", "s", 1, 0, false, Time},
    {"wheels", "Wheels", "", 0, 0, false, Wheels},
    {"throttle", "Throttle", "%", 0, 0, false, Throttle},
    {"drop", "Height lost", "m", 1, 0, false, Drop},
    {"turn", "Turn", "deg", 0, 0, false, Turn},
    {"left-turn", "Left turn", "deg", 0, 0, false, LeftTurn},
    {"right-turn", "Right turn", "deg", 0, 0, false, RightTurn},
};

// The order must be that of LessonCheck::Relation, since Parse casts the index found here to the
// enum.
const char *const kRelations[] = {"<", "<=", ">", ">=", "within"};

// A number word: finite, within a million either way.
bool Number(const std::string &word, float &value)
{
    // An empty word has to be refused here: strtod would consume nothing, leave end on the
    // terminator and pass it as 0.
    if (word.empty() || word.size() > 32)
        return false;
    char *end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    // The whole word must be consumed, so "20m" is refused. strtod also accepts "nan" and "inf"; a
    // NaN would slip past the range comparison, hence isfinite.
    if (!end || *end != '\0' || !std::isfinite(v) || std::fabs(v) > 1e6)
        return false;
    value = static_cast<float>(v);
    return true;
}

// "x,z" or "x,z,heading": exactly n numbers separated by commas.
bool Numbers(const std::string &word, int n, float *values)
{
    size_t from = 0;
    for (int i = 0; i < n; ++i) {
        const size_t comma = word.find(',', from);
        const bool last = i == n - 1;
        // Every number but the last must be followed by a comma, and the last must not be. With n
        // = 2, "3" fails at the first number and "3,4,5" at the second.
        if (last != (comma == std::string::npos))
            return false;
        if (!Number(word.substr(from, last ? std::string::npos : comma - from), values[i]))
            return false;
        // After the last number comma is npos and this wraps to 0, which is harmless because the
        // loop ends there.
        from = comma + 1;
    }
    return true;
}

std::string Format(float value, int decimals)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    // "-0" reads as a fault.
    std::string s = text;
    // Testing the printed text rather than the value catches negatives that round to zero: -0.04
    // with one decimal prints as "-0.0" and becomes "0.0".
    if (s[0] == '-' && std::strtod(s.c_str(), nullptr) == 0.0)
        s.erase(0, 1);
    return s;
}

std::string WithUnit(const std::string &number, const char *unit)
{
    return *unit ? number + " " + unit : number;
}

} // namespace

const LessonQuantity *LessonQuantities(int &count)
{
    count = static_cast<int>(sizeof kQuantities / sizeof kQuantities[0]);
    return kQuantities;
}

// The name must match exactly, case included. The pointer refers to the static table, so a check
// may keep it for the whole run.
const LessonQuantity *FindLessonQuantity(const std::string &name)
{
    for (const LessonQuantity &q : kQuantities)
        if (name == q.name)
            return &q;
    return nullptr;
}

// A stall bound is a factor until the model is known: 1.3 with a stall speed of 10 m/s gives 1.3 x
// 10 x 3.6 = 46.8 km/h.
float LessonCheck::Bound(float stallSpeed) const { return perStall ? bound * stallSpeed * kKmhPerMs : bound; }

// Positive inside the bound, negative past it, in the quantity's unit, so values of one check can
// be ranked whatever the relation. For "bank <= 20" a bank of 12 gives 8 and one of 38 gives -18.
float LessonCheck::Margin(float value, float stallSpeed) const
{
    const float b = Bound(stallSpeed);
    switch (relation) {
    case LESS:
    case LESS_EQUAL:
        return b - value;
    case GREATER:
    case GREATER_EQUAL:
        return value - b;
    case WITHIN:
        // Angles need the difference round the circle: for within 15 of 350, a heading of 5 is 15
        // away and leaves a margin of 0, where plain subtraction would make it 345 away.
        return b - std::fabs(quantity->angle ? FlightSample::HeadingDifference(value, centre) : value - centre);
    }
    return 0.0f;
}

bool LessonCheck::Holds(float value, float stallSpeed) const
{
    const float m = Margin(value, stallSpeed);
    // The strict relations share their margin with the others and differ only at exactly 0: a
    // value of 20 holds "<= 20" but not "< 20".
    return (relation == LESS || relation == GREATER) ? m > 0.0f : m >= 0.0f;
}

std::string LessonCheck::ValueText(float value) const
{
    return WithUnit(Format(value, quantity->decimals), quantity->unit);
}

std::string LessonCheck::BoundText(float stallSpeed) const
{
    // A bound is printed as the lesson gives it: a whole number without decimals.
    auto number = [&](float v) { return Format(v, v == std::floor(v) ? 0 : quantity->decimals); };
    if (relation == WITHIN)
        return WithUnit(number(bound), quantity->unit) + " of " + WithUnit(number(centre), quantity->unit);
    // The product of factor and stall speed is rarely whole, so it takes the quantity's decimals,
    // and the factor follows in brackets to show where it came from.
    std::string s = WithUnit(perStall ? Format(Bound(stallSpeed), quantity->decimals) : number(bound), quantity->unit);
    if (perStall)
        s += " (" + Format(bound, 2) + " x stall)";
    return s;
}

std::string LessonCheck::Describe(float value, float stallSpeed) const
{
    std::string head = std::string(quantity->label) + " " + ValueText(value);
    if (Holds(value, stallSpeed))
        return head;
    // A value just past its bound is printed finely enough to be seen past it.
    const float b = relation == WITHIN ? centre + (value > centre ? bound : -bound) : Bound(stallSpeed);
    // Adds a decimal while value and bound still print alike, up to three more. A bank of 20.3
    // against 20 would read "20 deg > 20 deg"; one step makes it "20.3 deg > 20 deg".
    for (int d = quantity->decimals; d < quantity->decimals + 3 && Format(value, d) == Format(b, d); ++d)
        head = std::string(quantity->label) + " " + WithUnit(Format(value, d + 1), quantity->unit);
    // The relation that the value has instead.
    static const char *const kBroken[] = {">=", ">", "<=", "<", ""};
    // "within" has no opposite sign to print, so it leaves before the table is indexed by the
    // relation.
    if (relation == WITHIN)
        return head + " not within " + BoundText(stallSpeed);
    return head + " " + kBroken[relation] + " " + BoundText(stallSpeed);
}

// Walks the words with the index i, each step testing i against count before it reads. On false
// the check may be partly filled and must not be used.
bool LessonCheck::Parse(const std::string *words, int count, LessonCheck &check, std::string &why)
{
    // Clears what an earlier use left behind; the text is appended to at the end and relies on
    // starting empty.
    check = LessonCheck();
    if (count < 1) {
        why = "a check wants a quantity, a relation and a bound";
        return false;
    }
    check.quantity = FindLessonQuantity(words[0]);
    if (!check.quantity) {
        why = "unknown quantity '" + words[0] + "' (";
        for (const LessonQuantity &q : kQuantities)
            why += std::string(&q == kQuantities ? "" : ", ") + q.name;
        why += ")";
        return false;
    }
    int i = 1;
    if (check.quantity->arguments > 0) {
        if (i >= count || !Numbers(words[i], check.quantity->arguments, check.args)) {
            why = std::string("'") + check.quantity->name + "' wants " +
                  (check.quantity->arguments == 2 ? "x,z" : "x,z,heading") + " after it";
            return false;
        }
        ++i;
    }
    if (i >= count) {
        why = std::string("'") + check.quantity->name + "' wants a relation (<, <=, >, >=, within) and a bound";
        return false;
    }
    int relation = -1;
    for (int r = 0; r < 5; ++r)
        if (words[i] == kRelations[r])
            relation = r;
    if (relation < 0) {
        why = "unknown relation '" + words[i] + "' (<, <=, >, >=, within)";
        return false;
    }
    check.relation = static_cast<Relation>(relation);
    ++i;
    if (i >= count || !Number(words[i], check.bound)) {
        why = std::string("the check of '") + check.quantity->name + "' has no bound" +
              (i < count ? " ('" + words[i] + "' is no number)" : "");
        return false;
    }
    ++i;
    if (check.relation == WITHIN) {
        // A distance from the centre is never negative, so a negative bound could not hold for any
        // value.
        if (check.bound < 0.0f) {
            why = "'within' wants a distance of 0 or more";
            return false;
        }
        // Two more words are needed, "of" and the centre, hence the test of i + 1.
        if (i + 1 >= count || words[i] != "of" || !Number(words[i + 1], check.centre)) {
            why = "'within' wants '<number> of <number>'";
            return false;
        }
        i += 2;
    }
    // The unit is optional: without one the numbers are taken in the quantity's own unit.
    if (i < count) {
        const std::string &unit = words[i];
        const std::string own = check.quantity->unit;
        const bool isAngle = own == "deg" && unit == "degrees";
        if (unit == own || isAngle) {
        } else if (own == "km/h" && unit == "m/s") {
            // Both numbers are converted, so "within 2 of 15 m/s" becomes 7.2 of 54 km/h. For the
            // other relations the centre is 0 and stays so.
            check.bound *= kKmhPerMs;
            check.centre *= kKmhPerMs;
        } else if (own == "km/h" && unit == "stall" && check.relation != WITHIN) {
            // The multiplication waits for Bound, because the stall speed is not known while
            // parsing. "within" is kept out of this branch since its centre is not scaled by the
            // stall speed.
            check.perStall = true;
        } else {
            why = "'" + unit + "' is not a unit of " + check.quantity->name + " (" + (own.empty() ? "none" : own) +
                  (own == "km/h" ? ", m/s, stall" : "") + ")";
            return false;
        }
        ++i;
    }
    // Leftover words are refused rather than ignored, so a mistyped line does not pass as a
    // shorter check.
    if (i < count) {
        why = "'" + words[i] + "' after the check";
        return false;
    }
    // Joined with single spaces, whatever spacing the lesson line had.
    for (int k = 0; k < count; ++k)
        check.text += (k ? " " : "") + words[k];
    return true;
}
