#pragma once
// A stream of pseudo-random numbers of its own, for the air (turbulence, gusts, thermals): seeded
// with a number the journal keeps, so that a flight in turbulence replays exactly, and apart from
// the program's one generator (math/Random.h), whose draws the tanks and the scenery depend on.
// The state advances by the SplitMix64 sequence (an increment of 0x9E3779B97F4A7C15, then a
// mixing of the bits), the same on every machine.

#include <cstdint>

class RandomStream {
public:
    explicit RandomStream(uint64_t nSeed = 0) { Seed(nSeed); }

    void Seed(uint64_t nSeed)
    {
        m_nState = nSeed;
        m_bSpare = false;
    }
    // 64 random bits.
    uint64_t Next();
    // Uniform in [0, 1).
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform in [fLow, fHigh).
    double Uniform(double fLow, double fHigh) { return fLow + (fHigh - fLow) * Uniform(); }
    // Normally distributed with mean 0 and standard deviation 1 (Box and Muller's method).
    double Gaussian();

private:
    uint64_t m_nState;
    bool m_bSpare;
    double m_fSpare = 0.0;
};
