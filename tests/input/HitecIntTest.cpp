// The pulse-timing interface on a synthetic pulse train: the ring of intervals, the stopwatch's
// overflow, the interrupt it takes and gives back, and the frame that Test1 shows.
#include "input/HitecInt.h"

#include "devices/PcPorts.h"
#include "platform/KeyDelivery.h"
#include "platform/Pump.h"
#include "support/FakeBackend.h"
#include "support/FakeParallelPort.h"
#include "support/PulseDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr uint64_t kPulses[6] = {1000, 1250, 1500, 1750, 2000, 1100};
constexpr uint64_t kFrame = 20000;
// The rest of the frame after the six pulses: 20000 - 8600 = 11400 microseconds, longer than any
// pulse.
constexpr uint64_t kGap = kFrame - (1000 + 1250 + 1500 + 1750 + 2000 + 1100);

// The fake port holds a queue of edge times and the backend holds the clock. A test queues edges,
// moves the clock past them and calls plat::Pump, which delivers the interrupts.
class HitecIntTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto p = std::make_unique<FakeParallelPort>();
        // Ownership moves to the platform on the next line, so this raw pointer is valid only
        // until port 2 is replaced in TearDown.
        port = p.get();
        plat::SetParallelPort(2, std::move(p));
        backend.micros = 5000000;
        // The interrupt count is a global and would otherwise carry over from the previous test.
        g_nIntCount = 0;
    }
    void TearDown() override
    {
        // Close asserts on an interface that is not initialised, and a test may have closed it
        // already. It must run while the port still exists.
        if (hitecInt.m_bInitialised)
            hitecInt.Close();
        plat::SetParallelPort(2, nullptr);
    }
    // The ring's entries from the oldest to the newest of the last n.
    std::vector<unsigned long> Last(int n) const
    {
        std::vector<unsigned long> v;
        // The count is the next position to write, so the newest entry lies one before it. Adding
        // kRing keeps the index from going negative: with a count of 3 and k = 5 it is (3 - 5 +
        // 64) % 64 = 62.
        for (int k = n; k >= 1; --k)
            v.push_back(HitecInt::ms_pulTimeStamp[(HitecInt::ms_nPWMCount - k + HitecInt::kRing) % HitecInt::kRing]);
        return v;
    }

    FakeBackend backend;
    FakeParallelPort *port = nullptr;
    HitecInt hitecInt;
};

TEST_F(HitecIntTest, TheRingHoldsTheIntervalsOfThePulseTrain)
{
    ASSERT_EQ(hitecInt.Init(2), 1);
    uint64_t end = port->AddFrames(backend.micros + 300, 3, kPulses, kFrame);
    backend.micros = end;
    plat::Pump();
    EXPECT_EQ(g_nIntCount, 21);
    EXPECT_EQ(HitecInt::ms_nPWMCount, 21);
    std::vector<unsigned long> ring = Last(21);
    EXPECT_NEAR(ring[0], 300.0, 1.0) << "from Init to the first edge";
    // Each frame has seven edges and so adds six pulses and one gap. After entry 0, frame f has
    // its pulses at 1 + 7f to 6 + 7f and its gap at 7 + 7f. The last frame's gap is missing
    // because no later edge has closed it yet.
    for (int f = 0; f < 3; ++f) {
        for (int i = 0; i < 6; ++i) {
            EXPECT_NEAR(ring[1 + 7 * f + i], kPulses[i], 1.0) << f << " " << i;
        }
        if (f < 2) {
            EXPECT_NEAR(ring[7 + 7 * f], kGap, 1.0) << f;
        }
    }
    // Ten more frames: the ring wraps at 64.
    backend.micros = port->AddFrames(end, 10, kPulses, kFrame);
    plat::Pump();
    EXPECT_EQ(HitecInt::ms_nPWMCount, (21 + 70) % 64);
    EXPECT_NEAR(Last(1)[0], kPulses[5], 1.0);
}

TEST_F(HitecIntTest, AnIntervalPastTheStopwatchIsStoredAsZero)
{
    hitecInt.Init(2);
    uint64_t t = backend.micros;
    // The limit lies between 54000 and 56000. The 200000 must also give 0, not some remainder, and
    // the 1500 after it shows that timing starts afresh at the edge that overflowed.
    for (uint64_t gap : {1000u, 54000u, 56000u, 200000u, 1500u})
        port->edges.push_back(t += gap);
    backend.micros = t;
    plat::Pump();
    std::vector<unsigned long> ring = Last(5);
    EXPECT_NEAR(ring[0], 1000.0, 1.0);
    EXPECT_NEAR(ring[1], 54000.0, 1.0);
    EXPECT_EQ(ring[2], 0u);
    EXPECT_EQ(ring[3], 0u);
    EXPECT_NEAR(ring[4], 1500.0, 1.0);
}

