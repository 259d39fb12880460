/*
 * Turns timed channel values and latency samples into the figures the input screen shows. The
 * values feed running extremes for each axis and a window of recent samples, from which the centre
 * and dead band come; the latencies go through a queue of their own, which Restart leaves alone.
 * Both queues are trimmed by age from the front, so times must be added in ascending order.
 */
#include "input/InputCheck.h"

#include <algorithm>

void InputCheck::AddValues(uint64_t micros, const std::vector<double> &values)
{
    if (values.size() != m_low.size()) { // another device: everything afresh
        m_recent.clear();
        m_centre.clear();
        m_deadBand.clear();
        m_low = m_high = values;
    }
    for (size_t i = 0; i < values.size(); ++i) {
        m_low[i] = std::min(m_low[i], values[i]);
        m_high[i] = std::max(m_high[i], values[i]);
    }
    m_recent.push_back(Sample{micros, values});
    // Drops the front only while the sample behind it is old enough to span the window by itself.
    // At 3.0 s, samples from 0, 1.0 and 2.5 s lose the first and keep the one from 1.0 s.
    while (m_recent.size() > 1 && m_recent[1].micros + kStillMicros <= micros)
        m_recent.pop_front();
    // Held still: the window covers kStillMicros and no axis moved beyond kStillTravel in it.
    m_bStill = !values.empty() && m_recent.front().micros + kStillMicros <= micros;
    std::vector<double> lo = values, hi = values, sum(values.size(), 0.0);
    for (const Sample &s : m_recent)
        for (size_t i = 0; i < values.size(); ++i) {
            lo[i] = std::min(lo[i], s.values[i]);
            hi[i] = std::max(hi[i], s.values[i]);
            sum[i] += s.values[i];
        }
    // The spread may reach 0.04, so readings from 0.01 to 0.03 pass and give a dead band of 0.01.
    for (size_t i = 0; i < values.size() && m_bStill; ++i)
        m_bStill = hi[i] - lo[i] <= kStillTravel * 2.0;
    if (!m_bStill)
        return;
    m_centre.resize(values.size());
    m_deadBand.resize(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        m_centre[i] = sum[i] / static_cast<double>(m_recent.size());
        m_deadBand[i] = 0.5 * (hi[i] - lo[i]);
    }
}

void InputCheck::Restart()
{
    m_low.clear();
    m_high.clear();
    m_recent.clear();
    m_centre.clear();
    m_deadBand.clear();
    m_bStill = false;
}

int InputCheck::MostMoved(double &travel) const
{
    int best = -1;
    travel = 0;
    // The strict comparison gives a tie to the lower index.
    for (size_t i = 0; i < m_low.size(); ++i)
        if (m_high[i] - m_low[i] > travel) {
            travel = m_high[i] - m_low[i];
            best = static_cast<int>(i);
        }
    return best;
}

void InputCheck::AddLatency(uint64_t presentMicros, uint64_t latencyMicros)
{
    m_latency.emplace_back(presentMicros, latencyMicros);
}

InputCheck::Latency InputCheck::LatencyAt(uint64_t nowMicros)
{
    while (!m_latency.empty() && m_latency.front().first + kLatencyMicros < nowMicros)
        m_latency.pop_front();
    Latency l;
    l.count = static_cast<long>(m_latency.size());
    if (m_latency.empty())
        return l;
    std::vector<uint64_t> v;
    for (const auto &p : m_latency)
        v.push_back(p.second);
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    // Latencies of 8, 10, 14 and 30 ms give a median of 12 ms, so one slow page raises no warning.
    const double median = n % 2 ? static_cast<double>(v[n / 2]) : 0.5 * static_cast<double>(v[n / 2 - 1] + v[n / 2]);
    l.medianMillis = median / 1000.0;
    l.largestMillis = static_cast<double>(v.back()) / 1000.0;
    l.warning = l.medianMillis > kWarnMillis;
    return l;
}
