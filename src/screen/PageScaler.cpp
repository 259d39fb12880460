#include "screen/PageScaler.h"

#include "screen/Screen.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace plat {

namespace {
// Page columns by which the changed columns of rows may differ and still share a rectangle.
constexpr int kJoinColumns = 16;

inline uint32_t Blend(uint32_t a, uint32_t b, int weight)
{
    // Two channels at a time, 16 bits apart, so the products never reach the next channel.
    constexpr uint32_t kW = PageScaler::kWeights;
    const uint32_t wa = static_cast<uint32_t>(weight), wb = kW - wa;
    const uint32_t round = (kW / 2) * 0x010001u;
    const uint32_t even = (((a & 0xFF00FFu) * wa + (b & 0xFF00FFu) * wb + round) / kW) & 0xFF00FFu;
    const uint32_t odd = ((((a >> 8) & 0xFF00FFu) * wa + ((b >> 8) & 0xFF00FFu) * wb + round) / kW) & 0xFF00FFu;
    return even | (odd << 8);
}
} // namespace


std::vector<PageScaler::Tap> PageScaler::AxisTaps(int sourceLength, int length)
{
    std::vector<Tap> taps;
    taps.reserve(static_cast<size_t>(std::max(length, 0)));
    if (sourceLength <= 0 || length <= 0)
        return taps;
    const long k = length / sourceLength;
    const long extra = length - k * sourceLength;
    const double scale = static_cast<double>(sourceLength) / length;
    for (long j = 0; j < sourceLength; ++j) {
        for (long i = 0; i < k; ++i)
            taps.push_back({static_cast<uint16_t>(j), static_cast<uint8_t>(kWeights)});
        // The extra pixels fall between page pixels, spread evenly (rounded, so none is left
        // after the last page pixel while there are fewer extras than half the page pixels).
        const long before = (j * extra + sourceLength / 2) / sourceLength;
        const long after = ((j + 1) * extra + sourceLength / 2) / sourceLength;
        if (after == before)
            continue;
        // Its centre on the page decides how much of each neighbour it shows.
        const double centre = (static_cast<double>(taps.size()) + 0.5) * scale;
        const double share = std::clamp(static_cast<double>(j) + 1.5 - centre, 0.0, 1.0);
        // Always a true blend, so that exactly k pixels show a page pixel's own colour; only the
        // last page pixel, with nothing beyond it, gets its extra pixel whole.
        int weight = std::clamp(static_cast<int>(std::lround(share * kWeights)), 1, kWeights - 1);
        if (j + 1 == sourceLength)
            weight = kWeights;
        taps.push_back({static_cast<uint16_t>(j), static_cast<uint8_t>(weight)});
    }
    return taps;
}

void PageScaler::SetPalette(const uint32_t colours[16], uint32_t black)
{
    m_black = black;
    std::copy(colours, colours + 16, m_colours);
    for (int w = 0; w <= kWeights; ++w)
        for (int a = 0; a < 16; ++a)
            for (int b = 0; b < 16; ++b)
                m_blend[static_cast<size_t>(w * 256 + a * 16 + b)] = Blend(colours[a], colours[b], w);
}

bool PageScaler::SetSize(int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == m_nWidth && height == m_nHeight)
        return false;
    m_nWidth = width;
    m_nHeight = height;
    m_nAreaW = width;
    m_nAreaH = width * 3 / 4;
    if (m_nAreaH > height) {
        m_nAreaH = height;
        m_nAreaW = std::min(width, height * 4 / 3);
    }
    m_nAreaW = std::max(m_nAreaW, 1);
    m_nAreaH = std::max(m_nAreaH, 1);
    m_nAreaX = (width - m_nAreaW) / 2;
    m_nAreaY = (height - m_nAreaH) / 2;
    m_columns = AxisTaps(kScreenWidth, m_nAreaW);
    m_rows = AxisTaps(kScreenHeight, m_nAreaH);
    m_nWhole = m_nAreaW / kScreenWidth;
    std::fill(std::begin(m_extra), std::end(m_extra), kNoExtra);
    // Each column's taps are its whole pixels, then perhaps its extra one.
    int count[kScreenWidth] = {};
    for (const Tap &t : m_columns)
        if (++count[t.source] > m_nWhole)
            m_extra[t.source] = t.weight;
    for (int c = kScreenWidth, x = m_nAreaW; c >= 0; --c) {
        while (x > 0 && m_columns[static_cast<size_t>(x) - 1].source >= c)
            --x;
        m_columnStart[c] = x;
    }
    return true;
}

template <int Whole> void PageScaler::ScaleWholeRowBy(const uint8_t *row, uint32_t *out) const
{
    const uint32_t *byWeight = m_blend.data();
    const int whole = Whole < 0 ? m_nWhole : Whole;
    unsigned colour = row[0] & 15u;
    for (int j = 0; j < kScreenWidth; ++j) {
        const unsigned next = j + 1 < kScreenWidth ? row[j + 1] & 15u : colour;
        const uint32_t pixel = m_colours[colour];
        for (int i = 0; i < whole; ++i)
            *out++ = pixel;
        if (m_extra[j] != kNoExtra)
            *out++ = byWeight[m_extra[j] * 256u + colour * 16u + next];
        colour = next;
    }
}

