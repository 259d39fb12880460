#include "platform/FramePacer.h"

bool FramePacer::VsyncFlipsAt60(bool bRendererVsync, int nRefreshHz)
{
    // 59 covers the 59.94 Hz modes that displays report rounded down.
    return bRendererVsync && (nRefreshHz == 0 || (nRefreshHz >= 59 && nRefreshHz <= 61));
}

uint64_t FramePacer::Wait(uint64_t nNow)
{
    if (m_nNextTick == 0 || nNow > m_nNextTick + PERIOD_MICROS)
        m_nNextTick = nNow; // the first flip, or far behind: count again from now
    const uint64_t nWait = m_nNextTick > nNow ? m_nNextTick - nNow : 0;
    m_nNextTick += PERIOD_MICROS;
    return nWait;
}
