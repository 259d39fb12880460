/*
 * Models a transmitter interface on a parallel port as a state machine without a timer: its phase
 * moves only when status is read or control is written. Changes of the PC's line clock out the
 * frame's bits, and a status read reports the resulting lines. The pulse train keeps its own start
 * time and edge index, apart from that phase, and TakeEdges generates it up to the present.
 */
#include "platform/Clock.h"
#include "devices/SimTransmitterInterface.h"
#include "devices/TransmitterInput.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {
constexpr int kFrameBits = SimTransmitterInterface::kFrameBytes * 8;
// Frames behind the clock after which the pulse train skips ahead (the program keeps far fewer).
constexpr uint64_t kPulseFramesKept = 64;
} // namespace

void SimTransmitterInterface::MakeFrame(int nCount, const int *pnChannel, unsigned char *pFrame)
{
    pFrame[0] = static_cast<unsigned char>(nCount);
    unsigned sum = pFrame[0];
    for (int i = 0; i < kChannels; ++i) {
        pFrame[1 + 2 * i] = static_cast<unsigned char>((pnChannel[i] >> 8) & 0xFF);
        pFrame[2 + 2 * i] = static_cast<unsigned char>(pnChannel[i] & 0xFF);
        sum += pFrame[1 + 2 * i] + pFrame[2 + 2 * i];
    }
    pFrame[kFrameBytes - 1] = static_cast<unsigned char>(sum & 0xFF);
}

uint64_t SimTransmitterInterface::PulseMicros(int nRaw)
{
    // Raw 235 gives 370 + 4.8 x 235 = 1498 us; raw 50 gives 610, which is raised to 700.
    double us = std::round(kPulseZeroMicros + kPulseMicrosPerCount * nRaw);
    return static_cast<uint64_t>(
        std::clamp(us, static_cast<double>(kPulseMinMicros), static_cast<double>(kPulseMaxMicros)));
}

void SimTransmitterInterface::CorruptNextFrame(int nByte, unsigned char xorMask)
{
    m_nCorruptByte = nByte;
    m_nCorruptMask = xorMask;
}

void SimTransmitterInterface::Refresh()
{
    const bool bOn = SimTransmitterInput().plugged && (m_nControl & kControlPowerLines) != kControlPowerLines;
    const uint64_t now = MonotonicMicros();
    if (!bOn) {
        m_enPhase = OFF;
        m_bLine = m_bDataBit = false;
        return;
    }
    if (m_enPhase == OFF) { // the firmware starts
        m_enPhase = WAITING;
        m_uPowerOnMicros = now;
        m_uNextFrameMicros = now + kFrameMicros;
        m_bLine = m_bDataBit = false;
    }
    if (m_enPhase == WAITING && now >= m_uNextFrameMicros) {
        m_enPhase = READY;
        m_bLine = true;
    }
}

unsigned char SimTransmitterInterface::ReadStatus()
{
    ++m_nStatusReads;
    if (m_bHung)
        return kEmptyPortReads; // its lines float high
    Refresh();
    return static_cast<unsigned char>((m_bLine ? kStatusInterfaceLine : 0) | (m_bDataBit ? kStatusDataLine : 0));
}

void SimTransmitterInterface::WriteControl(unsigned char value)
{
    // Both old levels are taken before m_nControl is overwritten, since a change can only be told
    // against them.
    const bool bWasHigh = m_nControl & kControlPcLine;
    const bool bWasPulsing = m_nControl & kControlInterruptEnable;
    m_nControl = value;
    if (!bWasPulsing && (value & kControlInterruptEnable)) {
        m_bPulsing = true;
        m_uPulseFrameStart = MonotonicMicros();
        m_nPulseEdge = 0;
    } else if (!(value & kControlInterruptEnable)) {
        m_bPulsing = false;
    }
    if (m_bHung)
        return;
    // Brings the phase up to now first, so that a frame that has just fallen due is READY when the
    // line change is handled.
    Refresh();
    const bool bHigh = value & kControlPcLine;
    if (bHigh != bWasHigh && m_enPhase != OFF)
        PcLineChanged(bHigh);
}

void SimTransmitterInterface::PcLineChanged(bool bHigh)
{
    if (m_enPhase == READY && bHigh) {
        MakeFrame(m_nCount, SimTransmitterInput().channel, m_frame);
        if (m_nCorruptByte >= 0 && m_nCorruptByte < kFrameBytes)
            m_frame[m_nCorruptByte] ^= m_nCorruptMask;
        m_nCorruptByte = -1;
        m_nBit = 0;
        m_enPhase = SENDING;
    }
    // Not an else: the rise that starts a frame also puts out its first bit. Bit 10, for example,
    // is byte 1 shifted right by 5.
    if (m_enPhase == SENDING) {
        if (m_nBit < kFrameBits) {
            m_bDataBit = (m_frame[m_nBit / 8] >> (7 - m_nBit % 8)) & 1;
            ++m_nBit;
            m_bLine = !bHigh;
        } else { // every bit is out: the line rests low
            // Bit 0 goes out on a rise and bit 159 on a fall, so this 161st change is a rise, and
            // the fall after it ends DONE.
            m_bLine = m_bDataBit = false;
            m_enPhase = DONE;
        }
    } else if (m_enPhase == DONE && !bHigh) {
        const uint64_t now = MonotonicMicros();
        // The next period boundary counted from power-up, strictly after now: 50000 us after it,
        // 50000 / 22500 + 1 = 3 periods, so 67500. Boundaries passed during a slow read are
        // skipped.
        m_uNextFrameMicros = m_uPowerOnMicros + ((now - m_uPowerOnMicros) / kFrameMicros + 1) * kFrameMicros;
        m_enPhase = WAITING;
    }
}

void SimTransmitterInterface::TakeEdges(std::vector<uint64_t> &times)
{
    if (!m_bPulsing)
        return;
    const uint64_t now = MonotonicMicros();
    if (!SimTransmitterInput().plugged) { // no signal: the train starts again when it comes back
        m_uPulseFrameStart = now;
        m_nPulseEdge = 0;
        return;
    }
    if (now > m_uPulseFrameStart + kPulseFramesKept * kFrameMicros) {
        // Moves on by whole periods, so the train keeps its phase.
        m_uPulseFrameStart += (now - m_uPulseFrameStart) / kFrameMicros * kFrameMicros;
        m_nPulseEdge = 0;
    }
    for (;;) {
        // Widths are fixed once a frame's first edge is out, so later calls compute its remaining
        // edges from the same values.
        if (m_nPulseEdge == 0)
            for (int i = 0; i < kPulseChannels; ++i)
                m_uPulse[i] = PulseMicros(SimTransmitterInput().channel[i]);
        uint64_t t = m_uPulseFrameStart;
        for (int i = 0; i < m_nPulseEdge; ++i)
            t += m_uPulse[i];
        if (t > now)
            break;
        times.push_back(t);
        // Edges 0 to 6 make a frame; six pulses take at most 13800 us, so the next start always
        // comes later.
        if (++m_nPulseEdge > kPulseChannels) {
            m_nPulseEdge = 0;
            m_uPulseFrameStart += kFrameMicros;
        }
    }
}

} // namespace plat
