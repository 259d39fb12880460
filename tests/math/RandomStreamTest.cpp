/*
 * Checks RandomStream for repeatability, with fixed outputs and equal seeds, and for the
 * statistics of its draws over 200000 samples.
 */
#include "math/RandomStream.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(RandomStreamTest, ASeedGivesTheSameDrawsOnEveryMachine)
{
    // SplitMix64's first outputs from the seed 0.
    RandomStream s(0);
    EXPECT_EQ(s.Next(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(s.Next(), 0x6E789E6AA1B965F4ull);
    RandomStream a(12345), b(12345), c(12346);
    for (int i = 0; i < 100; ++i) {
        const double f = a.Gaussian();
        EXPECT_EQ(f, b.Gaussian());
        // Seeds only 1 apart must differ at each of the 100 draws.
        EXPECT_NE(f, c.Gaussian());
    }
}

TEST(RandomStreamTest, UniformAndGaussianDrawsHaveTheirMeanAndSpread)
{
    RandomStream s(7);
    const int n = 200000;
    double fSum = 0, fSum2 = 0, fUniform = 0, fLow = 1, fHigh = 0;
    for (int i = 0; i < n; ++i) {
        const double g = s.Gaussian();
        fSum += g;
        fSum2 += g * g;
        const double u = s.Uniform();
        fUniform += u;
        fLow = std::min(fLow, u);
        fHigh = std::max(fHigh, u);
    }
    // The standard error of this mean is 1 / sqrt(200000), about 0.0022, so 0.01 leaves room for
    // over four of them.
    EXPECT_NEAR(fSum / n, 0.0, 0.01);
    EXPECT_NEAR(std::sqrt(fSum2 / n), 1.0, 0.01);
    EXPECT_NEAR(fUniform / n, 0.5, 0.005);
    EXPECT_GE(fLow, 0.0);
    EXPECT_LT(fHigh, 1.0);
}

} // namespace
