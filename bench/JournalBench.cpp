// The cost of recording a run: what one frame of a flight puts through the event queue (a pump
// taking a mouse motion, the clock reading of the trace, every 20th frame the step's time of
// day), with the journal written to /dev/null, and the same frame with no journal.
#include "record/EventQueue.h"
#include "record/Journal.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void Frame(plat::EventQueue &queue, uint64_t &micros, long frame)
{
    plat::ScriptEvent motion;
    motion.kind = plat::ScriptEvent::MOUSE_COUNTS;
    motion.a = static_cast<int>(frame % 7) - 3;
    motion.b = 2;
    queue.Push(motion);
    queue.Pump(micros);
    queue.ReadMouse(queue.Devices().mouse);
    benchmark::DoNotOptimize(queue.Reading(plat::ClockKind::MONOTONIC, micros, micros));
    if (frame % 20 == 0)
        benchmark::DoNotOptimize(queue.Reading(plat::ClockKind::DAY, 3600000 + micros / 10000, micros));
    micros += 16667;
}

void BM_FrameRecorded(benchmark::State &state)
{
    plat::EventQueue queue;
    plat::Journal journal;
    std::string why;
    if (!journal.Open("/dev/null", why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    queue.AddJournal(&journal);
    uint64_t micros = 0;
    long frame = 0;
    for (auto _ : state)
        Frame(queue, micros, frame++);
}
BENCHMARK(BM_FrameRecorded);

void BM_FrameNotRecorded(benchmark::State &state)
{
    plat::EventQueue queue;
    uint64_t micros = 0;
    long frame = 0;
    for (auto _ : state)
        Frame(queue, micros, frame++);
}
BENCHMARK(BM_FrameNotRecorded);

} // namespace
