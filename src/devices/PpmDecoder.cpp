#include "devices/PpmDecoder.h"

#include <algorithm>

namespace plat {

namespace {
constexpr double kEnvelopeSeconds = 0.2; // the envelope's span closes in with half this time constant
constexpr double kFollow = 0.2;          // the state's level moves this part of the way to each sample
constexpr double kTrigger = 0.5;         // an edge: the mean of two samples this part of the amplitude away
constexpr double kRise = 0.5, kFall = 0.05; // how far the amplitude moves to the one measured at an edge
// About an edge seen at sample k (the mean of samples k - 1 and k left the level): the level before
// it is the mean of samples k - 11 to k - 4, the level after it of k + 3 to k + 8, and the samples
// on it lie between k - 3 and k + 2.
constexpr uint64_t kBefore = 11, kBeforeEnd = 4, kAfterFrom = 3, kAfter = 8;
constexpr double kOnEdge = 0.25;
} // namespace

PpmDecoder::PpmDecoder(int rate) : m_nRate(rate > 0 ? rate : 48000), m_fDecay(1.0 / (m_nRate * kEnvelopeSeconds))
{
    m_edges.reserve(kMaxEdges);
}

double PpmDecoder::Mean(uint64_t from, uint64_t to) const
{
    double sum = 0;
    for (uint64_t k = from; k <= to; ++k)
        sum += Sample(k);
    return sum / static_cast<double>(to - from + 1);
}

void PpmDecoder::Feed(const int16_t *samples, size_t n, std::vector<Frame> &frames)
{
    for (size_t i = 0; i < n; ++i, ++m_nSample) {
        const uint64_t k = m_nSample;
        const double x = samples[i];
        if (!m_bStarted) {
            m_bStarted = true;
            m_fHigh = m_fLow = m_fLevel = x;
            for (double &h : m_history)
                h = x;
        }
        m_history[k % kHistory] = x;
        const double closeIn = (m_fHigh - m_fLow) * m_fDecay;
        m_fHigh = x > m_fHigh ? x : m_fHigh - closeIn;
        m_fLow = x < m_fLow ? x : m_fLow + closeIn;
        if (m_bEdgePending && k == m_nEdgeAt + kAfter)
            TakeEdge();

        // No edge for longer than any frame: the level may have changed; the envelope tells again.
        if (m_fAmplitude > 0 && !m_bEdgePending && Micros(static_cast<double>(k - m_nLastEdge)) > kRelockMicros)
            m_fAmplitude = 0;
        if (m_fAmplitude == 0) {
            if (m_fHigh - m_fLow >= kMinSpan && k >= kBefore) {
                m_fAmplitude = m_fHigh - m_fLow;
                m_bHigh = x > 0.5 * (m_fHigh + m_fLow);
                m_fLevel = x;
                m_nLastEdge = k;
            }
        } else {
            const double y = 0.5 * (x + Sample(k - 1));
            const bool bEdge = !m_bEdgePending && (m_bHigh ? m_fLevel - y : y - m_fLevel) > kTrigger * m_fAmplitude;
            if (bEdge) {
                m_bHigh = !m_bHigh;
                m_bEdgePending = true;
                m_nEdgeAt = m_nLastEdge = k;
                m_fLevel = y;
            } else if ((m_bHigh ? m_fLevel - x : x - m_fLevel) < kTrigger * m_fAmplitude) {
                // A sample already far towards the other state is not followed: the edge it begins
                // is taken at the next sample.
                m_fLevel += kFollow * (x - m_fLevel);
            }
        }

        // The gap: a run since the start of the run before the current one (the last pulse's start)
        // longer than any channel.
        if (!m_edges.empty() && !m_bEdgePending) {
            const Edge &runStart = m_edges.size() >= 2 ? m_edges[m_edges.size() - 2] : m_edges[0];
            if (Micros(static_cast<double>(k) - runStart.sample) > kGapMicros)
                CloseFrame(m_bHigh, frames);
        }
    }
}

// The edge seen kAfter samples ago. A sample holds the mean of the signal over its period, so a
// sample on the edge lies between the levels before and after it by the part of its period spent
// at the new level. The samples on the edge are those about the midpoint crossing that lie more
// than kOnEdge of the way from both levels; the parts of their periods at the new level, summed,
// place the edge: a sharp edge falls within one sample, a rounded one spreads over a few.
void PpmDecoder::TakeEdge()
{
    m_bEdgePending = false;
    const uint64_t k = m_nEdgeAt;
    const bool rising = m_bHigh;
    const double before = Mean(k - kBefore, k - kBeforeEnd), after = Mean(k + kAfterFrom, k + kAfter);
    const double mid = 0.5 * (before + after);
    auto newPart = [&](uint64_t j) { return std::clamp((Sample(j) - before) / (after - before), 0.0, 1.0); };
    double at = static_cast<double>(k) - 0.5;
    for (uint64_t j = k + kAfterFrom - 1; j + kBeforeEnd > k + 1; --j) {
        const double xj = Sample(j), xp = Sample(j - 1);
        if (!(rising ? (xp <= mid && xj > mid) : (xp >= mid && xj < mid)))
            continue;
        const double fp = newPart(j - 1), fj = newPart(j);
        uint64_t first = std::min(fp, 1 - fp) > std::min(fj, 1 - fj) ? j - 1 : j, last = first;
        while (first + kBeforeEnd > k + 1 && newPart(first - 1) > kOnEdge)
            --first;
        while (last + 1 < k + kAfterFrom && newPart(last + 1) < 1 - kOnEdge)
            ++last;
        double part = 0;
        for (uint64_t i = first; i <= last; ++i)
            part += newPart(i);
        at = static_cast<double>(last) + 0.5 - part;
        break;
    }
    const double measured = rising ? after - before : before - after;
    if (measured > 0)
        m_fAmplitude += (measured > m_fAmplitude ? kRise : kFall) * (measured - m_fAmplitude);
    if (m_edges.size() < kMaxEdges)
        m_edges.push_back(Edge{at, rising});
    else
        m_bOverflow = true;
}

void PpmDecoder::CloseFrame(bool bRestHigh, std::vector<Frame> &frames)
{
    ++m_nFramesSeen;
    const size_t nEdges = m_edges.size();
    // Two edges a pulse; the first one into the pulse level, the last one back to the rest level.
    bool bUsable = !m_bOverflow && nEdges % 2 == 0 && nEdges >= 2 * (kMinChannels + 1) &&
                   nEdges <= 2 * (kMaxChannels + 1) && m_edges[0].rising == !bRestHigh;
    const bool bAfterSilence = Micros(m_edges[0].sample - m_fLastFrameEnd) > kMaxRestMicros;
    Frame frame;
    frame.endSample = m_nSample;
    frame.startMicros = Micros(m_edges[0].sample);
    if (bUsable) {
        frame.channels = static_cast<int>(nEdges / 2) - 1;
        for (int c = 0; c < frame.channels; ++c) {
            const Edge *from = &m_edges[2 * c], *to = &m_edges[2 * c + 2];
            const double w = 0.5 * (Micros(to[0].sample - from[0].sample) + Micros(to[1].sample - from[1].sample));
            frame.widthMicros[c] = w;
            bUsable = bUsable && w >= kMinWidthMicros - kWidthToleranceMicros &&
                      w <= kMaxWidthMicros + kWidthToleranceMicros;
        }
    }
    m_fLastFrameEnd = m_edges.back().sample;
    m_edges.clear();
    m_bOverflow = false;
    if (!bUsable || bAfterSilence) {
        ++m_nFramesDropped;
        return;
    }
    m_enPolarity = bRestHigh ? POLARITY_NEGATIVE : POLARITY_POSITIVE;
    const bool bCountKnown = frame.channels == m_nLastCounts[0] || frame.channels == m_nLastCounts[1];
    m_nLastCounts[1] = m_nLastCounts[0];
    m_nLastCounts[0] = frame.channels;
    if (!bCountKnown) {
        ++m_nFramesDropped;
        return;
    }
    frames.push_back(frame);
}

} // namespace plat
