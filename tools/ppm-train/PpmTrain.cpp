/*
 * Lays the frames one after another on a time line in microseconds, adding their pulses to an
 * array of per-sample fractions and noting each frame beside it. Only when the train is complete
 * can its mean and scale be taken; then it is filtered, and offset, hum and noise are added last,
 * so the filters never touch them. Dropouts act twice: they mark the frames they overlap as not
 * sent, and they hold their samples at the mean. Writing the samples to a file is a separate step.
 */
#include "PpmTrain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

namespace {

constexpr double kPi = 3.14159265358979323846;

bool Listed(const std::vector<int> &list, int k) { return std::find(list.begin(), list.end(), k) != list.end(); }

// The widths of the keys at a time, linearly interpolated.
std::vector<double> WidthsAt(const PpmTrainSpec &spec, double seconds)
{
    if (spec.keys.empty())
        return std::vector<double>(static_cast<size_t>(spec.channels), 1500.0);
    const auto &keys = spec.keys;
    auto widths = [&](const PpmTrainSpec::Key &key) {
        std::vector<double> w = key.widths;
        // Pads a short key with 1500 and cuts a long one, so two keys' lists can be mixed index by
        // index.
        w.resize(static_cast<size_t>(spec.channels), 1500.0);
        return w;
    };
    if (seconds <= keys.front().seconds)
        return widths(keys.front());
    // The keys are searched in list order and not sorted here, so their times must ascend.
    for (size_t i = 1; i < keys.size(); ++i) {
        if (seconds > keys[i].seconds)
            continue;
        const std::vector<double> a = widths(keys[i - 1]), b = widths(keys[i]);
        const double span = keys[i].seconds - keys[i - 1].seconds;
        // With keys of 1500 at 0 s and 1900 at 3 s, 1.5 s gives f = 0.5 and a width of 1700.
        const double f = span > 0 ? (seconds - keys[i - 1].seconds) / span : 1.0;
        std::vector<double> w(a.size());
        for (size_t c = 0; c < w.size(); ++c)
            w[c] = a[c] + f * (b[c] - a[c]);
        return w;
    }
    return widths(keys.back());
}

} // namespace

