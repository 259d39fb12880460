// The cost of the sound-card transmitter's decoding: one second of a generated train (8 channels at
// 48 kHz, at full level with white noise of 1 % RMS), fed in blocks of 10 ms as a capture delivers
// it; the time per second of signal is the share of a core the decoding takes.
#include "devices/PpmDecoder.h"

#include "PpmTrain.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_DecodeOneSecond(benchmark::State &state)
{
    PpmTrainSpec spec;
    spec.seconds = 1.0;
    spec.level = 1.0;
    spec.noise = 0.01;
    spec.rate = static_cast<int>(state.range(0));
    const PpmTrain train = MakePpmTrain(spec);
    const size_t block = static_cast<size_t>(spec.rate / 100);
    std::vector<plat::PpmDecoder::Frame> frames;
    for (auto _ : state) {
        plat::PpmDecoder decoder(spec.rate);
        frames.clear();
        for (size_t at = 0; at < train.samples.size(); at += block)
            decoder.Feed(train.samples.data() + at, std::min(block, train.samples.size() - at), frames);
        benchmark::DoNotOptimize(frames.data());
    }
    state.counters["frames"] = static_cast<double>(frames.size());
}
BENCHMARK(BM_DecodeOneSecond)->Arg(48000)->Arg(44100)->Unit(benchmark::kMicrosecond);

} // namespace
