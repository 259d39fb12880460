#pragma once
// The PC's I/O ports that the transmitter interfaces use, by their PC addresses: the data, status
// and control registers of the parallel ports 1-3 (base, base + 1, base + 2), and the interrupt
// controller's command port 0x20 (the end-of-interrupt byte is accepted) and mask register 0x21
// (bit 7 masks IRQ 7). Other addresses read 0xFF, as an empty bus does, and ignore writes.
//
// Interrupts: the routine on vector 0x0F (IRQ 7) is called for every acknowledge edge of a port
// whose interrupt is enabled, while IRQ 7 is unmasked. The edges are collected as they come (a
// thread for ppdev, the simulated pulse train's own times) and the routine is called for each, in
// time order, whenever the platform pumps, so that it runs on the program's one thread. While it
// runs, StopwatchMicros gives the time of its edge.

#include <cstdint>

namespace plat {

constexpr int kIrq7Vector = 0x0F;
constexpr unsigned kPicCommandPort = 0x20;
constexpr unsigned kPicMaskPort = 0x21;
constexpr unsigned char kPicEndOfInterrupt = 0x20;
constexpr unsigned char kPicIrq7Mask = 0x80;

unsigned char InPortB(unsigned address);
void OutPortB(unsigned address, unsigned char value);

using InterruptRoutine = void (*)();
InterruptRoutine GetVect(int vector);
void SetVect(int vector, InterruptRoutine routine);

// Calls the IRQ 7 routine for the edges that came since the last call (the pumps call it).
void ServeInterrupts();
// The clock of the stopwatch: MonotonicMicros, or during an interrupt the time of its edge.
uint64_t StopwatchMicros();

} // namespace plat