void PageScaler::ScaleWholeRow(const uint8_t *row, uint32_t *out) const
{
    switch (m_nWhole) {
    case 0: ScaleWholeRowBy<0>(row, out); break;
    case 1: ScaleWholeRowBy<1>(row, out); break;
    case 2: ScaleWholeRowBy<2>(row, out); break;
    case 3: ScaleWholeRowBy<3>(row, out); break;
    case 4: ScaleWholeRowBy<4>(row, out); break;
    case 6: ScaleWholeRowBy<6>(row, out); break;
    default: ScaleWholeRowBy<-1>(row, out); break;
    }
}

void PageScaler::ScaleRow(const uint8_t *first, const uint8_t *second, int weight, uint32_t *out) const
{
    const uint32_t *byWeight = m_blend.data();
    const uint32_t *rowTable = byWeight + weight * 256;
    for (const Tap &t : m_columns) {
        const unsigned s = t.source;
        if (t.weight == kWeights) {
            *out++ = rowTable[(first[s] & 15u) * 16u + (second[s] & 15u)];
            continue;
        }
        // A blended column: blend along the row, then, in a blended row, across the rows.
        const unsigned n = s + 1u < static_cast<unsigned>(kScreenWidth) ? s + 1u : s;
        const uint32_t *columnTable = byWeight + t.weight * 256u;
        const uint32_t top = columnTable[(first[s] & 15u) * 16u + (first[n] & 15u)];
        if (weight == kWeights)
            *out++ = top;
        else
            *out++ = Blend(top, columnTable[(second[s] & 15u) * 16u + (second[n] & 15u)], weight);
    }
}

void PageScaler::Scale(const uint8_t *page, uint32_t *dest, int pitch, bool bBorders, const uint8_t *previous,
                       std::vector<Rect> *pChanged) const
{
    if (pChanged)
        pChanged->clear();
    if (m_nWidth == 0)
        return;
    const size_t rowBytes = static_cast<size_t>(m_nAreaW) * sizeof(uint32_t);
    if (bBorders) {
        for (int y = 0; y < m_nHeight; ++y) {
            uint32_t *line = dest + static_cast<std::ptrdiff_t>(y) * pitch;
            if (y < m_nAreaY || y >= m_nAreaY + m_nAreaH) {
                std::fill(line, line + m_nWidth, m_black);
            } else {
                std::fill(line, line + m_nAreaX, m_black);
                std::fill(line + m_nAreaX + m_nAreaW, line + m_nWidth, m_black);
            }
        }
    }
    // Page rows that the window shows already; of the others, the first and last changed column.
    bool same[kScreenHeight] = {};
    int left[kScreenHeight], right[kScreenHeight];
    for (int j = 0; j < kScreenHeight; ++j) {
        left[j] = 0;
        right[j] = kScreenWidth - 1;
        if (!previous)
            continue;
        const uint8_t *a = page + j * kScreenWidth, *b = previous + j * kScreenWidth;
        same[j] = std::memcmp(a, b, kScreenWidth) == 0;
        if (same[j] || !pChanged)
            continue;
        while (a[left[j]] == b[left[j]])
            ++left[j];
        while (a[right[j]] == b[right[j]])
            --right[j];
    }
    // The window columns a change of page columns lo to hi reaches: every tap reading one of them,
    // itself or as the blend's second column.
    int runTop = -1, runBottom = -1, runLo = kScreenWidth, runHi = -1;
    auto flush = [&] {
        if (runTop < 0)
            return;
        const int x0 = m_columnStart[std::max(runLo - 1, 0)], x1 = m_columnStart[runHi + 1];
        pChanged->push_back({m_nAreaX + x0, runTop, std::max(x1 - x0, 1), runBottom - runTop + 1});
        runTop = -1;
        runLo = kScreenWidth;
        runHi = -1;
    };
    auto written = [&](int y, int source, int next) {
        if (!pChanged)
            return;
        int lo = kScreenWidth, hi = -1;
        for (int j : {source, next})
            if (!same[j]) {
                lo = std::min(lo, left[j]);
                hi = std::max(hi, right[j]);
            }
        // A run goes on while the rows touch and their columns keep within a few of its own: one
        // rectangle then serves them without handing over much that did not change.
        const bool keep = runTop >= 0 && runBottom + 1 == y && lo >= runLo - kJoinColumns && hi <= runHi + kJoinColumns &&
                          lo <= runLo + kJoinColumns && hi >= runHi - kJoinColumns;
        if (!keep)
            flush();
        if (runTop < 0)
            runTop = y;
        runBottom = y;
        runLo = std::min(runLo, lo);
        runHi = std::max(runHi, hi);
    };
    uint32_t *out = dest + static_cast<std::ptrdiff_t>(m_nAreaY) * pitch + m_nAreaX;
    const uint32_t *whole = nullptr; // the last whole row, and its page row
    int wholeSource = -1;
    int y = m_nAreaY;
    for (const Tap &t : m_rows) {
        const uint8_t *first = page + static_cast<std::ptrdiff_t>(t.source) * kScreenWidth;
        const int next = t.source + 1 < kScreenHeight ? t.source + 1 : t.source;
        if (t.weight == kWeights) {
            if (!same[t.source]) {
                if (whole && wholeSource == t.source)
                    std::memcpy(out, whole, rowBytes);
                else
                    ScaleWholeRow(first, out);
                written(y, t.source, t.source);
            }
            whole = out;
            wholeSource = t.source;
        } else if (!same[t.source] || !same[next]) {
            ScaleRow(first, page + static_cast<std::ptrdiff_t>(next) * kScreenWidth, t.weight, out);
            written(y, t.source, next);
        }
        out += pitch;
        ++y;
    }
    if (pChanged)
        flush();
}

} // namespace plat
