/*
 * Mixes a stepping 64-bit counter into random words, and turns two uniform draws into two normal
 * deviates at a time.
 */
#include "math/RandomStream.h"
#include "math/PortableMath.h"

#include <cmath>

uint64_t RandomStream::Next()
{
    uint64_t z = (m_nState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double RandomStream::Gaussian()
{
    if (m_bSpare) {
        m_bSpare = false;
        return m_fSpare;
    }
    const double u = 1.0 - Uniform(); // (0, 1]: the logarithm stays finite
    const double v = Uniform();
    const double r = std::sqrt(-2.0 * portable::Log(u));
    const double a = 6.283185307179586 * v;
    // The second deviate waits for the next call, which then draws nothing.
    m_fSpare = r * portable::Sin(a);
    m_bSpare = true;
    return r * portable::Cos(a);
}
