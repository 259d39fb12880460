// The Screen's cost per frame: drawing a frame of lines, and expanding a page to ARGB as the
// window does before presenting it.
#include "screen/Screen.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

// End points in page pixels, which may lie far off the page, and a palette index.
struct Segment {
    int x1, y1, x2, y2, color;
};

// 2,000 lines as a wireframe frame draws them: most on the screen, some running far outside it.
std::vector<Segment> FrameLines()
{
    // A fixed seed gives each run the same lines, so that timings can be compared. The braces
    // below matter too: they evaluate the rng calls from left to right, while function arguments
    // have no fixed order.
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> x(-100, 740), y(-100, 450), far(-100000, 100000), color(1, 15);
    std::vector<Segment> lines;
    for (int i = 0; i < 2000; ++i) {
        // Every tenth line, 200 in all, starts up to 100,000 pixels away and ends near the page,
        // which brings long clipped lines into the timing.
        if (i % 10 == 0)
            lines.push_back({far(rng), far(rng), x(rng), y(rng), color(rng)});
        else
            lines.push_back({x(rng), y(rng), x(rng), y(rng), color(rng)});
    }
    return lines;
}

void BM_FrameOf2000Lines(benchmark::State &state)
{
    // A Screen of its own, apart from the one GetScreen() returns.
    auto screen = std::make_unique<plat::Screen>();
    const std::vector<Segment> lines = FrameLines();
    screen->SetViewport(0, 0, plat::kScreenWidth - 1, plat::kScreenHeight - 1, true);
    for (auto _ : state) {
        screen->ClearDevice();
        for (const Segment &s : lines) {
            screen->SetColor(s.color);
            screen->Line(s.x1, s.y1, s.x2, s.y2);
        }
        benchmark::DoNotOptimize(screen->Page(0));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(lines.size()));
}
BENCHMARK(BM_FrameOf2000Lines);

void BM_PageToARGB(benchmark::State &state)
{
    auto screen = std::make_unique<plat::Screen>();
    // Sixteen bars of 40 pixels, the last from x = 600 to 639, put every palette index on the page
    // before timing starts.
    for (int i = 0; i < 16; ++i) {
        screen->SetFillColor(i);
        screen->Bar(i * 40, 0, i * 40 + 39, plat::kScreenHeight - 1);
    }
    std::vector<uint32_t> argb(plat::kScreenWidth * plat::kScreenHeight);
    for (auto _ : state) {
        screen->ToARGB(0, argb.data());
        benchmark::DoNotOptimize(argb.data());
        // DoNotOptimize keeps the pointer alive; this makes the compiler treat the pixels written
        // through it as read.
        benchmark::ClobberMemory();
    }
    // Counts the bytes written, four for each pixel, not those read from the page.
    state.SetBytesProcessed(state.iterations() * static_cast<long>(argb.size() * sizeof(uint32_t)));
}
BENCHMARK(BM_PageToARGB);

void BM_InstrumentText(benchmark::State &state)
{
    auto screen = std::make_unique<plat::Screen>();
    screen->SetTextStyle(2, 0, 4);
    for (auto _ : state) {
        // Twenty rows from y = 10 to 200, written over the same place each time with no clearing
        // between, so that text output alone is timed.
        for (int i = 0; i < 20; ++i)
            screen->OutTextXY(10, 10 + 10 * i, "Airspeed 12.5 m/s  Alpha 4.2\xF8");
        benchmark::DoNotOptimize(screen->Page(0));
    }
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_InstrumentText);

} // namespace
