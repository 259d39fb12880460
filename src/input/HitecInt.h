#pragma once
// The pulse-timing transmitter interface: the transmitter's pulse train on the acknowledge line of
// a parallel port, whose interrupt (IRQ 7, vector 0x0F) comes at every pulse. The interrupt
// routine times the interval since the previous pulse with the stopwatch and keeps the last 64
// intervals in a ring; an interval above 4000 us is the gap between two frames of the train.
// The class stops at the measurement: nothing turns the intervals into channel values, and the
// simulator does not create it; Test1 shows one frame of intervals on the console.

#include "core/Timer.h"
#include "devices/PcPorts.h"

class HitecInt {
public:
    static constexpr int kRing = 64;
    static constexpr unsigned long kFrameGapMicros = 4000;

    HitecInt();

    unsigned char Init(int nPort);
    void Close();
    void SelectPort(int n);
    // Until Escape is typed on the console (or, with bEndWithInput, standard input that is no
    // terminal ends): the pulses before the latest frame gap, latest first, ending with the gap
    // before them. Each display counts as a shown page (--frames).
    void Test1(bool bEndWithInput = false);

    float m_fChannel[9];
    int m_nMaxChannel;
    unsigned char m_bInitialised;
    plat::InterruptRoutine m_oldhandler;
    int m_nPort;
    unsigned int m_nDataPort, m_nStatusPort, m_nControlPort;

    // The ring, its count, the interrupt count and the stopwatch back at zero, as at program start.
    static void ResetRunState();

    static unsigned long ms_pulTimeStamp[kRing]; // intervals in us; 0: longer than the stopwatch holds
    static int ms_nPWMCount;                      // the slot the next interrupt writes
    static Timer ms_timer;
};

// The interrupt routine, and the count of interrupts it has served (Test1 clears it).
void IntFHandler();
extern int g_nIntCount;
