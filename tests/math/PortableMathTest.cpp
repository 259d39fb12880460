/*
 * Measures the portable math functions against the C library. Sweeps compare results over ranges
 * of input and keep the worst error in ulps, found by UlpsFrom. Separate tests tie float overloads
 * to the double ones, cover Atan2 on a grid around the origin, and compare special values exactly
 * through Same, since an error in ulps means nothing for NaN, infinity or the sign of zero.
 */
#include "math/PortableMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// The distance of a result from the exact value (the C library's double result, within a double
// ulp of it), in ulps of the result's type.
template <typename T> double UlpsFrom(T got, double exact)
{
    // A correctly rounded result counts as 0, although the exact value may lie up to half an ulp
    // away.
    const T nearest = static_cast<T>(exact);
    if (got == nearest)
        return 0.0;
    const T a = std::fabs(nearest);
    // The gap to the next value away from zero. Just below a power of two the spacing is half as
    // wide, so an error there counts for half.
    const double ulp = static_cast<double>(std::nextafter(a, std::numeric_limits<T>::infinity()) - a);
    // Measured from the unrounded value. If that lies 0.4 ulp above the nearest float, the next
    // float up is 0.6 off and passes a limit of 1, while the next one down is 1.4 off and fails.
    return std::fabs(static_cast<double>(got) - exact) / ulp;
}

// One function of one variable over one range. Both callables take a double, so Pow is swept with
// either its base or its exponent fixed.
struct Sweep {
    const char *name;
    std::function<double(double)> portable;
    std::function<double(double)> exact;
    double from, to;
    // The limit for the double result; a row that leaves it out gets 4.
    double doubleUlps = 4.0;
};

// Each function over its range, the float and the double overload (Pow's double error grows
// with |y log x|, at most 10 here).
TEST(PortableMathTest, WithinOneFloatUlpAndAFewDoubleUlpsAcrossTheirRanges)
{
    // Narrow ranges near 0 and 1 sample densely where results get close to zero or cancellation
    // costs digits, and the far ones test the reduction of large angles.
    const Sweep sweeps[] = {
        {"Sin", [](double x) { return portable::Sin(x); }, [](double x) { return std::sin(x); }, -10, 10},
        {"Sin small", [](double x) { return portable::Sin(x); }, [](double x) { return std::sin(x); }, -1e-3, 1e-3},
        {"Sin far", [](double x) { return portable::Sin(x); }, [](double x) { return std::sin(x); }, -1e5, 1e5},
        {"Cos", [](double x) { return portable::Cos(x); }, [](double x) { return std::cos(x); }, -10, 10},
        {"Cos far", [](double x) { return portable::Cos(x); }, [](double x) { return std::cos(x); }, -1e5, 1e5},
        {"Tan", [](double x) { return portable::Tan(x); }, [](double x) { return std::tan(x); }, -1.5, 1.5},
        {"Acos", [](double x) { return portable::Acos(x); }, [](double x) { return std::acos(x); }, -1, 1},
        {"Acos near 1", [](double x) { return portable::Acos(x); }, [](double x) { return std::acos(x); }, 0.999, 1},
        {"Acos near -1", [](double x) { return portable::Acos(x); }, [](double x) { return std::acos(x); }, -1, -0.999},
        {"Exp", [](double x) { return portable::Exp(x); }, [](double x) { return std::exp(x); }, -80, 80},
        {"Exp small", [](double x) { return portable::Exp(x); }, [](double x) { return std::exp(x); }, -1e-3, 1e-3},
        {"Log", [](double x) { return portable::Log(x); }, [](double x) { return std::log(x); }, 1e-6, 1e6},
        {"Log near 1", [](double x) { return portable::Log(x); }, [](double x) { return std::log(x); }, 0.99, 1.01},
        {"Pow 0.9^x", [](double y) { return portable::Pow(0.9, y); }, [](double y) { return std::pow(0.9, y); }, -50, 50, 16},
        {"Pow x^1.2", [](double x) { return portable::Pow(x, 1.2); }, [](double x) { return std::pow(x, 1.2); }, 0.01, 100, 16},
    };
    for (const Sweep &s : sweeps) {
        double worstFloat = 0.0, worstDouble = 0.0;
        // Both ends are included, so each row has 100001 points; -10 to 10 is stepped by 0.0002.
        const int n = 100000;
        for (int i = 0; i <= n; ++i) {
            const double x = s.from + (s.to - s.from) * i / n;
            const float xf = static_cast<float>(x);
            // The reference is taken at the rounded input. Taken at x, it would charge the
            // function with the error of turning x into a float.
            const double exactOfFloat = s.exact(xf);
            // At an exact zero, as for Sin at 0, an ulp is the smallest subnormal, and the tiniest
            // difference would count as an enormous error.
            if (exactOfFloat != 0.0 && std::isfinite(exactOfFloat))
                worstFloat = std::max(worstFloat, UlpsFrom(static_cast<float>(s.portable(xf)), exactOfFloat));
            // The callable takes a double, so the float figure above is the double result rounded
            // to float, and this one is the same function without that rounding.
            const double exact = s.exact(x);
            if (exact != 0.0 && std::isfinite(exact))
                worstDouble = std::max(worstDouble, UlpsFrom(s.portable(x), exact));
        }
        EXPECT_LE(worstFloat, 1.0) << s.name;
        EXPECT_LE(worstDouble, s.doubleUlps) << s.name;
    }
}

TEST(PortableMathTest, FloatOverloadsRoundTheDoubleResultOnce)
{
    for (float x : {0.1f, 0.7f, -2.5f, 3.0f}) {
        // Equality is exact: the float overload must work in double and round only at the end,
        // since arithmetic in float would round at each step and could differ in the last bit.
        EXPECT_EQ(portable::Sin(x), static_cast<float>(portable::Sin(static_cast<double>(x))));
        EXPECT_EQ(portable::Exp(x), static_cast<float>(portable::Exp(static_cast<double>(x))));
    }
}

