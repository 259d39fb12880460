#pragma once
// The trigonometry of the flight, computed alike on every machine. A platform's own sinf, acosf or
// tanf differ in their last bits from one C library to another (and glibc's from one processor to
// another), and a flight amplifies such differences until a journal replayed elsewhere flies
// another path. These take the same IEEE double operations everywhere (range reduction by pi/2,
// then series) and round to float once, so a journal replays to the same trace on a desktop and in
// a browser. Accurate to about one float ulp; for |x| beyond about 1e6 the reduction of Sin, Cos
// and Tan loses accuracy (not sameness). Code whose results reach the flight uses these.

namespace trig {

float Sin(float x);
float Cos(float x);
float Tan(float x);
// NaN for |x| > 1, as acos.
float Acos(float x);
// The angle of (x, y), -pi ... pi, with atan2's signed zeros and infinities.
float Atan2(float y, float x);

} // namespace trig
