/*
 * Runs a linear congruential generator on one file-local state that srand, rand and random share.
 */
#include "math/Random.h"

namespace rnd {

namespace {
uint32_t g_nState = 1;
}

void srand(uint16_t seed) { g_nState = seed; }

int rand()
{
    g_nState = g_nState * 22695477u + 1u;
    return (int)((g_nState >> 16) & 0x7FFFu);
}

int random(int16_t num) { return (int)(((int32_t)rand() * (int32_t)num) / 32768); }

} // namespace rnd
