#pragma once
// The mathematical functions of the flight, computed alike on every machine. A platform's own
// sinf, acos or exp differ in their last bits from one C library to another (and glibc's from one
// processor to another), and a flight amplifies such differences until a journal replayed
// elsewhere flies another path. These take the same IEEE double operations everywhere (range
// reduction, then series) and round once, so a journal replays to the same trace on a desktop and
// in a browser. Code whose results reach the flight (the trace) uses these, not <cmath>'s; the
// operations IEEE itself rounds exactly (+ - * /, sqrt, fabs, floor, ldexp) are the same everywhere.
//
// Accuracy: the float functions within one float ulp, the double ones within 4 double ulps, but
// Pow, whose whole powers up to 64 are products (exact where the result is) and whose other
// powers are Exp(y Log x), within about 2 |y log x| + 2 double ulps; Sin, Cos and Tan of |x|
// beyond about 1e6 lose accuracy (not sameness).

namespace portable {

double Sin(double x);
double Cos(double x);
double Tan(double x);
// NaN for |x| > 1, as acos.
double Acos(double x);
// The angle of (x, y), -pi ... pi, with atan2's signed zeros and infinities.
double Atan2(double y, double x);
double Exp(double x);
// NaN below 0, -inf at 0, as log.
double Log(double x);
// x to the power y, with pow's special cases for zeros, ones, infinities and negative x.
double Pow(double x, double y);

// The same for floats, rounded to float once.
inline float Sin(float x) { return static_cast<float>(Sin(static_cast<double>(x))); }
inline float Cos(float x) { return static_cast<float>(Cos(static_cast<double>(x))); }
inline float Tan(float x) { return static_cast<float>(Tan(static_cast<double>(x))); }
inline float Acos(float x) { return static_cast<float>(Acos(static_cast<double>(x))); }
inline float Atan2(float y, float x) { return static_cast<float>(Atan2(static_cast<double>(y), static_cast<double>(x))); }
inline float Exp(float x) { return static_cast<float>(Exp(static_cast<double>(x))); }
inline float Log(float x) { return static_cast<float>(Log(static_cast<double>(x))); }
inline float Pow(float x, float y) { return static_cast<float>(Pow(static_cast<double>(x), static_cast<double>(y))); }

} // namespace portable
