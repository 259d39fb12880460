// The transmitter interface read through the simulated interface on port 2: frames, their
// rejections, the lines of an unplugged or hung interface, the fixed limits and the normalised
// channels.
#include "input/Hitec.h"

#include "devices/ParallelPort.h"
#include "devices/PpdevParallelPort.h"
#include "devices/SimTransmitterInterface.h"
#include "devices/TransmitterInput.h"
#include "support/FakeBackend.h"
#include "support/FreshPorts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using plat::SimTransmitterInterface;

// Each test talks to a simulated interface whose channel values and plug state live in a global,
// reset before and after so that no test inherits another's sticks. Time moves only when the test
// or a beep advances the backend's clock.
class HitecTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::SimTransmitterInput() = plat::TransmitterInput();
        auto port = std::make_unique<SimTransmitterInterface>();
        // The platform takes ownership on the next line; this pointer is kept only to reach the
        // simulation's test controls.
        sim = port.get();
        plat::SetParallelPort(plat::kTransmitterPort, std::move(port));
        ASSERT_EQ(hitec.Init(plat::kTransmitterPort), 1);
    }
    void TearDown() override
    {
        hitec.Close();
        plat::SimTransmitterInput() = plat::TransmitterInput();
    }
    // The next frame of the interface: one frame period on.
    Hitec::enReturnValue NextFrame()
    {
        backend.micros += SimTransmitterInterface::kFrameMicros;
        return hitec.Update();
    }
    // Counts only the entries of 1000, the tone of the checksum beep, so other recorded sounds do
    // not disturb the result.
    size_t Beeps() const { return static_cast<size_t>(std::count(backend.sounds.begin(), backend.sounds.end(), 1000)); }

    FakeBackend backend;
    FreshPorts ports; // the simulated interface put away after the transmitter's last word to it
    SimTransmitterInterface *sim = nullptr;
    Hitec hitec;
};

TEST_F(HitecTest, AGoodFrameIsReadAndNormalised)
{
    EXPECT_EQ(hitec.Update(), Hitec::NO_DATA_AVAILABLE) << "no frame before one frame period";
    // The first six values cover mid-range positions and exact limits. The last three lie beyond
    // the channel count and must arrive raw but stay 0 as axes, even at 65535.
    int raw[9] = {300, 200, 142, 180, 331, 148, 7, 8, 65535};
    std::copy(raw, raw + 9, plat::SimTransmitterInput().channel);
    ASSERT_EQ(NextFrame(), Hitec::SUCCESS);
    EXPECT_EQ(hitec.m_nMaxChannel, 6);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(hitec.m_nChannel[i], raw[i]) << i;
    // Each axis is (raw - offset) * scale. Channel 1 gives 64 * -2 / 202, about -0.63, and channel
    // 3, at its lower limit, (142 - 325) * -1 / 183 = 1.
    EXPECT_FLOAT_EQ(hitec.m_fChannel[0], (300 - 236) * (-2.0f / 202));
    EXPECT_FLOAT_EQ(hitec.m_fChannel[1], (200 - 240) * (2.0f / 198));
    EXPECT_FLOAT_EQ(hitec.m_fChannel[2], 1.0f);
    EXPECT_FLOAT_EQ(hitec.m_fChannel[3], (180 - 236) * (-2.0f / 202));
    EXPECT_FLOAT_EQ(hitec.m_fChannel[4], 1.0f);
    EXPECT_FLOAT_EQ(hitec.m_fChannel[5], 0.0f);
    for (int i = 6; i < 9; ++i)
        EXPECT_EQ(hitec.m_fChannel[i], 0.0f) << "beyond the count: " << i;
    EXPECT_EQ(Beeps(), 0u);
    // The PC's line rests low after the frame, and the next frame comes a period later.
    EXPECT_EQ(hitec.m_nControl & 0x04, 0);
    EXPECT_EQ(hitec.Update(), Hitec::NO_DATA_AVAILABLE);
    EXPECT_EQ(NextFrame(), Hitec::SUCCESS);
}

