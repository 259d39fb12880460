/*
 * Measures the float functions in trig against the double functions of the C library. The sweeps
 * walk evenly spaced arguments, turn each result into an error with UlpsFrom and keep only the
 * worst, so a bad function fails once rather than thousands of times. Signed zeros, infinities and
 * NaN need more than an ulp distance, so they go through a table compared with SameFloat.
 */
#include "math/PortableTrig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>

namespace {

// The distance of a float from the float nearest to an exact value, in float ulps.
double UlpsFrom(float got, double exact)
{
    const float nearest = static_cast<float>(exact);
    // The correctly rounded float counts as no error, although rounding alone can leave it half an
    // ulp from exact.
    if (got == nearest)
        return 0.0;
    // The spacing is taken away from zero: for 1.0 it is 2^-23, twice the spacing just below 1.0.
    const float ulp = std::nextafter(std::fabs(nearest), std::numeric_limits<float>::infinity()) - std::fabs(nearest);
    // Measured from the exact value, not from nearest, so a direct neighbour scores roughly 0.5 to
    // 1.5. A limit of 1.0 accepts the neighbour on the exact value's side and rejects the one on
    // the other side.
    return std::fabs(static_cast<double>(got) - exact) / ulp;
}

struct Sweep {
    const char *name;
    std::function<float(float)> portable;
    std::function<double(double)> exact;
    float from, to;
};

TEST(PortableTrigTest, WithinOneUlpOfTheExactValueAcrossTheirRanges)
{
    // Tan ends at 1.5, short of its pole at pi/2, about 1.5708. Acos is steepest at both ends, so
    // these get sweeps of their own, with steps of 0.001 / 200000 = 5e-9 instead of 1e-5.
    const Sweep sweeps[] = {
        {"Sin", trig::Sin, [](double x) { return std::sin(x); }, -10.0f, 10.0f},
        {"Sin small", trig::Sin, [](double x) { return std::sin(x); }, -1e-3f, 1e-3f},
        {"Sin far", trig::Sin, [](double x) { return std::sin(x); }, -1e5f, 1e5f},
        {"Cos", trig::Cos, [](double x) { return std::cos(x); }, -10.0f, 10.0f},
        {"Cos far", trig::Cos, [](double x) { return std::cos(x); }, -1e5f, 1e5f},
        {"Tan", trig::Tan, [](double x) { return std::tan(x); }, -1.5f, 1.5f},
        {"Acos", trig::Acos, [](double x) { return std::acos(x); }, -1.0f, 1.0f},
        {"Acos near 1", trig::Acos, [](double x) { return std::acos(x); }, 0.999f, 1.0f},
        {"Acos near -1", trig::Acos, [](double x) { return std::acos(x); }, -1.0f, -0.999f},
    };
    for (const Sweep &s : sweeps) {
        double worst = 0.0;
        float worstAt = 0.0f;
        const int n = 200000;
        for (int i = 0; i <= n; ++i) {
            const float x = s.from + (s.to - s.from) * static_cast<float>(i) / n;
            // The float x widens to double without loss, so both functions see the same argument.
            const double u = UlpsFrom(s.portable(x), s.exact(x));
            if (u > worst) {
                worst = u;
                worstAt = x;
            }
        }
        EXPECT_LE(worst, 1.0) << s.name << " at " << worstAt;
    }
}

TEST(PortableTrigTest, Atan2WithinOneUlpInEveryQuadrant)
{
    double worst = 0.0;
    for (int i = -300; i <= 300; ++i)
        for (int j = -300; j <= 300; ++j) {
            const float y = i * 0.0173f, x = j * 0.0311f;
            // The origin is left to the special values, where the result depends on the signs of
            // the zeros.
            if (x == 0.0f && y == 0.0f)
                continue;
            worst = std::max(worst, UlpsFrom(trig::Atan2(y, x), std::atan2(static_cast<double>(y), static_cast<double>(x))));
        }
    EXPECT_LE(worst, 1.0);
}

bool SameFloat(float a, float b)
{
    // NaN is unequal even to itself, so == below could not match an expected NaN.
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    // +0 == -0 holds, so it takes the sign bit to tell them apart.
    return a == b && std::signbit(a) == std::signbit(b);
}

TEST(PortableTrigTest, SpecialValuesAsTheCLibraryGivesThem)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float pi = static_cast<float>(M_PI), half = static_cast<float>(M_PI / 2);
    const struct {
        const char *what;
        float got, expected;
    } cases[] = {
        {"Sin(+0)", trig::Sin(0.0f), 0.0f},       {"Sin(-0)", trig::Sin(-0.0f), -0.0f},
        {"Cos(0)", trig::Cos(0.0f), 1.0f},        {"Tan(-0)", trig::Tan(-0.0f), -0.0f},
        {"Sin(inf)", trig::Sin(inf), nan},        {"Cos(-inf)", trig::Cos(-inf), nan},
        {"Tan(nan)", trig::Tan(nan), nan},        {"Acos(1)", trig::Acos(1.0f), 0.0f},
        {"Acos(-1)", trig::Acos(-1.0f), pi},      {"Acos(0)", trig::Acos(0.0f), half},
        {"Acos(1.0001)", trig::Acos(1.0001f), nan}, {"Acos(nan)", trig::Acos(nan), nan},
        {"Atan2(+0, +0)", trig::Atan2(0.0f, 0.0f), 0.0f}, {"Atan2(-0, +0)", trig::Atan2(-0.0f, 0.0f), -0.0f},
        {"Atan2(+0, -0)", trig::Atan2(0.0f, -0.0f), pi},  {"Atan2(-0, -1)", trig::Atan2(-0.0f, -1.0f), -pi},
        {"Atan2(1, 0)", trig::Atan2(1.0f, 0.0f), half},   {"Atan2(-1, -0)", trig::Atan2(-1.0f, -0.0f), -half},
        {"Atan2(1, inf)", trig::Atan2(1.0f, inf), 0.0f},  {"Atan2(-1, -inf)", trig::Atan2(-1.0f, -inf), -pi},
        {"Atan2(inf, inf)", trig::Atan2(inf, inf), static_cast<float>(M_PI / 4)},
        {"Atan2(-inf, -inf)", trig::Atan2(-inf, -inf), static_cast<float>(-3 * M_PI / 4)},
        {"Atan2(inf, 1)", trig::Atan2(inf, 1.0f), half},  {"Atan2(nan, 1)", trig::Atan2(nan, 1.0f), nan},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(SameFloat(c.got, c.expected)) << c.what << " = " << c.got << ", not " << c.expected;
}

} // namespace
