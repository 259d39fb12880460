/*
 * Packs the marks and flight times of a run's moments into one byte array and unpacks them again.
 * Add appends a moment's steps, Find sums them from the first byte on, and KeepUpTo cuts the array
 * where a moment returned by Find ends. Writer and reader must agree on the order of the numbers
 * and on when counts are left out, so Add and Find change together, as do Numbers and FromNumbers.
 */
#include "sim/RewindMoments.h"

#include "core/Assert.h"

#include <algorithm>
#include <iterator>

namespace {

void PutNumber(std::vector<uint8_t> &bytes, uint64_t n)
{
    // The low seven bits go first, and a set top bit says that more follow: 300 becomes 0xAC 0x02,
    // and 0 still takes one byte.
    while (n >= 0x80) {
        bytes.push_back(static_cast<uint8_t>(n | 0x80));
        n >>= 7;
    }
    bytes.push_back(static_cast<uint8_t>(n));
}

uint64_t TakeNumber(const std::vector<uint8_t> &bytes, size_t &at)
{
    uint64_t n = 0;
    for (int shift = 0;; shift += 7) {
        const uint8_t b = bytes[at++];
        n |= static_cast<uint64_t>(b & 0x7F) << shift;
        if (!(b & 0x80))
            return n;
    }
}

} // namespace

void RewindMoments::Numbers(const Moment &m, uint64_t (&n)[kNumbers])
{
    // The counts fill the places below kTime exactly, in the order FromNumbers takes them; the
    // assertion catches a list that no longer matches kNumbers.
    int i = 0;
    n[i++] = static_cast<uint64_t>(m.mark.pump);
    n[i++] = m.mark.groups;
    for (size_t r : m.mark.readings)
        n[i++] = r;
    for (int p = 1; p < plat::JournalBody::kPorts; ++p)
        n[i++] = m.mark.statusReads[p];
    n[i++] = m.mark.captures;
    AssertFile(i == kTime, __FILE__, __LINE__);
    n[kTime] = static_cast<uint64_t>(m.flightMicros);
}

void RewindMoments::FromNumbers(const uint64_t (&n)[kNumbers], Moment &m)
{
    int i = 0;
    m.mark.pump = static_cast<long>(n[i++]);
    m.mark.groups = n[i++];
    for (size_t &r : m.mark.readings)
        r = n[i++];
    for (int p = 1; p < plat::JournalBody::kPorts; ++p)
        m.mark.statusReads[p] = n[i++];
    m.mark.captures = n[i++];
    AssertFile(i == kTime, __FILE__, __LINE__);
    m.flightMicros = static_cast<int64_t>(n[kTime]);
}

void RewindMoments::Clear()
{
    m_bytes.clear();
    std::fill(std::begin(m_nLastStep), std::end(m_nLastStep), 0);
    m_path.clear();
    m_nCount = 0;
    m_last = Moment();
}

void RewindMoments::Add(const plat::JournalBody::Mark &mark, int64_t flightMicros, const Vector &vPos)
{
    Moment m;
    m.index = m_nCount;
    m.mark = mark;
    m.flightMicros = flightMicros;
    uint64_t now[kNumbers], before[kNumbers], step[kNumbers];
    Numbers(m, now);
    Numbers(m_last, before);
    // Every number of a run's moments only grows; the first moment is kept whole. Most frames
    // step the counts as the frame before did: a moment that does says so in one byte.
    bool bSame = m_nCount > 1;
    // The first moment's step is its whole value, so comparing starts with the third. The time is
    // written whether the counts repeat or not: a step of 16667 takes three bytes.
    for (int i = 0; i < kNumbers; ++i) {
        step[i] = m_nCount == 0 ? now[i] : now[i] - before[i];
        bSame = bSame && (i == kTime || step[i] == m_nLastStep[i]);
    }
    m_bytes.push_back(bSame ? 1 : 0);
    for (int i = 0; i < kNumbers; ++i)
        if (!bSame || i == kTime)
            PutNumber(m_bytes, step[i]);
    std::copy(std::begin(step), std::end(step), std::begin(m_nLastStep));
    std::copy(std::begin(step), std::end(step), std::begin(m.steps));
    m.endByte = m_bytes.size();
    if (m_path.empty() || (vPos - m_path.back().vPos).Magnitude() >= kPathSpacing)
        m_path.push_back(PathPoint{static_cast<uint32_t>(m_nCount), vPos});
    m_last = m;
    m_vLastPos = vPos;
    ++m_nCount;
}

RewindMoments::Moment RewindMoments::Find(int64_t aimMicros) const
{
    Moment found, m;
    uint64_t sum[kNumbers] = {}, step[kNumbers] = {};
    size_t at = 0;
    // A moment flagged 1 reuses the counts left in step by the one before. With times of 0, 2, 4
    // and 6 s, an aim of 5 s breaks at 6 and returns 4.
    for (size_t k = 0; k < m_nCount; ++k) {
        const bool bSame = m_bytes[at++] != 0;
        for (int i = 0; i < kNumbers; ++i) {
            if (!bSame || i == kTime)
                step[i] = TakeNumber(m_bytes, at);
            sum[i] += step[i];
        }
        std::copy(std::begin(step), std::end(step), std::begin(m.steps));
        FromNumbers(sum, m);
        m.index = k;
        m.endByte = at;
        if (k > 0 && m.flightMicros > aimMicros)
            break;
        found = m;
    }
    return found;
}

void RewindMoments::KeepUpTo(const Moment &moment)
{
    m_bytes.resize(moment.endByte);
    // The next Add compares its steps with these, and Find repeats them when they match, so they
    // must be the kept moment's own.
    std::copy(std::begin(moment.steps), std::end(moment.steps), std::begin(m_nLastStep));
    m_nCount = moment.index + 1;
    while (!m_path.empty() && m_path.back().moment > moment.index)
        m_path.pop_back();
    m_last = moment;
    m_vLastPos = m_path.empty() ? Vector() : m_path.back().vPos;
}

std::vector<Vector> RewindMoments::PathFrom(const Moment &moment) const
{
    std::vector<Vector> path;
    // With points from moments 0, 40 and 80, moment 50 takes those of 40 and 80: the last one not
    // after it, then the later ones.
    for (size_t i = 0; i < m_path.size(); ++i)
        if (m_path[i].moment > moment.index || i + 1 == m_path.size() || m_path[i + 1].moment > moment.index)
            path.push_back(m_path[i].vPos);
    if (path.empty() || (m_vLastPos - path.back()).Magnitude() > 0.0f)
        path.push_back(m_vLastPos);
    return path;
}
