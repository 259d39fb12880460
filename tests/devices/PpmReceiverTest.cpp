// A recorded capture played at the pace of the clock (--audio-file), the files it refuses, and the
// sound-card transmitter's receiver: the signal lost 100 ms after the last valid frame and back
// with the first one, as the table's 200 ms dropout has it.
#include "devices/AudioFileSource.h"
#include "devices/PpmReceiver.h"

#include "PpmTrain.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using plat::AudioFileSource;

// The file name is fixed, so a test keeps one capture in each TempDir.
std::string WriteSamples(const TempDir &dir, const std::vector<int16_t> &samples)
{
    const std::string path = dir.Path().string() + "/capture.raw";
    EXPECT_TRUE(WritePpmSamples(samples, path));
    return path;
}

// Each value tells the sample's position, so a test can see which part of the recording it was
// given. The wrap at 30000 stays within int16_t: sample 47999 holds 17999.
std::vector<int16_t> Counting(size_t n)
{
    std::vector<int16_t> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = static_cast<int16_t>(i % 30000);
    return v;
}

TEST(AudioFileSourceTest, HandsOverTheSamplesAtTheClocksPace)
{
    TempDir dir;
    const std::string path = WriteSamples(dir, Counting(48000));
    std::string why;
    auto source = AudioFileSource::Open(path, 48000, why);
    ASSERT_TRUE(source) << why;
    std::vector<int16_t> got;
    source->Take(5000000, got); // the first take starts the clock of the recording
    EXPECT_TRUE(got.empty());
    // 10 ms at 48000 Hz are 480 samples. Take appends to the vector, so the sizes checked in this
    // test are running totals.
    source->Take(5010000, got);
    ASSERT_EQ(got.size(), 480u);
    EXPECT_EQ(got[0], 0);
    EXPECT_EQ(got[479], 479);
    source->Take(5010000, got);
    EXPECT_EQ(got.size(), 480u) << "nothing more at the same time";
    // The clock jumps almost 4 s, yet nothing is skipped: only 47520 samples are left, less than
    // one second's 48000.
    source->Take(9000000, got); // past the end: the rest, then nothing
    ASSERT_EQ(got.size(), 48000u);
    EXPECT_EQ(got.back(), 47999 % 30000);
    source->Take(10000000, got);
    EXPECT_EQ(got.size(), 48000u);
}

TEST(AudioFileSourceTest, AProgramMoreThanASecondBehindSkipsAhead)
{
    TempDir dir;
    const std::string path = WriteSamples(dir, Counting(3 * 44100));
    std::string why;
    auto source = AudioFileSource::Open(path, 44100, why);
    ASSERT_TRUE(source) << why;
    std::vector<int16_t> got;
    source->Take(0, got);
    // 2.5 s at 44100 Hz make 110250 samples due, out of 132300 in the file. Only the last 44100 of
    // those due are handed over, so the first is sample 66150, which holds 6150.
    source->Take(2500000, got);
    ASSERT_EQ(got.size(), 44100u) << "the second before the clock";
    EXPECT_EQ(got[0], static_cast<int16_t>((110250 - 44100) % 30000));
}

