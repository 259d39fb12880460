#pragma once
// A PC parallel port as the program sees it: the status register read, the control and data
// registers written, and the edges of the acknowledge line (the port's interrupt) while the
// port's interrupt is enabled (control bit 4). Ports are numbered 1-3 and sit at the PC's base
// addresses; GetParallelPort makes each at its first use: the simulated transmitter interface on
// port 2 with --transmitter sim, else the Linux ppdev port whose base address matches. While a
// journal is replayed, a port that is not the simulated interface is never opened: a stand-in
// takes its place whose status reads are the journal's and whose control register reads back
// what was written.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

constexpr int kParallelPortCount = 3;
// Base addresses by port number (index 0 unused); status = base + 1, control = base + 2.
constexpr unsigned kParallelPortBase[kParallelPortCount + 1] = {0, 0x3BC, 0x378, 0x278};
// The register bits a transmitter interface uses (the port's own names in the comments).
constexpr unsigned char kStatusInterfaceLine = 0x20; // bit 5, paper end (pin 12): its handshake line
constexpr unsigned char kStatusDataLine = 0x40;      // bit 6, acknowledge (pin 10): its data line
constexpr unsigned char kControlPcLine = 0x04;       // bit 2, initialise (pin 16): the PC's line
constexpr unsigned char kControlPowerLines = 0x0B;   // bits 0, 1, 3 (pins 1, 14, 17, inverted): power
constexpr unsigned char kControlInterruptEnable = 0x10;
// What a register of a port that is not there reads, as on an empty PC bus.
constexpr unsigned char kEmptyPortReads = 0xFF;
// The data, status and control register addresses of port n (1-3).
constexpr void ParallelPortAddresses(int n, unsigned &data, unsigned &status, unsigned &control)
{
    data = kParallelPortBase[n];
    status = data + 1;
    control = data + 2;
}
// The port a transmitter interface is plugged into.
constexpr int kTransmitterPort = 2;

class ParallelPort {
public:
    virtual ~ParallelPort() = default;
    virtual unsigned char ReadStatus() = 0;
    virtual unsigned char ReadControl() = 0;
    virtual void WriteControl(unsigned char value) = 0;
    virtual void WriteData(unsigned char value) = 0;
    // Appends the times (microseconds of MonotonicMicros) of the acknowledge edges since the
    // last call, oldest first; none while the interrupt is disabled.
    virtual void TakeEdges(std::vector<uint64_t> &times) = 0;
    // Why the port is not there ("" when it is).
    virtual std::string Problem() const { return ""; }
    // Whether its status reads go into a run's journal: those of a port whose lines come from
    // outside the program. The simulated interface answers the journaled transmitter events.
    virtual bool Journaled() const { return true; }
};

// The port of number n (1-3; any other number is a programming error).
ParallelPort &GetParallelPort(int n);
// The port of number n if it has been made, else null.
ParallelPort *FindParallelPort(int n);
// Puts a port object in place of number n (tests); null: the next use makes one afresh.
void SetParallelPort(int n, std::unique_ptr<ParallelPort> port);

} // namespace plat
