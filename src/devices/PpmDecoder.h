#pragma once
// Decodes the PPM train of a transmitter's trainer port from sound-card samples (signed 16 bits,
// one channel). The train is a pulse, then one more pulse after each channel's width, then a frame
// gap; the pulses may rise above the rest level or fall below it, which the decoder finds by
// itself (the level held through the gap is the rest level).
//
// Edges: the decoder follows the level of the state the signal is in (low or high) and the
// amplitude between the two; an edge is taken where the mean of two samples leaves that level by
// half the amplitude, towards the other state (a hysteresis: to switch back the signal must leave
// the new state's level by as much again). It is timed where the signal crosses the midpoint between the levels just
// before and just after it, interpolated between the two samples around the crossing (a sample is
// 21-23 us at 44.1 and 48 kHz), so that a DC offset, hum and a low level do not move it; the
// amplitude is measured again at every edge. A channel's width is the mean of the time between its
// two pulses' starts and the time between their ends (the time between their middles). The
// amplitude is first taken from an envelope of the signal (it rises at once to a new high or low
// and closes in with a time constant of 0.1 s), and again when no edge came for kRelockMicros.
// Pulses and the times between them are taken to last at least 0.15 ms.
//
// A frame ends when the time since the start of its last pulse passes kGapMicros. It is used when
//   - it has kMinChannels to kMaxChannels channels, each kMinWidthMicros to kMaxWidthMicros (with
//     kWidthToleranceMicros more either way, for the edges' timing);
//   - it began after a gap, not after a longer silence (more than kMaxRestMicros at the rest level:
//     the train stopped, and its first frame may have begun in the middle);
//   - its channel count is that of one of the two frames before it (of those that passed the
//     checks above), so that a frame that lost or gained a channel is dropped.
// Pure code: no clock, no device; the caller feeds samples and takes the frames.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

class PpmDecoder {
public:
    static constexpr int kMinChannels = 4;
    static constexpr int kMaxChannels = 9;
    static constexpr double kMinWidthMicros = 700;
    static constexpr double kMaxWidthMicros = 2300;
    static constexpr double kWidthToleranceMicros = 50;
    static constexpr double kGapMicros = 3000;
    static constexpr double kMaxRestMicros = 40000;
    static constexpr double kMinSpan = 600; // of 65536: below it, no signal is looked for
    static constexpr double kRelockMicros = 60000;

    enum Polarity { POLARITY_UNKNOWN = 0, POLARITY_POSITIVE = 1, POLARITY_NEGATIVE = 2 };

    struct Frame {
        int channels = 0;
        double widthMicros[kMaxChannels] = {};
        double startMicros = 0; // its first pulse's start, from the first sample fed
        uint64_t endSample = 0; // the sample at which it was found complete
    };

    explicit PpmDecoder(int rate);

    // Feeds n samples; the frames found complete in them that pass the checks are appended.
    void Feed(const int16_t *samples, size_t n, std::vector<Frame> &frames);

    int Rate() const { return m_nRate; }
    uint64_t Samples() const { return m_nSample; }
    Polarity DetectedPolarity() const { return m_enPolarity; }
    // Frames that ended, and of those the ones dropped by the checks.
    long FramesSeen() const { return m_nFramesSeen; }
    long FramesDropped() const { return m_nFramesDropped; }

private:
    struct Edge {
        double sample; // the midpoint crossing, in samples from the first
        bool rising;
    };
    double Sample(uint64_t k) const { return m_history[k % kHistory]; }
    double Mean(uint64_t from, uint64_t to) const;
    void TakeEdge();
    void CloseFrame(bool bRestHigh, std::vector<Frame> &frames);
    double Micros(double samples) const { return samples * 1e6 / m_nRate; }

    int m_nRate;
    uint64_t m_nSample = 0;
    // The last samples, for the levels about an edge and its timing.
    static constexpr uint64_t kHistory = 32;
    double m_history[kHistory] = {};
    double m_fHigh = 0, m_fLow = 0; // the envelope
    double m_fDecay;                // of the envelope's span, a sample
    bool m_bStarted = false;
    double m_fAmplitude = 0;        // 0: no signal found yet
    bool m_bHigh = false;           // the state
    double m_fLevel = 0;            // of the state
    uint64_t m_nEdgeAt = 0;         // where the latest edge was seen
    bool m_bEdgePending = false;    // it is timed once the samples after it are in
    uint64_t m_nLastEdge = 0;
    // The edges since the last frame ended (more than a frame holds: the frame is broken).
    static constexpr size_t kMaxEdges = 2 * (kMaxChannels + 1) + 2;
    std::vector<Edge> m_edges;
    bool m_bOverflow = false;
    double m_fLastFrameEnd = -1e18; // the last edge of the frame before, in samples
    int m_nLastCounts[2] = {0, 0};   // the channel counts of the two frames before
    Polarity m_enPolarity = POLARITY_UNKNOWN;
    long m_nFramesSeen = 0, m_nFramesDropped = 0;
};

} // namespace plat