TEST(AudioFileSourceTest, RefusesWhatIsNoRecordingWithItsReason)
{
    TempDir dir;
    const std::string big = dir.Path().string() + "/big.raw", fifo = dir.Path().string() + "/pipe.raw", odd = dir.Path().string() + "/odd.raw";
    std::ofstream(big).close();
    std::filesystem::resize_file(big, AudioFileSource::kMaxBytes + 2); // sparse
    // A plain open of a pipe for reading blocks until a writer comes, so a source that opened the
    // path before checking its type could hang here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        int rate;
        // Joined directly to the path in the expected message, hence the leading space or colon.
        const char *reason;
    } cases[] = {
        {dir.Path().string() + "/missing.raw", 48000, " does not exist"},
        {dir.Path().string(), 48000, " is not a regular file"},
        {fifo, 48000, " is not a regular file"},
        {big, 48000, " is larger than 1 GiB"},
        {WriteSamples(dir, Counting(10)), 7999, ": a rate of 7999 Hz is outside 8000-192000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        std::string why;
        EXPECT_FALSE(AudioFileSource::Open(c.path, c.rate, why));
        EXPECT_EQ(why, "the audio file " + c.path + c.reason);
    }
    // An odd last byte is left out.
    std::ofstream(odd, std::ios::binary) << std::string("\x01\x02\x03", 3);
    std::string why;
    auto source = AudioFileSource::Open(odd, 48000, why);
    ASSERT_TRUE(source) << why;
    std::vector<int16_t> got;
    source->Take(0, got);
    // A second would be 48000 samples, but the three bytes hold one whole sample: 0x01 and 0x02,
    // low byte first, give 0x0201.
    source->Take(1000000, got);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], 0x0201);
}

// Pumps every 10 ms over a generated recording; the times of the frames and of the loss.
struct Pumped {
    // Times of the pump that delivered each frame, not of the frame's start, so they lag the
    // signal by up to a pump step or so.
    std::vector<uint64_t> frames;
    std::vector<uint64_t> lost;
};

Pumped Pump(const std::string &path, double seconds)
{
    std::string why;
    plat::PpmReceiver receiver(AudioFileSource::Open(path, 48000, why));
    Pumped p;
    // The end is included, and it may lie beyond the recording; the silence there is what brings
    // the last loss.
    for (uint64_t t = 0; t <= static_cast<uint64_t>(seconds * 1e6); t += 10000) {
        std::vector<plat::PpmDecoder::Frame> frames;
        bool bLost = false;
        receiver.Pump(t, frames, bLost);
        for (size_t i = 0; i < frames.size(); ++i)
            p.frames.push_back(t);
        // The flag marks the moment of the loss, not the state. Were it set at every pump of a
        // silence, the test's count of two losses would not hold.
        if (bLost)
            p.lost.push_back(t);
    }
    return p;
}

TEST(PpmReceiverTest, TheSignalIsLost100msAfterTheLastFrameAndBackWithTheFirst)
{
    TempDir dir;
    PpmTrainSpec spec;
    spec.seconds = 2.0;
    spec.level = 1.0;
    spec.dropouts = {{1.0, 0.2}};
    const PpmTrain train = MakePpmTrain(spec);
    const Pumped p = Pump(WriteSamples(dir, train.samples), 2.5);
    ASSERT_EQ(p.lost.size(), 2u) << "in the dropout, and after the end of the recording";
    // The last frame before the first loss and the first one after it; 0 means that none has been
    // found yet.
    uint64_t before = 0, after = 0;
    for (uint64_t t : p.frames) {
        if (t < p.lost[0])
            before = t;
        else if (!after)
            after = t;
    }
    // The loss can only be noticed at a pump, so it falls within one 10 ms step: with the last
    // frame at 1000000 it must come from 1100000 to 1110000.
    EXPECT_GE(p.lost[0], before + 100000);
    EXPECT_LE(p.lost[0], before + 110000) << "at the pump 100 ms after";
    // Back with the first complete frame after the dropout: found 3 ms after its last pulse began.
    double firstAfter = 0;
    for (const PpmTrainFrame &f : train.frames)
        if (f.sent && f.startMicros > 1.2e6 && firstAfter == 0) {
            // The start plus all the widths is the beginning of the pulse that closes the last
            // channel.
            firstAfter = f.startMicros;
            for (double w : f.widths)
                firstAfter += w;
        }
    // 3000 us for the gap that ends a frame, plus 10000 us for the wait until the next pump.
    EXPECT_LE(static_cast<double>(after), firstAfter + 3000 + 10000);
    // The last whole frame can end a little before the recording does, so 30 ms are allowed: the
    // bound is 2070000.
    EXPECT_GE(p.lost[1], 2000000 + 100000 - 30000) << "after the last frame";
}

} // namespace
