// The PPM decoder against generated trains. The base train: 3 s of 8 channels at 48 kHz, the
// pulses rising, at full level, every channel at its own width and the widths moving across
// 1000-2000 us; each row changes one thing: the channel count, the polarity, the rate, the widths
// (0.7, 1.5, 2.3 ms), the level (5 %), a DC offset, hum, white noise, rounded or drooping edges,
// and frames that are left out, short of a channel or out of range, and a dropout. Every frame the
// decoder gives must be a generated one, its widths within 10 us of the generated widths, and it
// must give every good frame but the first two (the first begins after the silence before the
// train; the second has no frame before it to confirm its channel count). The table it prints
// (the worst error and its RMS) is the one in the README.
#include "devices/PpmDecoder.h"

#include "PpmTrain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using plat::PpmDecoder;

struct Decoded {
    std::vector<PpmDecoder::Frame> frames;
    PpmDecoder::Polarity polarity = PpmDecoder::POLARITY_UNKNOWN;
};

// The samples fed in blocks of 10 ms, as a capture delivers them.
Decoded Decode(const PpmTrain &train, int rate)
{
    PpmDecoder decoder(rate);
    Decoded d;
    const size_t block = static_cast<size_t>(rate / 100);
    for (size_t at = 0; at < train.samples.size(); at += block)
        decoder.Feed(train.samples.data() + at, std::min(block, train.samples.size() - at), d.frames);
    d.polarity = decoder.DetectedPolarity();
    return d;
}