TEST_F(HitecTest, AnyOneByteChangedFailsTheChecksumWithABeep)
{
    ASSERT_EQ(NextFrame(), Hitec::SUCCESS);
    const float fBefore = hitec.m_fChannel[0];
    // Runs over every byte, the count and the checksum included. A damaged count must also come
    // back as WRONG_CHECKSUM, which fixes the order of the checks: checksum first, then number of
    // channels.
    for (int nByte = 0; nByte < SimTransmitterInterface::kFrameBytes; ++nByte) {
        sim->CorruptNextFrame(nByte, 0x10);
        size_t nBeeps = Beeps();
        uint64_t before = backend.micros;
        EXPECT_EQ(NextFrame(), Hitec::WRONG_CHECKSUM) << "byte " << nByte;
        EXPECT_EQ(Beeps(), nBeeps + 1) << "byte " << nByte;
        // The beep blocks and uses up clock time, so a bad frame costs the caller 50 ms on top of
        // the frame period.
        EXPECT_GE(backend.micros - before, SimTransmitterInterface::kFrameMicros + 50000u) << "a 50 ms beep";
        EXPECT_EQ(hitec.m_fChannel[0], fBefore) << "the last good values stay";
    }
    EXPECT_EQ(NextFrame(), Hitec::SUCCESS) << "the damage was to one frame only";
}

TEST_F(HitecTest, ACountOtherThanSixIsRefusedWithoutABeep)
{
    ASSERT_EQ(NextFrame(), Hitec::SUCCESS);
    // 135 would normalise to 1, so an axis still at 0 shows that normalising was skipped, while
    // the raw value shows that the frame was taken in.
    plat::SimTransmitterInput().channel[0] = 135;
    for (int nCount : {0, 5, 7, 9, 255}) {
        sim->SetChannelCount(nCount);
        EXPECT_EQ(NextFrame(), Hitec::WRONG_NUMBER_OF_CHANNELS) << nCount;
        EXPECT_EQ(hitec.m_nChannel[0], 135) << "the raw values of the frame are kept";
        EXPECT_FLOAT_EQ(hitec.m_fChannel[0], 0.0f) << "the axes keep the last good frame";
    }
    EXPECT_EQ(Beeps(), 0u);
}

TEST_F(HitecTest, PowerOffIsReportedAndPowerOnReadsAgain)
{
    hitec.PowerDown();
    // Power off sets these three control bits together and power on clears them; bit 0x04, the
    // handshake line, is left out of the mask.
    EXPECT_EQ(hitec.m_nControl & 0x0B, 0x0B);
    EXPECT_EQ(NextFrame(), Hitec::POWER_IS_OFF);
    hitec.PowerUp();
    EXPECT_EQ(hitec.m_nControl & 0x0B, 0);
    EXPECT_EQ(hitec.Update(), Hitec::NO_DATA_AVAILABLE) << "the firmware starts afresh";
    EXPECT_EQ(NextFrame(), Hitec::SUCCESS);
}

TEST_F(HitecTest, AnUnpluggedInterfaceNeverHasAFrame)
{
    plat::SimTransmitterInput().plugged = false;
    long reads = sim->StatusReads();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(NextFrame(), Hitec::NO_DATA_AVAILABLE) << i;
    // Exactly one status read per Update means that an absent interface costs no handshake
    // timeouts.
    EXPECT_EQ(sim->StatusReads() - reads, 5) << "one look at the frame-ready line each time";
    EXPECT_EQ(Beeps(), 0u);
    // Plugged in again, the interface starts up and has its first frame a period later.
    plat::SimTransmitterInput().plugged = true;
    EXPECT_EQ(NextFrame(), Hitec::NO_DATA_AVAILABLE);
    EXPECT_EQ(NextFrame(), Hitec::SUCCESS);
}

TEST_F(HitecTest, AStuckHandshakeLineTimesOutIntoAChecksumFailure)
{
    // The interface still announces a frame but never moves its handshake line, so Update goes
    // through the whole transfer on timeouts and does not return early.
    sim->SetHung(true);
    long reads = sim->StatusReads();
    EXPECT_EQ(NextFrame(), Hitec::WRONG_CHECKSUM);
    // Each of the 80 waits for the line to go low runs out, and so does the wait after the frame.
    EXPECT_GE(sim->StatusReads() - reads, 81L * Hitec::kPolls);
    EXPECT_EQ(hitec.m_nMaxChannel, 0xFF);
    EXPECT_EQ(Beeps(), 1u);
}

TEST_F(HitecTest, TheFixedLimitsGiveTheseRanges)
{
    // The scale is the output span over the raw span. Channel 1 spans 337 - 135 = 202 with its
    // offset in the middle, giving -1 to 1, and the negative scale reverses the direction.
    // Channels 3, 5 and 6 have their offset at one limit and so give 0 to 1.
    struct Range {
        int offset, limMin, limMax;
        float scale;
    } ranges[6] = {{236, 135, 337, -2.0f / 202}, {240, 141, 339, 2.0f / 198}, {325, 142, 325, -1.0f / 183},
                   {236, 135, 337, -2.0f / 202}, {150, 150, 331, 1.0f / 181}, {148, 148, 332, 1.0f / 184}};
    EXPECT_EQ(hitec.m_nMaxChannel, 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(hitec.m_nOffset[i], ranges[i].offset) << i;
        EXPECT_EQ(hitec.m_nLimMin[i], ranges[i].limMin) << i;
        EXPECT_EQ(hitec.m_nLimMax[i], ranges[i].limMax) << i;
        EXPECT_FLOAT_EQ(hitec.m_fScale[i], ranges[i].scale) << i;
    }
}

