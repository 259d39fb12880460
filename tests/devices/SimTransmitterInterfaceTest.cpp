// The simulated transmitter interface at the level of its lines: power, the frame-ready line, the
// bits of a frame clocked by hand, and the pulse train on the acknowledge line.
#include "devices/SimTransmitterInterface.h"

#include "support/FakeBackend.h"
#include "devices/TransmitterInput.h"

#include <gtest/gtest.h>

namespace {

using plat::SimTransmitterInterface;

class SimTransmitterInterfaceTest : public ::testing::Test {
protected:
    // The simulated input is shared by the whole program. Resetting it before and after each test
    // keeps channel values or an unplugged transmitter from reaching the next one.
    void SetUp() override { plat::SimTransmitterInput() = plat::TransmitterInput(); }
    void TearDown() override { plat::SimTransmitterInput() = plat::TransmitterInput(); }
    // The clock that the tests move by hand, declared before the interface so that it exists for
    // the interface's whole life.
    FakeBackend backend;
    SimTransmitterInterface sim;
};

TEST_F(SimTransmitterInterfaceTest, TheFrameComesBitByBitAtEachLevelOfThePcsLine)
{
    sim.WriteControl(0x0B); // no power
    backend.micros += 100000;
    // 0x60 covers the two lines under test: 0x20 for frame ready and handshake, 0x40 for the data.
    EXPECT_EQ(sim.ReadStatus() & 0x60, 0);
    sim.WriteControl(0x00); // powered: the first frame a period later
    EXPECT_EQ(sim.ReadStatus() & 0x60, 0);
    backend.micros += SimTransmitterInterface::kFrameMicros;
    EXPECT_EQ(sim.ReadStatus() & 0x60, 0x20) << "frame ready";

    plat::SimTransmitterInput().channel[0] = 0x1A5;
    unsigned char expected[20];
    SimTransmitterInterface::MakeFrame(6, plat::SimTransmitterInput().channel, expected);
    bool bHigh = false;
    for (int bit = 0; bit < 160; ++bit) {
        // Every change of level, rising or falling, brings one bit. The highest bit of a byte
        // comes first: bit 9 is expected[1] >> 6.
        bHigh = !bHigh;
        sim.WriteControl(bHigh ? 0x04 : 0x00);
        unsigned char status = sim.ReadStatus();
        ASSERT_EQ((status & 0x20) != 0, !bHigh) << "the handshake line answers opposite, bit " << bit;
        ASSERT_EQ((status & 0x40) != 0, ((expected[bit / 8] >> (7 - bit % 8)) & 1) != 0) << "bit " << bit;
    }
    // 160 changes are an even number, so the line was left low and this is a rising edge.
    sim.WriteControl(0x04); // the last rising edge: nothing more to send
    EXPECT_EQ(sim.ReadStatus() & 0x60, 0);
    sim.WriteControl(0x00);
    EXPECT_EQ(sim.ReadStatus() & 0x60, 0) << "resting until the next frame";
    backend.micros += SimTransmitterInterface::kFrameMicros;
    EXPECT_EQ(sim.ReadStatus() & 0x60, 0x20);
}

TEST_F(SimTransmitterInterfaceTest, ThePulseTrainHasSixPulsesAndAGapAFrame)
{
    // The last three rows show the limits: results are held to 700-2300 us, so 5000 gives 2300 and
    // -50 gives 700.
    struct Case {
        int raw;
        uint64_t micros;
    } cases[] = {{236, 1503}, {131, 999}, {338, 1992}, {0, 700}, {5000, 2300}, {-50, 700}};
    for (const Case &c : cases)
        EXPECT_EQ(SimTransmitterInterface::PulseMicros(c.raw), c.micros) << c.raw;

    int raw[6] = {131, 236, 338, 200, 300, 250};
    std::copy(raw, raw + 6, plat::SimTransmitterInput().channel);
    std::vector<uint64_t> edges;
    backend.micros = 1000;
    sim.TakeEdges(edges);
    EXPECT_TRUE(edges.empty()) << "nothing while the interrupt is off";
    sim.WriteControl(plat::kControlInterruptEnable);
    // Two frames of seven edges make 14. One microsecond less than two periods keeps out the first
    // edge of the third frame.
    backend.micros += 2 * SimTransmitterInterface::kFrameMicros - 1;
    sim.TakeEdges(edges);
    ASSERT_EQ(edges.size(), 14u);
    uint64_t sum = 0;
    // Six pulses lie between seven edges, 0 to 6; edge 7 already opens the next frame.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(edges[i + 1] - edges[i], SimTransmitterInterface::PulseMicros(raw[i])) << i;
        sum += edges[i + 1] - edges[i];
    }
    EXPECT_EQ(edges[0], 1000u);
    EXPECT_EQ(edges[7] - edges[6], SimTransmitterInterface::kFrameMicros - sum) << "the gap";
    // Well above the longest pulse of 2300 us, so the gap cannot be taken for a channel.
    EXPECT_GT(edges[7] - edges[6], 4000u);

    // The interrupt stays enabled and 100 ms pass, so only the missing transmitter can explain the
    // silence.
    plat::SimTransmitterInput().plugged = false;
    edges.clear();
    backend.micros += 100000;
    sim.TakeEdges(edges);
    EXPECT_TRUE(edges.empty()) << "no transmitter, no pulses";
}

} // namespace
