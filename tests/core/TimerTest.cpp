/*
 * Drives the timer from a fake clock: time passes when the test adds to backend.micros, so each
 * reading can be predicted. One count runs through the steps, across a stop and a restart, until
 * Clear sets it back to zero.
 */
#include "core/Timer.h"

#include "support/FakeBackend.h"

#include <gtest/gtest.h>

namespace {

TEST(TimerTest, CountsMicrosecondsAndReportsTheOverflow)
{
    FakeBackend backend;
    unsigned long value = 99;
    Timer::Init();
    Timer::Start();
    backend.micros += 1000;
    EXPECT_EQ(Timer::Read(&value), 0);
    EXPECT_NEAR(static_cast<double>(value), 1000.0, 2.0);

    Timer::Stop(); // frozen while stopped
    backend.micros += 50000;
    EXPECT_EQ(Timer::Read(&value), 0);
    EXPECT_NEAR(static_cast<double>(value), 1000.0, 2.0);

    Timer::Start();
    backend.micros += 55000; // 56 ms in all: past 65536 ticks
    // An overflow is told by the return value 1, and the value is then 0 rather than a wrapped
    // count.
    EXPECT_EQ(Timer::Read(&value), 1);
    EXPECT_EQ(value, 0u);

    Timer::Clear();
    Timer::Start();
    EXPECT_EQ(Timer::Read(&value), 0);
    EXPECT_EQ(value, 0u);
    backend.micros += 250;
    EXPECT_EQ(Timer::Read(&value), 0);
    EXPECT_NEAR(static_cast<double>(value), 250.0, 2.0);
}

} // namespace
