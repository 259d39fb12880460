#pragma once
// The program's one seedable pseudo-random generator. Its state is 1 when the program starts, so
// every run draws the same sequence (the tanks, the forest and the particles depend on it). The
// names live in their own namespace so that they never collide with the C library's.

#include <cstdint>

namespace rnd {

// state = seed (a 16-bit value, so the upper half of the state becomes 0).
void srand(uint16_t seed);
// The next draw, 0 to 32767: state = state * 22695477 + 1 (mod 2^32), result bits 16 to 30.
int rand();
// An integer from 0 to num - 1 for num from 1 to 32767: (rand() * num) / 32768, truncating.
int random(int16_t num);

} // namespace rnd