// Does nothing; only its address matters, as the earlier handler that Close has to put back.
void Dummy() {}

TEST_F(HitecIntTest, InitTakesIrq7AndCloseGivesItBack)
{
    plat::SetVect(plat::kIrq7Vector, Dummy);
    // Bit 7 set masks IRQ 7; bit 2 is an unrelated mask that has to survive both Init and Close.
    plat::OutPortB(plat::kPicMaskPort, 0x84);
    hitecInt.Init(2);
    EXPECT_EQ(hitecInt.m_nControlPort, 0x37Au);
    EXPECT_EQ(plat::GetVect(plat::kIrq7Vector), IntFHandler);
    EXPECT_EQ(plat::InPortB(plat::kPicMaskPort), 0x04) << "IRQ 7 unmasked, the other bits kept";
    EXPECT_EQ(port->control, 0x1B) << "the port's interrupt enabled, the other bits kept";

    // Masked, the edges are lost.
    plat::OutPortB(plat::kPicMaskPort, 0x84);
    port->edges.push_back(backend.micros += 1000);
    plat::Pump();
    EXPECT_EQ(g_nIntCount, 0);
    plat::OutPortB(plat::kPicMaskPort, 0x04);
    port->edges.push_back(backend.micros += 1000);
    // The count becomes 1, not 2: the edge that came while masked is dropped, not held until the
    // mask is lifted.
    plat::Pump();
    EXPECT_EQ(g_nIntCount, 1);

    hitecInt.Close();
    EXPECT_EQ(hitecInt.m_bInitialised, 0);
    EXPECT_EQ(plat::GetVect(plat::kIrq7Vector), Dummy);
    EXPECT_EQ(plat::InPortB(plat::kPicMaskPort), 0x84);
    EXPECT_EQ(port->control, 0x0B);
    port->edges.push_back(backend.micros += 1000);
    plat::Pump();
    EXPECT_EQ(g_nIntCount, 1);
    plat::SetVect(plat::kIrq7Vector, nullptr);
}

// The clock at which Test1 is ended with Escape.
uint64_t g_uEscapeAt = 0;
// At namespace scope, like the time above, so that the idle hook can reach it without captures.
FakeBackend *g_pBackend = nullptr;

TEST_F(HitecIntTest, Test1ShowsThePulsesBeforeTheLatestGap)
{
    port->AddFrames(backend.micros + 500, 10, kPulses, kFrame);
    g_pBackend = &backend;
    // Test1 runs until Escape, so the edges and the key are arranged beforehand. The last edge
    // comes 500 + 9 * 20000 + 8600 = 189100 after the start, before Escape at 200000, so all ten
    // frames are in by then.
    g_uEscapeAt = backend.micros + 10 * kFrame;
    backend.onIdle = [] {
        if (g_pBackend->micros == g_uEscapeAt)
            plat::DeliverFallbackKey(27);
    };
    testing::internal::CaptureStdout();
    hitecInt.Test1();
    std::string out = testing::internal::GetCapturedStdout();
    backend.onIdle = nullptr;
    EXPECT_EQ(hitecInt.m_bInitialised, 1) << "Test1 leaves the interface installed";

    std::vector<unsigned long> shown = LastPulseDisplay(out);
    ASSERT_EQ(shown.size(), 7u) << out;
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(shown[i], kPulses[5 - i], 1.0) << "the latest pulse first: " << i;
    EXPECT_NEAR(shown[6], kGap, 1.0) << "ending with the gap before them";
    // The pulses of 2000 and 1750 print one microsecond short, within the tolerance used above.
    EXPECT_NE(out.find("01999 01749 "), std::string::npos) << "five digits an entry: " << out;
}

TEST(HitecIntDeathTest, ProgrammingErrorsAreCaught)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    FakeBackend backend;
    plat::SetParallelPort(2, std::make_unique<FakeParallelPort>());
    HitecInt hitecInt;
    EXPECT_DEATH(hitecInt.Init(0), "Assertion failure in File <.*HitecInt.cpp>");
    EXPECT_DEATH(hitecInt.SelectPort(4), "Assertion failure in File <.*HitecInt.cpp>");
    EXPECT_DEATH(hitecInt.Close(), "Assertion failure in File <.*HitecInt.cpp>");
    // The deaths above happened in child processes, so here the interface is still uninitialised
    // and Init succeeds; only then can a second Init be tested.
    hitecInt.Init(2);
    EXPECT_DEATH(hitecInt.Init(2), "Assertion failure in File <.*HitecInt.cpp>");
    hitecInt.Close();
    plat::SetParallelPort(2, nullptr);
}

} // namespace
