#include "math/PortableTrig.h"

#include <cmath>
#include <limits>

namespace trig {

namespace {

constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kHalfPi = 1.57079632679489655800e+00;
constexpr double kSixthPi = 5.23598775598298815658e-01;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
// pi/2 in three parts, the first two with their low bits zero, so that k times them is exact for
// the quadrant counts k of |x| up to about 1e6.
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi2 = 6.07710050630396597660e-11;
constexpr double kHalfPi3 = 2.02226624879595063154e-21;
constexpr double kSqrt3 = 1.73205080756887719318e+00;
constexpr double kTanTwelfthPi = 2.67949192431122696e-01; // 2 - sqrt(3)

// sin and cos of r, |r| <= pi/4, by their series to r^17 and r^18 (the next terms are below
// 1e-19), summed from the smallest term.
double SinSeries(double r)
{
    const double z = r * r;
    double p = 1.0 / 355687428096000.0; // 1/17!
    p = p * z - 1.0 / 1307674368000.0;   // 1/15!
    p = p * z + 1.0 / 6227020800.0;      // 1/13!
    p = p * z - 1.0 / 39916800.0;        // 1/11!
    p = p * z + 1.0 / 362880.0;          // 1/9!
    p = p * z - 1.0 / 5040.0;            // 1/7!
    p = p * z + 1.0 / 120.0;             // 1/5!
    p = p * z - 1.0 / 6.0;               // 1/3!
    return r + r * z * p;
}

double CosSeries(double r)
{
    const double z = r * r;
    double p = -1.0 / 6402373705728000.0; // 1/18!
    p = p * z + 1.0 / 20922789888000.0;   // 1/16!
    p = p * z - 1.0 / 87178291200.0;      // 1/14!
    p = p * z + 1.0 / 479001600.0;        // 1/12!
    p = p * z - 1.0 / 3628800.0;          // 1/10!
    p = p * z + 1.0 / 40320.0;            // 1/8!
    p = p * z - 1.0 / 720.0;              // 1/6!
    p = p * z + 1.0 / 24.0;               // 1/4!
    return 1.0 - 0.5 * z + z * z * p;
}

// sin and cos of a finite x.
void SinCos(double x, double &s, double &c)
{
    const double k = std::floor(x * kTwoOverPi + 0.5);
    const double r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
    const double sr = SinSeries(r), cr = CosSeries(r);
    const long long quadrant = static_cast<long long>(std::fmod(k, 4.0)) & 3;
    switch (quadrant) {
    case 0: s = sr; c = cr; break;
    case 1: s = cr; c = -sr; break;
    case 2: s = -sr; c = -cr; break;
    default: s = -cr; c = sr; break;
    }
}

// atan of a finite t: for |t| > 1 from pi/2 - atan(1/t), above tan(pi/12) from
// pi/6 + atan((t sqrt3 - 1) / (t + sqrt3)), then the series to t^29.
double AtanOf(double t)
{
    const bool negative = t < 0.0;
    double a = negative ? -t : t;
    const bool inverted = a > 1.0;
    if (inverted)
        a = 1.0 / a;
    double offset = 0.0;
    if (a > kTanTwelfthPi) {
        a = (a * kSqrt3 - 1.0) / (a + kSqrt3);
        offset = kSixthPi;
    }
    const double z = a * a;
    double p = 0.0;
    for (int n = 29; n >= 3; n -= 2)
        p = p * z + ((n / 2) % 2 ? -1.0 : 1.0) / n;
    double result = offset + (a + a * z * p);
    if (inverted)
        result = kHalfPi - result;
    return negative ? -result : result;
}

} // namespace

float Sin(float x)
{
    if (!std::isfinite(x))
        return std::numeric_limits<float>::quiet_NaN();
    if (x == 0.0f)
        return x; // keeps the sign of a zero
    double s, c;
    SinCos(x, s, c);
    return static_cast<float>(s);
}

float Cos(float x)
{
    if (!std::isfinite(x))
        return std::numeric_limits<float>::quiet_NaN();
    double s, c;
    SinCos(x, s, c);
    return static_cast<float>(c);
}

float Tan(float x)
{
    if (!std::isfinite(x))
        return std::numeric_limits<float>::quiet_NaN();
    if (x == 0.0f)
        return x;
    double s, c;
    SinCos(x, s, c);
    return static_cast<float>(s / c);
}

float Acos(float x)
{
    if (!(x >= -1.0f && x <= 1.0f))
        return std::numeric_limits<float>::quiet_NaN();
    const double d = x;
    if (d == -1.0)
        return static_cast<float>(kPi);
    return static_cast<float>(2.0 * AtanOf(std::sqrt((1.0 - d) / (1.0 + d))));
}

float Atan2(float y, float x)
{
    if (std::isnan(x) || std::isnan(y))
        return std::numeric_limits<float>::quiet_NaN();
    const double sign = std::signbit(y) ? -1.0 : 1.0;
    if (std::isinf(x) || std::isinf(y)) {
        if (std::isinf(x) && std::isinf(y))
            return static_cast<float>(sign * (x > 0 ? kPi / 4 : 3 * kPi / 4));
        if (std::isinf(y))
            return static_cast<float>(sign * kHalfPi);
        return x > 0 ? std::copysign(0.0f, y) : static_cast<float>(sign * kPi);
    }
    if (y == 0.0f)
        return std::signbit(x) ? static_cast<float>(sign * kPi) : y;
    if (x == 0.0f)
        return static_cast<float>(sign * kHalfPi);
    const double t = AtanOf(std::fabs(static_cast<double>(y) / static_cast<double>(x)));
    return static_cast<float>(sign * (x > 0 ? t : kPi - t));
}

} // namespace trig