std::vector<double> Widths(int n, double first, double last)
{
    std::vector<double> w(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        w[static_cast<size_t>(i)] = n > 1 ? first + (last - first) * i / (n - 1) : first;
    return w;
}

struct Row {
    const char *name;
    std::function<void(PpmTrainSpec &)> change;
    std::vector<int> badFrames; // generated frames that must be dropped
};

TEST(PpmDecoderTest, TableOfGeneratedTrains)
{
    const Row rows[] = {
        {"4 channels", [](PpmTrainSpec &s) { s.channels = 4; }, {}},
        {"6 channels", [](PpmTrainSpec &s) { s.channels = 6; }, {}},
        {"8 channels, level 100 % (the base)", [](PpmTrainSpec &) {}, {}},
        {"9 channels", [](PpmTrainSpec &s) { s.channels = 9; }, {}},
        {"negative polarity", [](PpmTrainSpec &s) { s.positive = false; }, {}},
        {"44.1 kHz", [](PpmTrainSpec &s) { s.rate = 44100; }, {}},
        {"44.1 kHz, negative, 9 channels",
         [](PpmTrainSpec &s) {
             s.rate = 44100;
             s.positive = false;
             s.channels = 9;
         },
         {}},
        {"0.7 ms pulses", [](PpmTrainSpec &s) { s.keys = {{0, Widths(8, 700, 700)}}; }, {}},
        {"1.5 ms pulses", [](PpmTrainSpec &s) { s.keys = {{0, Widths(8, 1500, 1500)}}; }, {}},
        {"2.3 ms pulses", [](PpmTrainSpec &s) { s.keys = {{0, Widths(8, 2300, 2300)}}; }, {}},
        {"2.3 ms pulses, 9 channels",
         [](PpmTrainSpec &s) {
             s.channels = 9;
             s.keys = {{0, Widths(9, 2300, 2300)}};
         },
         {}},
        {"level 5 %", [](PpmTrainSpec &s) { s.level = 0.05; }, {}},
        {"DC offset 30 %", [](PpmTrainSpec &s) { s.offset = 0.3; }, {}},
        {"50 Hz hum 20 %", [](PpmTrainSpec &s) { s.hum = 0.2; }, {}},
        {"white noise 10 % RMS", [](PpmTrainSpec &s) { s.noise = 0.1; }, {}},
        {"edges rounded (5 kHz low-pass)", [](PpmTrainSpec &s) { s.lowPassHz = 5000; }, {}},
        {"edges rounded (12 kHz low-pass)", [](PpmTrainSpec &s) { s.lowPassHz = 12000; }, {}},
        {"AC coupled (20 Hz high-pass)", [](PpmTrainSpec &s) { s.highPassHz = 20; }, {}},
        {"offset, hum and noise at 50 %",
         [](PpmTrainSpec &s) {
             s.level = 0.5;
             s.offset = 0.3;
             s.hum = 0.2;
             s.noise = 0.02;
         },
         {}},
        {"a dropped frame", [](PpmTrainSpec &s) { s.droppedFrames = {40}; }, {}},
        {"a frame missing a channel", [](PpmTrainSpec &s) { s.missingChannelFrames = {40}; }, {40}},
        {"a channel of 2.8 ms", [](PpmTrainSpec &s) { s.frameWidths = {{40, {1500, 1500, 2800, 1500, 1500, 1500, 1500, 1500}}}; },
         {40}},
        {"a channel of 0.4 ms", [](PpmTrainSpec &s) { s.frameWidths = {{40, {1500, 400, 1500, 1500, 1500, 1500, 1500, 1500}}}; },
         {40}},
        {"a 200 ms dropout", [](PpmTrainSpec &s) { s.dropouts = {{1.0, 0.2}}; }, {}},
    };
    std::printf("%-36s %7s %7s %9s %9s\n", "signal", "frames", "used", "worst us", "rms us");
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PpmTrainSpec spec;
        spec.seconds = 3.0;
        spec.level = 1.0;
        // Every channel at its own width, the sticks moving through their travel.
        spec.keys = {{0, Widths(9, 1000, 2000)}, {3, Widths(9, 2000, 1000)}};
        row.change(spec);
        const PpmTrain train = MakePpmTrain(spec);
        const Decoded d = Decode(train, spec.rate);

        std::set<int> expected, found;
        for (const PpmTrainFrame &f : train.frames) {
            double sum = 0;
            for (double w : f.widths)
                sum += w;
            const bool complete = f.startMicros + sum + PpmDecoder::kGapMicros + 1000 < spec.seconds * 1e6;
            const bool bad = std::find(row.badFrames.begin(), row.badFrames.end(), f.index) != row.badFrames.end();
            // The first begins after the silence at the start; the second is not confirmed yet.
            const bool afterSilence = f.index < 2;
            if (f.sent && complete && !bad && !afterSilence)
                expected.insert(f.index);
        }
        double worst = 0, squares = 0;
        int values = 0;
        for (const PpmDecoder::Frame &df : d.frames) {
            auto it = std::find_if(train.frames.begin(), train.frames.end(), [&](const PpmTrainFrame &f) {
                return std::fabs(f.startMicros - df.startMicros) < 500;
            });
            ASSERT_NE(it, train.frames.end()) << "a frame at " << df.startMicros << " us that was not generated";
            found.insert(it->index);
            ASSERT_EQ(df.channels, static_cast<int>(it->widths.size())) << "frame " << it->index;
            for (int c = 0; c < df.channels; ++c) {
                const double error = std::fabs(df.widthMicros[c] - it->widths[static_cast<size_t>(c)]);
                worst = std::max(worst, error);
                squares += error * error;
                ++values;
                EXPECT_LE(error, 10.0) << "frame " << it->index << " channel " << c + 1;
            }
        }
        // Every good frame, and none of the bad ones.
        for (int k : row.badFrames)
            EXPECT_EQ(found.count(k), 0u) << "bad frame " << k << " was used";
        std::set<int> missing;
        std::set_difference(expected.begin(), expected.end(), found.begin(), found.end(),
                            std::inserter(missing, missing.begin()));
        EXPECT_TRUE(missing.empty()) << missing.size() << " good frames dropped, the first " << *missing.begin();
        EXPECT_EQ(d.polarity, spec.positive ? PpmDecoder::POLARITY_POSITIVE : PpmDecoder::POLARITY_NEGATIVE);
        std::printf("%-36s %7zu %7zu %9.2f %9.2f\n", row.name, train.frames.size(), d.frames.size(), worst,
                    std::sqrt(squares / std::max(values, 1)));
    }
}

} // namespace
