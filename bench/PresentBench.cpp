// The window's present path without a GPU: a 640 x 350 page written through the palette straight
// into 32-bit window pixels, scaled sharply to the 4:3 area of a 960 x 720, a 1920 x 1080 and a
// 3840 x 2160 window. The copy to the display itself (the X server's share) is not included. The
// copy limit beside it: a memcpy of the same 4:3 area's pixels, what writing them costs at least.
#include "screen/PageScaler.h"
#include "screen/Screen.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

// A page of 500 lines in every colour, as a flight frame looks.
std::unique_ptr<plat::Screen> FramePage()
{
    auto screen = std::make_unique<plat::Screen>();
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> x(0, plat::kScreenWidth - 1), y(0, plat::kScreenHeight - 1), color(1, 15);
    for (int i = 0; i < 500; ++i) {
        screen->SetColor(color(rng));
        screen->Line(x(rng), y(rng), x(rng), y(rng));
    }
    return screen;
}

void BM_PresentSoftware(benchmark::State &state)
{
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const std::unique_ptr<plat::Screen> screen = FramePage();
    plat::PageScaler scaler;
    uint32_t colours[16];
    for (int i = 0; i < 16; ++i)
        colours[i] = plat::kPalette[i] & 0xFFFFFFu;
    scaler.SetPalette(colours, 0);
    scaler.SetSize(width, height);
    std::vector<uint32_t> window(static_cast<size_t>(width) * height);
    scaler.Scale(screen->Page(0), window.data(), width, true);
    for (auto _ : state) {
        scaler.Scale(screen->Page(0), window.data(), width, false);
        benchmark::DoNotOptimize(window.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(scaler.AreaWidth()) * scaler.AreaHeight() * 4);
}
BENCHMARK(BM_PresentSoftware)->Args({960, 720})->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

void BM_CopyLimit(benchmark::State &state)
{
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    plat::PageScaler scaler;
    scaler.SetSize(width, height);
    const size_t bytes = static_cast<size_t>(scaler.AreaWidth()) * scaler.AreaHeight() * sizeof(uint32_t);
    std::vector<uint32_t> from(bytes / sizeof(uint32_t), 0xFF5555FFu), to(bytes / sizeof(uint32_t));
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_CopyLimit)->Args({960, 720})->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

} // namespace
