#include "core/RealTimeSync.h"

#include <gtest/gtest.h>

namespace {

long g_nClockMs = 0;
long FakeClock() { return g_nClockMs / 10; } // whole hundredths, truncated, as the clock gives them

class RealTimeSyncTest : public ::testing::Test {
protected:
    // Once a test (SetUp runs again inside some of them).
    RealTimeSyncTest()
        : savedClock(RealTimeSync::ms_pfnClock), savedInit(RealTimeSync::init_count), savedCount(RealTimeSync::count),
          savedLast(RealTimeSync::last_ti_hund), savedTime(RealTimeSync::current_time),
          savedMaxDt(RealTimeSync::m_fMaxDt), savedDt(RealTimeSync::dt), savedRealDt(RealTimeSync::fRealDt)
    {
    }
    void SetUp() override
    {
        RealTimeSync::ms_pfnClock = &FakeClock;
        RealTimeSync::init_count = 20;
        Restart();
    }
    // The statics and the clock as at program start, at 10:00.
    void Restart()
    {
        RealTimeSync::last_ti_hund = 0;
        RealTimeSync::m_fMaxDt = 0.04f;
        RealTimeSync::dt = 0.04f;
        RealTimeSync::fRealDt = 0.04f;
        g_nClockMs = 10L * 3600 * 1000; // 10:00
    }
    void TearDown() override
    {
        // Every static as it was: the tests after these start the program's clock afresh from it.
        RealTimeSync::ms_pfnClock = savedClock;
        RealTimeSync::init_count = savedInit;
        RealTimeSync::count = savedCount;
        RealTimeSync::last_ti_hund = savedLast;
        RealTimeSync::current_time = savedTime;
        RealTimeSync::m_fMaxDt = savedMaxDt;
        RealTimeSync::dt = savedDt;
        RealTimeSync::fRealDt = savedRealDt;
        RealTimeSync::ms_fTimeScale = 1.0f;
    }
    // The start-up sequence of the program, then frames of a constant length.
    void StartAndRun(long frameMs, int frames, float fMaxDt = 0.05f)
    {
        RealTimeSync::SetTimeOriginNow();
        RealTimeSync::SetMaxDt(fMaxDt);
        for (int i = 0; i < frames; ++i) {
            g_nClockMs += frameMs;
            RealTimeSync::Update();
            minDt = std::min(minDt, RealTimeSync::dt);
        }
    }
    RealTimeSync::ClockFn savedClock;
    int savedInit, savedCount;
    long savedLast;
    struct time savedTime;
    float savedMaxDt, savedDt, savedRealDt;
    float minDt = 1.0f;
};

TEST_F(RealTimeSyncTest, StepSettlesOnTheAverageFrameTimeWithinTheBound)
{
    struct Case {
        long frameMs;
        float dt, realDt;
    } cases[] = {
        {25, 0.025f, 0.025f},
        {80, 0.05f, 0.08f}, // the simulation runs slower than real time
        {40, 0.04f, 0.04f},
    };
    for (const Case &c : cases) {
        Restart();
        StartAndRun(c.frameMs, 200);
        EXPECT_NEAR(RealTimeSync::dt, c.dt, 1e-6) << c.frameMs << " ms";
        EXPECT_NEAR(RealTimeSync::fRealDt, c.realDt, 1e-6) << c.frameMs << " ms";
    }
}

TEST_F(RealTimeSyncTest, StepIsZeroForNineteenFramesAfterTheOriginThenRamps)
{
    RealTimeSync::SetTimeOriginNow();
    // The origin measurement covers the time since midnight.
    EXPECT_NEAR(RealTimeSync::fRealDt, 36000.0f / 20, 0.01f);
    RealTimeSync::SetMaxDt(0.05f);
    for (int i = 0; i < 19; ++i) {
        g_nClockMs += 25;
        RealTimeSync::Update();
        EXPECT_EQ(RealTimeSync::dt, 0.0f) << "frame " << i + 1;
    }
    // The 20th frame measures, then dt ramps in 20 equal steps to 0.025.
    float previous = 0.0f;
    for (int i = 0; i < 20; ++i) {
        g_nClockMs += 25;
        RealTimeSync::Update();
        EXPECT_GT(RealTimeSync::dt, previous);
        previous = RealTimeSync::dt;
    }
    EXPECT_NEAR(RealTimeSync::dt, 0.025f, 1e-6);
}

TEST_F(RealTimeSyncTest, StepNeverBecomesNegative)
{
    // Origin taken with a bound below the current step: the increment is negative from dt = 0.
    RealTimeSync::dt = 0.04f;
    StartAndRun(5, 100, 0.01f);
    EXPECT_GE(minDt, 0.0f);
    // Ramping down from a slow phase to a fast one.
    StartAndRun(80, 60);
    g_nClockMs += 0;
    for (int i = 0; i < 100; ++i) {
        g_nClockMs += 1;
        RealTimeSync::Update();
        EXPECT_GE(RealTimeSync::dt, 0.0f);
    }
    EXPECT_NEAR(RealTimeSync::dt, 0.0f, 0.001f);
}

TEST_F(RealTimeSyncTest, LongPauseGivesOneBoundedMeasurement)
{
    StartAndRun(20, 100);
    g_nClockMs += 30000; // a notice waited 30 s
    RealTimeSync::Update();
    // The measurement that spans the pause comes 19 frames later; its ramp ends 19 after that.
    for (int i = 0; i < 38; ++i) {
        g_nClockMs += 20;
        RealTimeSync::Update();
        EXPECT_LE(RealTimeSync::dt, 0.05f + 1e-6f);
    }
    EXPECT_NEAR(RealTimeSync::dt, 0.05f, 1e-6);
    for (int i = 0; i < 40; ++i) {
        g_nClockMs += 20;
        RealTimeSync::Update();
    }
    EXPECT_NEAR(RealTimeSync::dt, 0.02f, 1e-6);
}

// Slow motion: the step aimed at is the scale times the frame time, and the bound holds the step
// itself, not the frame time (a slowed run at 10 frames a second steps 0.05 s, not 0.025 s).
TEST_F(RealTimeSyncTest, InSlowMotionTheStepIsTheScaleTimesTheFrameTime)
{
    const struct {
        float scale;
        long frameMs;
        float dt;
    } cases[] = {{0.5f, 25, 0.0125f}, {0.25f, 40, 0.01f}, {0.5f, 100, 0.05f}, {0.25f, 400, 0.05f}, {1.0f, 100, 0.05f}};
    for (const auto &c : cases) {
        Restart();
        RealTimeSync::ms_fTimeScale = c.scale;
        StartAndRun(c.frameMs, 200);
        EXPECT_NEAR(RealTimeSync::dt, c.dt, 1e-6) << c.scale << " at " << c.frameMs << " ms";
        EXPECT_NEAR(RealTimeSync::fRealDt, c.frameMs / 1000.0f, 1e-6) << "the frame time shown stays the real one";
    }
}

// Resume after the flight stood still: the time it stood does not count; dt holds until the next
// measurement, which covers the frames after it alone.
TEST_F(RealTimeSyncTest, ResumeLeavesOutTheTimeTheFlightStoodStill)
{
    StartAndRun(20, 107); // 7 frames into a measurement
    const float before = RealTimeSync::dt;
    g_nClockMs += 12000; // 12 s frozen
    // As the frame the flight goes on in: Resume, then its Update, then the frames after.
    RealTimeSync::Resume();
    for (int i = 0; i < 60; ++i) {
        if (i > 0)
            g_nClockMs += 25;
        RealTimeSync::Update();
        if (i < 20) {
            EXPECT_EQ(RealTimeSync::dt, before) << "frame " << i;
        }
        EXPECT_LE(RealTimeSync::dt, 0.025f + 1e-6f) << "frame " << i;
    }
    EXPECT_NEAR(RealTimeSync::dt, 0.025f, 1e-6);
    EXPECT_NEAR(RealTimeSync::fRealDt, 0.025f, 1e-6);
}

TEST_F(RealTimeSyncTest, MeasurementAcrossMidnightIsDropped)
{
    g_nClockMs = 24L * 3600 * 1000 - 300;
    StartAndRun(10, 19); // the next call measures
    float before = RealTimeSync::dt;
    g_nClockMs = 50; // past midnight
    RealTimeSync::Update();
    EXPECT_LT(RealTimeSync::fRealDt, 0.0f);
    EXPECT_EQ(RealTimeSync::dt, before);
    EXPECT_EQ(RealTimeSync::count, 20);
}

TEST_F(RealTimeSyncTest, SecondConstructionWithACountFails)
{
    EXPECT_DEATH(RealTimeSync second(20), "Can only be called once in a project");
}

} // namespace
