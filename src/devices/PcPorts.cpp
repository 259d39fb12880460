#include "platform/Backend.h"
#include "devices/PcPorts.h"

#include "record/EventQueue.h"
#include "devices/ParallelPort.h"

#include <algorithm>
#include <vector>

namespace plat {

namespace {
constexpr int kVectors = 256;
InterruptRoutine g_vectors[kVectors];
unsigned char g_nPicMask = kPicIrq7Mask; // IRQ 7 masked until a program unmasks it
bool g_bInInterrupt = false;
uint64_t g_uInterruptMicros = 0;
bool g_bServing = false;

// The port number and register (0 data, 1 status, 2 control) of a parallel-port address.
bool Decode(unsigned address, int &n, unsigned &reg)
{
    for (n = 1; n <= kParallelPortCount; ++n) {
        if (address >= kParallelPortBase[n] && address <= kParallelPortBase[n] + 2) {
            reg = address - kParallelPortBase[n];
            return true;
        }
    }
    return false;
}
} // namespace

unsigned char InPortB(unsigned address)
{
    if (address == kPicMaskPort)
        return g_nPicMask;
    int n = 0;
    unsigned reg = 0;
    if (!Decode(address, n, reg))
        return kEmptyPortReads;
    ParallelPort &port = GetParallelPort(n);
    switch (reg) {
    case 1: {
        EventQueue &events = Events();
        if (!port.Journaled() || (!events.Recording() && !events.Replaying()))
            return port.ReadStatus();
        return events.StatusReading(n, events.Replaying() ? kEmptyPortReads : port.ReadStatus());
    }
    case 2:
        return port.ReadControl();
    default:
        return kEmptyPortReads; // the data register is not read back
    }
}

void OutPortB(unsigned address, unsigned char value)
{
    if (address == kPicMaskPort) {
        g_nPicMask = value;
        return;
    }
    int n = 0;
    unsigned reg = 0;
    if (!Decode(address, n, reg))
        return; // the end-of-interrupt byte on 0x20 and any other address
    ParallelPort &port = GetParallelPort(n);
    if (reg == 0)
        port.WriteData(value);
    else if (reg == 2)
        port.WriteControl(value);
}

InterruptRoutine GetVect(int vector) { return vector >= 0 && vector < kVectors ? g_vectors[vector] : nullptr; }

void SetVect(int vector, InterruptRoutine routine)
{
    if (vector >= 0 && vector < kVectors)
        g_vectors[vector] = routine;
}

void ServeInterrupts()
{
    if (g_bServing)
        return; // a routine that pumps is not entered again
    g_bServing = true;
    // The edges are taken in any case: those that come while IRQ 7 is masked or has no routine
    // are lost, as on the PC.
    std::vector<uint64_t> edges;
    for (int n = 1; n <= kParallelPortCount; ++n)
        if (ParallelPort *pPort = FindParallelPort(n))
            pPort->TakeEdges(edges);
    std::stable_sort(edges.begin(), edges.end());
    for (uint64_t t : edges) {
        InterruptRoutine routine = g_vectors[kIrq7Vector];
        if (!routine || (g_nPicMask & kPicIrq7Mask))
            break;
        g_bInInterrupt = true;
        g_uInterruptMicros = t;
        routine();
        g_bInInterrupt = false;
    }
    g_bServing = false;
}

uint64_t StopwatchMicros()
{
    if (g_bInInterrupt)
        return g_uInterruptMicros;
    if (!HasBackend())
        return 0;
    const uint64_t live = Current().MonotonicMicros();
    EventQueue &events = Events();
    return events.Recording() || events.Replaying() ? events.Reading(ClockKind::TIMER, live, live) : live;
}

} // namespace plat