TEST(PortableMathTest, Atan2WithinAFloatUlpInEveryQuadrant)
{
    double worst = 0.0;
    for (int i = -300; i <= 300; ++i)
        for (int j = -300; j <= 300; ++j) {
            // The grid reaches about 5.2 in y and 9.3 in x on both sides of zero. The unequal
            // steps vary the ratio, and i = 0 or j = 0 puts points on the axes.
            const float y = i * 0.0173f, x = j * 0.0311f;
            // The origin has no direction; its results depend on the signs of the zeros and are
            // checked with the special values.
            if (x == 0.0f && y == 0.0f)
                continue;
            // Widening a float to double is exact, so both functions see the same point.
            worst = std::max(worst, UlpsFrom(portable::Atan2(y, x), std::atan2(static_cast<double>(y), static_cast<double>(x))));
        }
    EXPECT_LE(worst, 1.0);
}

bool Same(double a, double b)
{
    // NaN never equals itself, so two NaNs have to be matched here, whatever their sign or
    // payload.
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    // 0.0 == -0.0 is true, so the sign bit is needed to tell them apart.
    return a == b && std::signbit(a) == std::signbit(b);
}

TEST(PortableMathTest, SpecialValuesAsTheCLibraryGivesThem)
{
    // Signed zeros select the result at a branch: Atan2(+0, -0) is pi but Atan2(+0, +0) is 0, and
    // Pow(-0, -1) is -inf because an odd power keeps the sign. Exp(1000) overflows, as a double
    // ends near e^709.8. Pow(nan, 0) and Pow(1, nan) are the rows where a NaN input still gives a
    // number.
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char *what;
        double got, expected;
    } cases[] = {
        {"Sin(+0)", portable::Sin(0.0), 0.0},         {"Sin(-0)", portable::Sin(-0.0), -0.0},
        {"Cos(0)", portable::Cos(0.0), 1.0},          {"Tan(-0)", portable::Tan(-0.0), -0.0},
        {"Sin(inf)", portable::Sin(inf), nan},        {"Cos(-inf)", portable::Cos(-inf), nan},
        {"Tan(nan)", portable::Tan(nan), nan},        {"Acos(1)", portable::Acos(1.0), 0.0},
        {"Acos(-1)", portable::Acos(-1.0), M_PI},     {"Acos(0)", portable::Acos(0.0), M_PI / 2},
        {"Acos(1.0001)", portable::Acos(1.0001), nan}, {"Acos(nan)", portable::Acos(nan), nan},
        {"Atan2(+0, +0)", portable::Atan2(0.0, 0.0), 0.0}, {"Atan2(-0, +0)", portable::Atan2(-0.0, 0.0), -0.0},
        {"Atan2(+0, -0)", portable::Atan2(0.0, -0.0), M_PI}, {"Atan2(-0, -1)", portable::Atan2(-0.0, -1.0), -M_PI},
        {"Atan2(1, 0)", portable::Atan2(1.0, 0.0), M_PI / 2}, {"Atan2(-1, -0)", portable::Atan2(-1.0, -0.0), -M_PI / 2},
        {"Atan2(1, inf)", portable::Atan2(1.0, inf), 0.0},  {"Atan2(-1, -inf)", portable::Atan2(-1.0, -inf), -M_PI},
        {"Atan2(inf, inf)", portable::Atan2(inf, inf), M_PI / 4},
        {"Atan2(-inf, -inf)", portable::Atan2(-inf, -inf), -3 * M_PI / 4},
        {"Atan2(nan, 1)", portable::Atan2(nan, 1.0), nan},
        {"Exp(0)", portable::Exp(0.0), 1.0},          {"Exp(-inf)", portable::Exp(-inf), 0.0},
        {"Exp(inf)", portable::Exp(inf), inf},        {"Exp(1000)", portable::Exp(1000.0), inf},
        {"Exp(-1000)", portable::Exp(-1000.0), 0.0},  {"Exp(nan)", portable::Exp(nan), nan},
        {"Log(1)", portable::Log(1.0), 0.0},          {"Log(0)", portable::Log(0.0), -inf},
        {"Log(-1)", portable::Log(-1.0), nan},        {"Log(inf)", portable::Log(inf), inf},
        {"Pow(x, 0)", portable::Pow(nan, 0.0), 1.0},  {"Pow(1, nan)", portable::Pow(1.0, nan), 1.0},
        {"Pow(2, 10)", portable::Pow(2.0, 10.0), 1024.0}, {"Pow(-2, 3)", portable::Pow(-2.0, 3.0), -8.0},
        {"Pow(-2, 0.5)", portable::Pow(-2.0, 0.5), nan}, {"Pow(-0, -1)", portable::Pow(-0.0, -1.0), -inf},
        {"Pow(0, -2)", portable::Pow(0.0, -2.0), inf}, {"Pow(-0, 3)", portable::Pow(-0.0, 3.0), -0.0},
        {"Pow(0.5, inf)", portable::Pow(0.5, inf), 0.0}, {"Pow(-inf, 3)", portable::Pow(-inf, 3.0), -inf},
        {"Pow(inf, -1)", portable::Pow(inf, -1.0), 0.0},
    };
    // The functions have already run while the table was built; the loop only compares, and a
    // failing row doesn't stop the others.
    for (const auto &c : cases)
        EXPECT_TRUE(Same(c.got, c.expected)) << c.what << " = " << c.got << ", not " << c.expected;
}

} // namespace
