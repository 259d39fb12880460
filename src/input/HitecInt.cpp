/*
 * Times the intervals between parallel-port interrupts and keeps them in a ring. Init saves the
 * old vector, installs IntFHandler and opens the interrupt path; from then on the handler fills
 * ms_pulTimeStamp, Test1 reads it backwards from the newest entry, and Close puts the vector and
 * masks back. The ring, stopwatch and counters are static, since the handler is a plain function
 * with no object, so only one instance at a time can measure.
 */
#include "input/HitecInt.h"

#include "core/Assert.h"
#include "platform/Console.h"
#include "devices/ParallelPort.h"
#include "platform/Pump.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

unsigned long HitecInt::ms_pulTimeStamp[HitecInt::kRing];
int HitecInt::ms_nPWMCount = 0;
Timer HitecInt::ms_timer;
int g_nIntCount = 0;

namespace {
constexpr int kEscape = 27;
constexpr int kDisplayAfter = 8; // interrupts between two displays of Test1

int Previous(int i) { return i == 0 ? HitecInt::kRing - 1 : i - 1; }
} // namespace

void IntFHandler()
{
    ++g_nIntCount;
    HitecInt::ms_timer.Stop();
    unsigned long ulTime = 0;
    int res = HitecInt::ms_timer.Read(&ulTime);
    // A failed reading is stored as 0, which Test1 does not take for a frame gap.
    HitecInt::ms_pulTimeStamp[HitecInt::ms_nPWMCount] = res ? 0 : ulTime;
    if (++HitecInt::ms_nPWMCount == HitecInt::kRing)
        HitecInt::ms_nPWMCount = 0;
    HitecInt::ms_timer.Clear();
    HitecInt::ms_timer.Start();
    // Without this the interrupt controller would hold back further interrupts of this level.
    plat::OutPortB(plat::kPicCommandPort, plat::kPicEndOfInterrupt);
}

void HitecInt::ResetRunState()
{
    std::fill(std::begin(ms_pulTimeStamp), std::end(ms_pulTimeStamp), 0UL);
    ms_nPWMCount = 0;
    g_nIntCount = 0;
    Timer::Clear();
}

HitecInt::HitecInt()
    : m_fChannel{}, m_nMaxChannel(0), m_bInitialised(0), m_oldhandler(nullptr), m_nPort(0), m_nDataPort(0),
      m_nStatusPort(0), m_nControlPort(0)
{
    ms_nPWMCount = 0;
}

unsigned char HitecInt::Init(int nPort)
{
    AssertFile(nPort != 0, __FILE__, __LINE__);
    SelectPort(nPort);
    // A second Init would save IntFHandler itself as the old handler, and Close could then not
    // restore the real one.
    AssertFile(!m_bInitialised, __FILE__, __LINE__);
    ms_timer.Init();
    ms_timer.Start();
    // The edges reach the routine only at the platform's pumps, so nothing interrupts these steps.
    m_oldhandler = plat::GetVect(plat::kIrq7Vector);
    plat::SetVect(plat::kIrq7Vector, IntFHandler);
    // The mask register is shared with other interrupt lines, so only this line's bit is changed.
    plat::OutPortB(plat::kPicMaskPort, plat::InPortB(plat::kPicMaskPort) & ~plat::kPicIrq7Mask);
    plat::OutPortB(m_nControlPort, plat::InPortB(m_nControlPort) | plat::kControlInterruptEnable);
    m_bInitialised = 1;
    return 1;
}

void HitecInt::Close()
{
    ms_timer.Stop();
    plat::SetVect(plat::kIrq7Vector, m_oldhandler);
    plat::OutPortB(plat::kPicMaskPort, plat::InPortB(plat::kPicMaskPort) | plat::kPicIrq7Mask);
    plat::OutPortB(m_nControlPort, plat::InPortB(m_nControlPort) & ~plat::kControlInterruptEnable);
    AssertFile(m_bInitialised, __FILE__, __LINE__);
    m_bInitialised = 0;
}

void HitecInt::SelectPort(int n)
{
    AssertFile(n >= 1 && n <= plat::kParallelPortCount, __FILE__, __LINE__);
    m_nPort = n;
    plat::ParallelPortAddresses(n, m_nDataPort, m_nStatusPort, m_nControlPort);
}

void HitecInt::Test1(bool bEndWithInput)
{
    Init(plat::kTransmitterPort);
    plat::ConsoleClear();
    plat::ConsoleGotoXY(1, 1);
    for (;;) {
        plat::PumpIdle(); // the pulses come in at the pumps
        if (plat::ConsoleKbhit() && plat::ConsoleGetch() == kEscape)
            break;
        // Nobody at a terminal: it ends with its input (or at --frames or --seconds).
        if (bEndWithInput && plat::ConsoleInputEnded())
            break;
        if (g_nIntCount <= kDisplayAfter)
            continue;
        g_nIntCount = 0;
        int i = ms_nPWMCount;
        bool bGap = false;
        // Looks back for the latest gap; anything newer belongs to a frame still coming in. With
        // 1500, 9000, 1400, 1600, 9000 from newest to oldest it stops at the first 9000, and the
        // loop below prints 1400, 1600 and 9000. Both loops end after 64 entries, so a ring
        // without a gap cannot hold them.
        for (int k = 0; k < kRing && !bGap; ++k) {
            i = Previous(i);
            bGap = ms_pulTimeStamp[i] > kFrameGapMicros;
        }
        if (!bGap)
            continue;
        plat::ConsoleGotoXY(1, 1);
        int nPrinted = 0;
        do {
            i = Previous(i);
            std::printf("%5.5lu ", ms_pulTimeStamp[i]);
            ++nPrinted;
        } while (ms_pulTimeStamp[i] < kFrameGapMicros && nPrinted < kRing);
        std::printf("     ");
        plat::ConsoleGotoXY(1, 1);
        std::fflush(stdout);
        plat::ShowTextPage();
    }
}
