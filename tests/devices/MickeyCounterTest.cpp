#include "devices/MickeyCounter.h"

#include <gtest/gtest.h>

namespace {

// Counts are divided by dpi / 200 and nothing is lost: slow motion of a few counts a reading adds
// up to the same mickeys as one fast motion, in both directions.
TEST(MickeyCounterTest, DividesByDpiOver200AndCarriesTheRemainders)
{
    struct Case {
        int dpi;
        int countsPerReading;
        int readings;
        int mickeys; // in all
    } cases[] = {
        {800, 3, 100, 75},   {800, -3, 100, -75}, {1600, 6, 100, 75}, {200, 1, 10, 10},
        {100, 1, 10, 20},    {25600, 1, 128, 1},  {800, 400, 1, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dpi);
        plat::MickeyCounter counter(c.dpi);
        int sumX = 0, sumY = 0;
        for (int i = 0; i < c.readings; ++i) {
            int x = 0, y = 0;
            counter.Convert(c.countsPerReading, -c.countsPerReading, x, y);
            sumX += x;
            sumY += y;
        }
        EXPECT_EQ(sumX, c.mickeys);
        EXPECT_EQ(sumY, -c.mickeys);
    }
    // Back and forth leaves nothing behind.
    plat::MickeyCounter counter(800);
    int x = 0, y = 0;
    counter.Convert(3, 0, x, y);
    counter.Convert(-3, 0, x, y);
    EXPECT_EQ(x, 0);
    counter.Convert(4, 0, x, y);
    EXPECT_EQ(x, 1);
}

} // namespace