PpmTrain MakePpmTrain(const PpmTrainSpec &spec)
{
    PpmTrain train;
    const double rate = spec.rate;
    const size_t n = static_cast<size_t>(std::llround(spec.seconds * rate));
    // The part of each sample's period at the pulse level (0 ... 1), and the samples of a dropout.
    std::vector<double> ideal(n, 0.0);
    std::vector<bool> dropped(n, false);
    for (const PpmTrainSpec::Dropout &d : spec.dropouts) {
        const double from = d.seconds * rate, to = (d.seconds + d.lengthSeconds) * rate;
        for (size_t k = static_cast<size_t>(std::max(0.0, std::ceil(from))); k < n && k < to; ++k)
            dropped[k] = true;
    }
    // A pulse from a to b (in samples): each sample n covers [n - 0.5, n + 0.5).
    auto addPulse = [&](double a, double b) {
        // At 48000 Hz a pulse from 5000 to 5400 microseconds spans 240 to 259.2: sample 240 gets
        // 0.5, samples 241 to 258 get 1 and sample 259 gets 0.7.
        for (long k = static_cast<long>(std::floor(a + 0.5)); k <= static_cast<long>(std::floor(b + 0.5)); ++k) {
            if (k < 0 || static_cast<size_t>(k) >= n)
                continue;
            const double lo = std::max(a, k - 0.5), hi = std::min(b, k + 0.5);
            if (hi > lo)
                ideal[static_cast<size_t>(k)] += hi - lo;
        }
    };
    auto inDropout = [&](double fromMicros, double toMicros) {
        for (const PpmTrainSpec::Dropout &d : spec.dropouts)
            if (fromMicros < (d.seconds + d.lengthSeconds) * 1e6 && toMicros > d.seconds * 1e6)
                return true;
        return false;
    };

    double start = spec.startMicros;
    for (int k = 0; start < spec.seconds * 1e6; ++k) {
        PpmTrainFrame frame;
        frame.index = k;
        frame.startMicros = start;
        frame.widths = WidthsAt(spec, start / 1e6);
        // These widths replace the keys' as they stand, without padding to the channel count; the
        // last entry for a frame wins.
        for (const auto &[index, widths] : spec.frameWidths)
            if (index == k)
                frame.widths = widths;
        double sum = 0;
        for (double w : frame.widths)
            sum += w;
        // Eight channels of 1500 need 12000 + 4000, so 22500 holds; eight of 2500 stretch the
        // frame to 24000.
        const double length = std::max(spec.frameMicros, sum + PpmTrainSpec::kMinGapMicros);
        // Removed after the sum is taken, so the frame keeps its length and later frames do not
        // shift.
        if (Listed(spec.missingChannelFrames, k) && !frame.widths.empty())
            frame.widths.pop_back();
        // A frame whose last pulse would not end before the recording does also counts as not
        // sent.
        frame.sent = !Listed(spec.droppedFrames, k) && !inDropout(start, start + sum + spec.pulseMicros) &&
                     start + sum + spec.pulseMicros < spec.seconds * 1e6;
        if (!Listed(spec.droppedFrames, k)) {
            double t = start;
            // Runs once more than there are widths, since the last channel needs a closing pulse.
            for (size_t c = 0; c <= frame.widths.size(); ++c) {
                addPulse(t * rate / 1e6, (t + spec.pulseMicros) * rate / 1e6);
                if (c < frame.widths.size())
                    t += frame.widths[c];
            }
        }
        // Left-out frames are listed too, so a frame's index is its position in the list.
        train.frames.push_back(frame);
        start += length;
    }

    // AC-coupled: the train about its mean, scaled so that its peak about the mean is the level.
    double sum = 0;
    size_t counted = 0;
    for (size_t k = 0; k < n; ++k)
        if (!dropped[k]) {
            sum += ideal[k];
            ++counted;
        }
    const double duty = counted ? sum / static_cast<double>(counted) : 0.0;
    // Nine 400 microsecond pulses in 22500 give a duty of 0.16, so the pulse tops lie farthest
    // from the mean, at 0.84.
    const double peak = std::max(duty, 1.0 - duty);
    const double amplitude = peak > 0 ? spec.level * PpmTrainSpec::kFullScale / peak : 0.0;
    // The filters, on the train about its mean (an analogue first-order stage, sampled).
    std::vector<double> train01(n);
    for (size_t k = 0; k < n; ++k)
        train01[k] = dropped[k] ? 0.0 : ideal[k] - duty;
    if (spec.lowPassHz > 0) {
        const double a = 1.0 - std::exp(-2 * kPi * spec.lowPassHz / rate);
        double y = 0;
        for (double &v : train01)
            v = y += a * (v - y);
    }
    if (spec.highPassHz > 0) {
        const double a = std::exp(-2 * kPi * spec.highPassHz / rate);
        double y = 0, last = 0;
        // Keeps the unfiltered input in last before v is overwritten; a constant input decays
        // towards 0.
        for (double &v : train01) {
            y = a * (y + v - last);
            last = v;
            v = y;
        }
    }
    std::mt19937 random(spec.seed);
    std::normal_distribution<double> gauss(0.0, 1.0);
    train.samples.resize(n);
    for (size_t k = 0; k < n; ++k) {
        const double t = static_cast<double>(k) / rate;
        double x = spec.offset * PpmTrainSpec::kFullScale;
        x += (spec.positive ? 1.0 : -1.0) * amplitude * train01[k];
        x += spec.hum * PpmTrainSpec::kFullScale * std::sin(2 * kPi * spec.humHz * t);
        if (spec.noise > 0)
            x += spec.noise * PpmTrainSpec::kFullScale * gauss(random);
        // Clamped before the cast, so that an overdriven sum flattens at the limit instead of
        // wrapping round.
        train.samples[k] = static_cast<int16_t>(std::clamp(std::lround(x), -32768L, 32767L));
    }
    return train;
}

bool WritePpmSamples(const std::vector<int16_t> &samples, const std::string &path)
{
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    std::vector<unsigned char> bytes(samples.size() * 2);
    for (size_t k = 0; k < samples.size(); ++k) {
        const uint16_t u = static_cast<uint16_t>(samples[k]);
        // Low byte first whatever the host's byte order: -2 is 0xFFFE and is stored as FE FF.
        bytes[2 * k] = static_cast<unsigned char>(u & 0xFF);
        bytes[2 * k + 1] = static_cast<unsigned char>(u >> 8);
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const bool flushed = std::fflush(f) == 0;
    // fclose comes first in the condition so that the file is closed even after a failed write.
    return std::fclose(f) == 0 && written && flushed;
}
