#include "math/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(RandomTest, DrawsAfterSeedingAreFixed)
{
    rnd::srand(1234);
    const int expected[] = {1356, 29133, 21998, 27018, 30398, 13799};
    for (int e : expected)
        EXPECT_EQ(rnd::rand(), e);

    // random(num) scales the same draws: (rand() * num) / 32768.
    rnd::srand(1234);
    const int thousand[] = {41, 889, 671, 824, 927};
    for (int e : thousand)
        EXPECT_EQ(rnd::random(1000), e);
    const int fourHundredOne[] = {168, 321, 202, 329, 263};
    for (int e : fourHundredOne)
        EXPECT_EQ(rnd::random(401), e);

    // Seeding again restarts the sequence.
    rnd::srand(1234);
    EXPECT_EQ(rnd::rand(), 1356);
}

TEST(RandomTest, StateIsOneWhenTheProgramStarts)
{
    // Run in a freshly started copy of the test program, so no earlier draw has moved the state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            int a = rnd::rand();
            int b = rnd::rand();
            std::exit(a == 346 && b == 130 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    rnd::srand(1);
    EXPECT_EQ(rnd::rand(), 346);
    EXPECT_EQ(rnd::random(401), 1);
}

TEST(RandomTest, RandomStaysBelowItsBound)
{
    rnd::srand(1234);
    int nMax401 = -1;
    for (int i = 0; i < 100000; ++i) {
        EXPECT_EQ(rnd::random(1), 0);
        int r = rnd::random(401);
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 400);
        if (r > nMax401)
            nMax401 = r;
        int m = rnd::rand();
        ASSERT_GE(m, 0);
        ASSERT_LE(m, 32767);
    }
    EXPECT_EQ(nMax401, 400);
    rnd::srand(0xFFFF);
    EXPECT_LE(rnd::random(32767), 32766);
}

} // namespace
