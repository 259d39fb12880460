/*
 * Models a one-shot down-counter on top of a microsecond stopwatch. Start() and Stop() open and
 * close a gate, the ticks of finished spans are kept in module state, and Read() converts the
 * total to microseconds without stopping the count.
 */
#include "core/Timer.h"

#include "devices/PcPorts.h"

#include <cstdint>

namespace {
constexpr double kTicksPerMicro = 1.19;
constexpr double kMicrosPerTick = 0.84033613;
constexpr uint64_t kCountTicks = 65536;

bool g_bGate = false;
uint64_t g_uStartMicros = 0;  // clock reading when the gate last opened
uint64_t g_uElapsedTicks = 0; // ticks counted before that

uint64_t Ticks()
{
    uint64_t ticks = g_uElapsedTicks;
    const uint64_t now = plat::StopwatchMicros();
    if (g_bGate && now > g_uStartMicros)
        ticks += static_cast<uint64_t>((now - g_uStartMicros) * kTicksPerMicro);
    return ticks;
}
} // namespace

void Timer::Init() { Clear(); }

void Timer::Clear()
{
    g_bGate = false;
    g_uElapsedTicks = 0;
}

void Timer::Start()
{
    // A repeated Start() must not move the start time, or the ticks since the first one would be
    // lost.
    if (g_bGate)
        return;
    g_bGate = true;
    g_uStartMicros = plat::StopwatchMicros();
}

void Timer::Stop()
{
    // Ticks() adds the running span only while the gate is open, so it has to be called before the
    // gate closes.
    g_uElapsedTicks = Ticks();
    g_bGate = false;
}

int Timer::Read(unsigned long *value)
{
    uint64_t ticks = Ticks();
    if (ticks >= kCountTicks) {
        *value = 0;
        return 1;
    }
    // 1190 ticks leave a count of 64346, which reads as 999 microseconds because the fraction is
    // cut off.
    unsigned count = static_cast<unsigned>(kCountTicks - ticks); // the down-counter's value
    *value = static_cast<unsigned long>((kCountTicks - count) * kMicrosPerTick);
    return 0;
}
