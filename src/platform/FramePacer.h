#pragma once
// Pages flip at 60 Hz on every display, so that the terms the physics applies once a step act
// alike on every machine. The display's vsync paces the flips only on a 60 Hz display; on any
// other (75, 120, 144 Hz, or a renderer without vsync) the platform clock paces them: the pacer
// says how long to wait before the next flip.

#include <cstdint>

class FramePacer {
public:
    static constexpr uint64_t PERIOD_MICROS = 1000000u / 60u;

    // True when a renderer's vsync gives 60 flips a second on a display of this refresh rate
    // (0 when the display does not say: the vsync is trusted until it proves faster).
    static bool VsyncFlipsAt60(bool bRendererVsync, int nRefreshHz);

    // The time to wait at `nNow` (microseconds of the monotonic clock) before the next flip; the
    // ticks run on from the first flip, and start again from now after a stall of over a period.
    uint64_t Wait(uint64_t nNow);
    void Restart() { m_nNextTick = 0; }

private:
    uint64_t m_nNextTick = 0;
};
