#include "math/PortableMath.h"

#include <cmath>
#include <limits>

namespace portable {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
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
// ln 2 in two parts, the first with its low bits zero, so that k times it is exact.
constexpr double kLn2Hi = 6.93147180369123816490e-01;
constexpr double kLn2Lo = 1.90821492927058770002e-10;
constexpr double kInvLn2 = 1.44269504088896338700e+00;
constexpr double kSqrtHalf = 7.07106781186547524401e-01;
constexpr double kExpMax = 709.782712893383973096; // above: the result overflows
constexpr double kExpMin = -745.133219101941108420; // below: it is 0
constexpr double kSquaringExponents = 64;           // Pow takes whole powers up to this by squaring

// sin and cos of r, |r| <= pi/4, by their series to r^17 and r^18 (the next terms are below
// 1e-19), in Horner's form.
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

// sin and cos of a finite x: x less the nearest multiple k of pi/2, and the quadrant k mod 4.
void SinCos(double x, double &s, double &c)
{
    const double k = std::floor(x * kTwoOverPi + 0.5);
    const double r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
    const double sr = SinSeries(r), cr = CosSeries(r);
    switch (static_cast<long long>(std::fmod(k, 4.0)) & 3) {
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

enum class Of { SIN, COS, TAN };

double SinCosTan(double x, Of what)
{
    if (!std::isfinite(x))
        return kNaN;
    if (x == 0.0 && what != Of::COS)
        return x; // keeps the sign of a zero
    double s, c;
    SinCos(x, s, c);
    return what == Of::SIN ? s : what == Of::COS ? c : s / c;
}

bool IsOddInteger(double y) { return std::floor(y) == y && std::fabs(std::fmod(y, 2.0)) == 1.0; }

} // namespace

double Sin(double x) { return SinCosTan(x, Of::SIN); }
double Cos(double x) { return SinCosTan(x, Of::COS); }
double Tan(double x) { return SinCosTan(x, Of::TAN); }

double Acos(double x)
{
    if (!(x >= -1.0 && x <= 1.0))
        return kNaN;
    if (x == -1.0)
        return kPi;
    return 2.0 * AtanOf(std::sqrt((1.0 - x) / (1.0 + x)));
}

double Atan2(double y, double x)
{
    if (std::isnan(x) || std::isnan(y))
        return kNaN;
    const double sign = std::signbit(y) ? -1.0 : 1.0;
    if (std::isinf(x) || std::isinf(y)) {
        if (std::isinf(x) && std::isinf(y))
            return sign * (x > 0 ? kPi / 4 : 3 * kPi / 4);
        if (std::isinf(y))
            return sign * kHalfPi;
        return x > 0 ? std::copysign(0.0, y) : sign * kPi;
    }
    if (y == 0.0)
        return std::signbit(x) ? sign * kPi : y;
    if (x == 0.0)
        return sign * kHalfPi;
    const double t = AtanOf(std::fabs(y / x));
    return sign * (x > 0 ? t : kPi - t);
}

// e^x = 2^k e^r, r = x - k ln 2 within ln 2 / 2 of 0, e^r by its series to r^17.
double Exp(double x)
{
    if (std::isnan(x))
        return x;
    if (x > kExpMax)
        return kInf;
    if (x < kExpMin)
        return 0.0;
    const double k = std::floor(x * kInvLn2 + 0.5);
    const double r = (x - k * kLn2Hi) - k * kLn2Lo;
    double p = 1.0;
    for (int n = 17; n >= 1; --n)
        p = 1.0 + p * r / n;
    return std::ldexp(p, static_cast<int>(k));
}

// log x = e ln 2 + log m, x = m 2^e with m in [sqrt(1/2), sqrt(2)); log m = 2 atanh(s),
// s = (m - 1) / (m + 1), by its series to s^27.
double Log(double x)
{
    if (std::isnan(x) || x < 0.0)
        return kNaN;
    if (x == 0.0)
        return -kInf;
    if (std::isinf(x))
        return x;
    int e = 0;
    double m = std::frexp(x, &e);
    if (m < kSqrtHalf) {
        m *= 2.0;
        --e;
    }
    const double s = (m - 1.0) / (m + 1.0), z = s * s;
    double p = 0.0;
    for (int n = 27; n >= 3; n -= 2)
        p = p * z + 1.0 / n;
    const double logM = 2.0 * (s + s * z * p);
    return e * kLn2Hi + (e * kLn2Lo + logM);
}

double Pow(double x, double y)
{
    if (y == 0.0 || x == 1.0)
        return 1.0;
    if (std::isnan(x) || std::isnan(y))
        return kNaN;
    if (x == 0.0) {
        if (y < 0.0)
            return IsOddInteger(y) ? std::copysign(kInf, x) : kInf;
        return IsOddInteger(y) ? x : 0.0;
    }
    if (std::isinf(y)) {
        const double a = std::fabs(x);
        if (a == 1.0)
            return 1.0;
        return (a > 1.0) == (y > 0.0) ? kInf : 0.0;
    }
    if (std::isinf(x)) {
        const bool odd = IsOddInteger(y), negative = x < 0.0;
        if (y < 0.0)
            return negative && odd ? -0.0 : 0.0;
        return negative && odd ? -kInf : kInf;
    }
    if (std::floor(y) == y && std::fabs(y) <= kSquaringExponents) {
        // A whole power by squaring: exact where the result is (2^10, (-2)^3).
        double result = 1.0, square = x;
        for (long long n = static_cast<long long>(std::fabs(y)); n > 0; n >>= 1) {
            if (n & 1)
                result *= square;
            square *= square;
        }
        return y < 0.0 ? 1.0 / result : result;
    }
    if (x < 0.0) {
        if (std::floor(y) != y)
            return kNaN;
        const double r = Exp(y * Log(-x));
        return IsOddInteger(y) ? -r : r;
    }
    return Exp(y * Log(x));
}

} // namespace portable
