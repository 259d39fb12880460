// The input doctor's figures: the axis that moved most, the centre and dead band measured once all
// axes stayed still for 2 s, and the latency's median and largest over the last 5 s with the
// warning above 20 ms.
#include "input/InputCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr uint64_t kFrame = 16667;

TEST(InputCheckTest, TheAxisThatMovedMostAndTheCentreAndDeadBandHeldStill)
{
    InputCheck check;
    uint64_t t = 0;
    // Axis 2 swings through most of its travel, axis 0 a little.
    for (int i = 0; i < 60; ++i, t += kFrame)
        check.AddValues(t, {0.1 * std::sin(i * 0.2), 0.0, 0.8 * std::sin(i * 0.3)});
    double travel = 0;
    EXPECT_EQ(check.MostMoved(travel), 2);
    EXPECT_NEAR(travel, 1.6, 0.05);
    EXPECT_FALSE(check.Measured());
    // Then held still, each axis jittering a little about its rest: measured after 2 s, not before.
    const double rest[3] = {0.02, -0.5, 0.0}, jitter[3] = {0.004, 0.0, 0.01};
    const uint64_t still = t;
    for (int i = 0; t < still + 2500000; ++i, t += kFrame) {
        const double s = i % 2 ? 1 : -1;
        check.AddValues(t, {rest[0] + s * jitter[0], rest[1] + s * jitter[1], rest[2] + s * jitter[2]});
        if (t < still + InputCheck::kStillMicros) {
            EXPECT_FALSE(check.HeldStill()) << (t - still);
        }
    }
    ASSERT_TRUE(check.HeldStill());
    ASSERT_TRUE(check.Measured());
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(check.Centre()[a], rest[a], 0.002) << a;
        EXPECT_NEAR(check.DeadBand()[a], jitter[a], 1e-9) << a;
    }
    // A stick moved again: no longer still, the measurement stays; Restart forgets the travel.
    check.AddValues(t, {0.5, -0.5, 0.0});
    EXPECT_FALSE(check.HeldStill());
    EXPECT_TRUE(check.Measured());
    check.Restart();
    check.AddValues(t + kFrame, {0.0, 0.0, 0.0});
    EXPECT_EQ(check.MostMoved(travel), -1);
}

TEST(InputCheckTest, LatencyOverTheLastFiveSeconds)
{
    InputCheck check;
    EXPECT_EQ(check.LatencyAt(0).count, 0);
    // Six seconds of pages: 2 ms each, but 30 ms in the first second and one of 9 ms at the end.
    uint64_t t = 0;
    for (; t < 6000000; t += kFrame)
        check.AddLatency(t, t < 1000000 ? 30000 : 2000);
    check.AddLatency(t, 9000);
    const InputCheck::Latency l = check.LatencyAt(t);
    EXPECT_EQ(l.count, 300); // the pages of the last 5 s
    EXPECT_DOUBLE_EQ(l.medianMillis, 2.0);
    EXPECT_DOUBLE_EQ(l.largestMillis, 9.0);
    EXPECT_FALSE(l.warning);
    // Most pages late: the warning.
    for (int i = 0; i < 400; ++i)
        check.AddLatency(t + i * kFrame, 25000);
    const InputCheck::Latency late = check.LatencyAt(t + 399 * kFrame);
    EXPECT_DOUBLE_EQ(late.medianMillis, 25.0);
    EXPECT_TRUE(late.warning);
}

} // namespace