TEST_F(HitecTest, ChannelValuesAtTheirCentresAndEnds)
{
    // Raw values are held to the limits before scaling: on channel 1, 400 counts as 337 and gives
    // -1, and 20 counts as 135 and gives 1. On channel 3, 326 counts as 325, so the axis does not
    // dip below 0.
    struct Case {
        int channel; // 1-based
        int raw;
        float value;
    } cases[] = {
        {1, 236, 0.0f}, {1, 337, -1.0f}, {1, 400, -1.0f}, {1, 135, 1.0f}, {1, 20, 1.0f},
        {3, 325, 0.0f}, {3, 326, 0.0f}, {3, 142, 1.0f}, {3, 100, 1.0f},
        {2, 240, 0.0f},                 {2, 250, 10 * 2.0f / 198},
    };
    for (const Case &c : cases) {
        plat::SimTransmitterInput().channel[c.channel - 1] = c.raw;
        ASSERT_EQ(NextFrame(), Hitec::SUCCESS);
        EXPECT_NEAR(hitec.m_fChannel[c.channel - 1], c.value, 1e-6f) << c.channel << " " << c.raw;
    }
    EXPECT_NEAR(hitec.m_fChannel[1], 0.101f, 0.0005f) << "channel 2 at 250, the last case";
}

TEST_F(HitecTest, TheExampleFrameOfTheHeaderIsATransmitterAtRest)
{
    const unsigned char example[20] = {0x06, 0x00, 0xEC, 0x00, 0xF0, 0x01, 0x45, 0x00, 0xEC, 0x00,
                                       0x96, 0x00, 0x94, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3E};
    unsigned char frame[20];
    // The channel values come from a default TransmitterInput, so a change to the defaults or to
    // the frame layout fails here.
    SimTransmitterInterface::MakeFrame(6, plat::TransmitterInput().channel, frame);
    EXPECT_TRUE(std::equal(frame, frame + 20, example));
}

TEST(HitecPortTest, AnAbsentPortFailsItsChecksum)
{
    FakeBackend backend;
    FreshPorts ports; // the port put away after the transmitter's last word to it
    plat::SetParallelPort(plat::kTransmitterPort,
                          std::make_unique<plat::PpdevParallelPort>(0x378, "/nonexistent/parport", "/nonexistent"));
    Hitec hitec;
    hitec.Init(plat::kTransmitterPort);
    // With no device behind the port every status bit reads as one. That looks like a frame being
    // ready, so the result is a failed checksum and a beep, not NO_DATA_AVAILABLE.
    EXPECT_EQ(hitec.m_nStatus, 0xFF);
    EXPECT_EQ(hitec.Update(), Hitec::WRONG_CHECKSUM);
    EXPECT_EQ(std::count(backend.sounds.begin(), backend.sounds.end(), 1000), 1);
}

TEST(HitecDeathTest, ProgrammingErrorsAreCaught)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    FakeBackend backend;
    Hitec hitec;
    EXPECT_DEATH(hitec.Update(), "Assertion failure in File <.*Hitec.cpp>");
    EXPECT_DEATH(hitec.Init(0), "Assertion failure in File <.*Hitec.cpp>");
    EXPECT_DEATH(hitec.SelectPort(4), "Assertion failure in File <.*Hitec.cpp>");
    // The count is set by hand because Init, which also sets the ranges, has not run; Normalize
    // must refuse to work with ranges that were never set.
    hitec.m_nMaxChannel = 6;
    EXPECT_DEATH(hitec.Normalize(), "Assertion failure in File <.*Hitec.cpp>") << "not calibrated";
    hitec.m_nMaxChannel = 10;
    EXPECT_DEATH(hitec.AdjustRanges(), "Assertion failure in File <.*Hitec.cpp>");
    // Unlike the 6 above, a count of 9 is no assertion failure: Normalize resets it to 0, so this
    // call runs in the test process itself.
    hitec.m_nMaxChannel = 9;
    hitec.Normalize();
    EXPECT_EQ(hitec.m_nMaxChannel, 0) << "a count of 9 or more is dropped";
}

} // namespace
