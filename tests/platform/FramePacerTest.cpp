// Pages flip at 60 Hz whatever the display's refresh rate.
#include "platform/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(FramePacerTest, VsyncPacesOnlyOnA60HzDisplay)
{
    struct Case {
        bool bVsync;
        int nHz;
        bool bUse;
    } cases[] = {{true, 60, true},   {true, 59, true},    {true, 0, true},    {true, 75, false},
                 {true, 120, false}, {true, 144, false},  {true, 50, false},  {false, 60, false}};
    for (const Case &c : cases)
        EXPECT_EQ(FramePacer::VsyncFlipsAt60(c.bVsync, c.nHz), c.bUse) << c.nHz << " Hz";
}

// A program that could flip at 144 Hz (its frame takes 1/144 s) flips at 60 Hz, steadily.
TEST(FramePacerTest, AFastProgramFlipsSixtyTimesASecond)
{
    FramePacer pacer;
    uint64_t nNow = 5000000;
    const uint64_t nStart = nNow;
    for (int i = 0; i < 600; ++i) {
        nNow += pacer.Wait(nNow);
        nNow += 1000000 / 144;
    }
    EXPECT_NEAR(static_cast<double>(nNow - nStart) / 1e6, 10.0, 0.03);
    // A stall of a quarter second is not made up with a burst of flips.
    nNow += 250000;
    EXPECT_EQ(pacer.Wait(nNow), 0u);
    EXPECT_EQ(pacer.Wait(nNow + 100), FramePacer::PERIOD_MICROS - 100);
}

// On the platform's monotonic clock, sleeping as the window does: 30 flips take half a second.
TEST(FramePacerTest, FlipsAtSixtyHertzOnThePlatformClock)
{
    using Clock = std::chrono::steady_clock;
    auto micros = [] {
        return static_cast<uint64_t>(
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count());
    };
    FramePacer pacer;
    pacer.Wait(micros());
    const uint64_t nStart = micros();
    for (int i = 0; i < 30; ++i)
        std::this_thread::sleep_for(std::chrono::microseconds(pacer.Wait(micros())));
    const double fSeconds = static_cast<double>(micros() - nStart) / 1e6;
    EXPECT_GE(fSeconds, 29.0 / 60.0);
    EXPECT_LT(fSeconds, 1.0); // a busy machine oversleeps; never faster than 60 Hz is what counts
}

} // namespace
