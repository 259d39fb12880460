#pragma once
// The simulated transmitter interface (--transmitter sim): a software model of the firmware of the
// interface that plugs into a parallel port, driven by the headless script's transmitter events
// (SimTransmitterInput: plugged or not, nine raw channel values).
//
// The handshake: the interface is powered while at least one of its supply lines (control bits 0,
// 1, 3, inverted by the port) is high. Powered and plugged in, it has a frame ready one frame
// period after power-up and then one every period (22.5 ms, a transmitter's frame), and says so
// by raising its handshake line (status bit 5). Each change of level of the PC's line (control
// bit 2) makes it put the next bit of the frame on its data line (status bit 6, most significant
// bit first) and move its handshake line to the opposite level of the PC's line. After the 160
// bits of the 20-byte frame (count, nine channels high byte first, checksum = low 8 bits of the
// sum of the 19 bytes before it) its line stays low until the next frame is ready; the frame's
// values are taken when the PC starts reading it. The answers take no time, so a frame is read in
// one go, whatever the clock does. Unplugged or without power both lines read 0.
//
// The pulse train: while the port's interrupt is enabled (control bit 4) and the transmitter is
// plugged in, the acknowledge line gets an edge at the start of every 22.5 ms frame and one after
// each of six channel pulses, so that the intervals are the six pulses and the gap that fills the
// frame. A pulse lasts kPulseZeroMicros + kPulseMicrosPerCount x raw, held within the pulse lengths
// a transmitter gives.

#include "devices/ParallelPort.h"

namespace plat {

class SimTransmitterInterface : public ParallelPort {
public:
    static constexpr int kFrameBytes = 20;
    static constexpr int kChannels = 9;
    static constexpr int kPulseChannels = 6;
    static constexpr uint64_t kFrameMicros = 22500;
    static constexpr double kPulseZeroMicros = 370.0;
    static constexpr double kPulseMicrosPerCount = 4.8;
    static constexpr uint64_t kPulseMinMicros = 700, kPulseMaxMicros = 2300;

    unsigned char ReadStatus() override;
    unsigned char ReadControl() override { return m_nControl; }
    void WriteControl(unsigned char value) override;
    void WriteData(unsigned char value) override { m_nData = value; }
    void TakeEdges(std::vector<uint64_t> &times) override;
    bool Journaled() const override { return false; }

    // Faults, for tests: the channel count sent (6 by default); one byte of the next frame changed
    // by xorMask after its checksum was made; the firmware hung with both its lines high.
    void SetChannelCount(int nCount) { m_nCount = nCount; }
    void CorruptNextFrame(int nByte, unsigned char xorMask);
    void SetHung(bool bHung) { m_bHung = bHung; }
    long StatusReads() const { return m_nStatusReads; }
    // The frame as the interface would send it now.
    static void MakeFrame(int nCount, const int *pnChannel, unsigned char *pFrame);
    // The length of a channel's pulse for a raw value.
    static uint64_t PulseMicros(int nRaw);

private:
    enum Phase { OFF, WAITING, READY, SENDING, DONE };
    void Refresh();
    void PcLineChanged(bool bHigh);

    unsigned char m_nControl = 0;
    unsigned char m_nData = 0;
    Phase m_enPhase = OFF;
    bool m_bLine = false, m_bDataBit = false;
    uint64_t m_uPowerOnMicros = 0, m_uNextFrameMicros = 0;
    unsigned char m_frame[kFrameBytes] = {};
    int m_nBit = 0;
    int m_nCount = 6;
    int m_nCorruptByte = -1;
    unsigned char m_nCorruptMask = 0;
    bool m_bHung = false;
    long m_nStatusReads = 0;
    // The pulse train.
    bool m_bPulsing = false;
    uint64_t m_uPulseFrameStart = 0;
    int m_nPulseEdge = 0;
    uint64_t m_uPulse[kPulseChannels] = {};
};

} // namespace plat
