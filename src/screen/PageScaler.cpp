#include "screen/PageScaler.h"

#include "screen/Screen.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdlib>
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
// The first and last column in which two page rows differ; lo > hi when they are the same.
// Eight columns at a time, where a word's first byte in memory is its lowest.
void ChangedColumns(const uint8_t *a, const uint8_t *b, int &lo, int &hi)
{
    static_assert(kScreenWidth % 8 == 0);
    lo = kScreenWidth;
    hi = -1;
    if (std::memcmp(a, b, kScreenWidth) == 0)
        return; // most rows of a frame: the library's compare is the quickest way to find it
    if constexpr (std::endian::native != std::endian::little) {
        for (int i = 0; i < kScreenWidth; ++i)
            if (a[i] != b[i]) {
                lo = std::min(lo, i);
                hi = i;
            }
        return;
    }
    auto differ = [&](int i) {
        uint64_t wa, wb;
        std::memcpy(&wa, a + i, sizeof wa);
        std::memcpy(&wb, b + i, sizeof wb);
        return wa ^ wb;
    };
    for (int i = 0; i < kScreenWidth; i += 8)
        if (const uint64_t d = differ(i)) {
            lo = i + std::countr_zero(d) / 8;
            break;
        }
    for (int i = kScreenWidth - 8; lo < kScreenWidth && i >= 0; i -= 8)
        if (const uint64_t d = differ(i)) {
            hi = i + 7 - std::countl_zero(d) / 8;
            break;
        }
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
    MakePairTables();
}

void PageScaler::MakePairTables()
{
    m_nPairStride = 0;
    m_pairTables.clear();
    if (m_nWhole < 1 || m_nWhole > 4)
        return;
    const int stride = (2 * m_nWhole + 1 + 3) / 4 * 4;
    uint32_t tables[kWeights + 2]; // by the first column's extra weight; [kWeights + 1]: none
    std::fill(std::begin(tables), std::end(tables), UINT32_MAX);
    for (int p = 0; p < kScreenWidth / 2; ++p) {
        const uint8_t first = m_extra[2 * p], second = m_extra[2 * p + 1];
        const int key = first == kNoExtra ? kWeights + 1 : first;
        if (tables[key] == UINT32_MAX) {
            tables[key] = static_cast<uint32_t>(m_pairTables.size());
            for (int c0 = 0; c0 < 16; ++c0)
                for (int c1 = 0; c1 < 16; ++c1) {
                    int n = 0;
                    for (int i = 0; i < m_nWhole; ++i, ++n)
                        m_pairTables.push_back(m_colours[c0]);
                    if (first != kNoExtra) {
                        m_pairTables.push_back(m_blend[static_cast<size_t>(first * 256 + c0 * 16 + c1)]);
                        ++n;
                    }
                    for (int i = 0; i < m_nWhole; ++i, ++n)
                        m_pairTables.push_back(m_colours[c1]);
                    for (; n < stride; ++n)
                        m_pairTables.push_back(0);
                }
        }
        m_pairs[p] = {tables[key], static_cast<uint8_t>(2 * m_nWhole + (first != kNoExtra)), second};
    }
    m_bUniformPairs = std::all_of(std::begin(m_pairs), std::end(m_pairs), [&](const PairStep &step) {
        return step.table == m_pairs[0].table && step.length == m_pairs[0].length && step.extra == kNoExtra;
    });
    m_nPairStride = stride;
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
    MakePairTables();
    return true;
}

template <int Stride> uint32_t *PageScaler::ScalePairs(const uint8_t *row, uint32_t *out, int from, int to) const
{
    // Pairs from..to - 1 (page columns 2 from to 2 to - 1); a pair's entry spills past its pixels
    // into what the next pair, or the caller's next column, writes.
    const uint32_t *tables = m_pairTables.data();
    const uint32_t *byWeight = m_blend.data();
    if (m_bUniformPairs) {
        // Every pair alike (whole multiples, 1.5 times, ...): one table, one length.
        const uint32_t *table = tables + m_pairs[0].table;
        const int length = m_pairs[0].length;
        for (int p = from; p < to; ++p, out += length) {
            const unsigned c0 = row[2 * p] & 15u, c1 = row[2 * p + 1] & 15u;
            std::memcpy(out, table + (c0 * 16u + c1) * Stride, Stride * sizeof(uint32_t));
        }
        return out;
    }
    for (int p = from; p < to; ++p) {
        const PairStep &step = m_pairs[p];
        const unsigned c0 = row[2 * p] & 15u, c1 = row[2 * p + 1] & 15u;
        std::memcpy(out, tables + step.table + (c0 * 16u + c1) * Stride, Stride * sizeof(uint32_t));
        out += step.length;
        if (step.extra != kNoExtra)
            *out++ = byWeight[step.extra * 256u + c1 * 16u + (row[2 * p + 2] & 15u)];
    }
    return out;
}

template <int Whole> void PageScaler::ScaleWholeRowBy(const uint8_t *row, uint32_t *out, int from, int to) const
{
    const uint32_t *byWeight = m_blend.data();
    const int whole = Whole < 0 ? m_nWhole : Whole;
    // By pairs up to the last two columns, which go one at a time and so also take what the last
    // pair's entry spilled.
    if (m_nPairStride > 0 && to - from >= 5) {
        int j = from;
        if (j % 2 != 0) {
            const unsigned colour = row[j] & 15u;
            for (int i = 0; i < whole; ++i)
                *out++ = m_colours[colour];
            if (m_extra[j] != kNoExtra)
                *out++ = byWeight[m_extra[j] * 256u + colour * 16u + (row[j + 1] & 15u)];
            ++j;
        }
        const int pairs = (to - 1 - j) / 2; // pairs ending before column to - 1
        switch (m_nPairStride) {
        case 4: out = ScalePairs<4>(row, out, j / 2, j / 2 + pairs); break;
        case 8: out = ScalePairs<8>(row, out, j / 2, j / 2 + pairs); break;
        default: out = ScalePairs<12>(row, out, j / 2, j / 2 + pairs); break;
        }
        from = j + 2 * pairs;
    }
    unsigned colour = row[from] & 15u;
    for (int j = from; j <= to; ++j) {
        const unsigned next = j + 1 < kScreenWidth ? row[j + 1] & 15u : colour;
        const uint32_t pixel = m_colours[colour];
        for (int i = 0; i < whole; ++i)
            *out++ = pixel;
        if (m_extra[j] != kNoExtra)
            *out++ = byWeight[m_extra[j] * 256u + colour * 16u + next];
        colour = next;
    }
}

void PageScaler::ScaleWholeRow(const uint8_t *row, uint32_t *out, int from, int to) const
{
    switch (m_nWhole) {
    case 0: ScaleWholeRowBy<0>(row, out, from, to); break;
    case 1: ScaleWholeRowBy<1>(row, out, from, to); break;
    case 2: ScaleWholeRowBy<2>(row, out, from, to); break;
    case 3: ScaleWholeRowBy<3>(row, out, from, to); break;
    case 4: ScaleWholeRowBy<4>(row, out, from, to); break;
    case 6: ScaleWholeRowBy<6>(row, out, from, to); break;
    default: ScaleWholeRowBy<-1>(row, out, from, to); break;
    }
}

void PageScaler::BlendRows(const uint32_t *above, const uint32_t *below, int weight, uint32_t *out, int x0, int x1)
{
    // Four pixels at a time, each channel in a 16-bit lane: the arithmetic of Blend.
    using Bytes = uint8_t __attribute__((vector_size(16)));
    using Lanes = uint16_t __attribute__((vector_size(32)));
    const uint16_t wa = static_cast<uint16_t>(weight), wb = static_cast<uint16_t>(kWeights - weight);
    int x = x0;
    for (; x + 4 <= x1; x += 4) {
        Bytes a, b;
        std::memcpy(&a, above + x, sizeof a);
        std::memcpy(&b, below + x, sizeof b);
        static_assert(kWeights == 8);
        const Lanes r = (__builtin_convertvector(a, Lanes) * wa + __builtin_convertvector(b, Lanes) * wb +
                         static_cast<uint16_t>(kWeights / 2)) >> 3;
        const Bytes c = __builtin_convertvector(r, Bytes);
        std::memcpy(out + x, &c, sizeof c);
    }
    for (; x < x1; ++x)
        out[x] = Blend(above[x], below[x], weight);
}

void PageScaler::ScaleRow(const uint8_t *first, const uint8_t *second, int weight, uint32_t *out, int x0, int x1) const
{
    const uint32_t *byWeight = m_blend.data();
    const uint32_t *rowTable = byWeight + weight * 256;
    for (int x = x0; x < x1; ++x) {
        const Tap &t = m_columns[static_cast<size_t>(x)];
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

void PageScaler::Scale(const uint8_t *page, uint32_t *dest, int pitch, bool bBorders, uint8_t *shown,
                       std::vector<Rect> *pChanged) const
{
    if (pChanged)
        pChanged->clear();
    if (m_nWidth == 0)
        return;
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
    // Of every page row that the window does not show already, the first and last page column that
    // changed (all of them without `shown`); lo > hi: the window shows the row.
    int lo[kScreenHeight], hi[kScreenHeight];
    for (int j = 0; j < kScreenHeight; ++j) {
        lo[j] = 0;
        hi[j] = kScreenWidth - 1;
        if (!shown)
            continue;
        const uint8_t *row = page + j * kScreenWidth;
        uint8_t *before = shown + j * kScreenWidth;
        ChangedColumns(row, before, lo[j], hi[j]);
        if (lo[j] <= hi[j])
            std::memcpy(before + lo[j], row + lo[j], static_cast<size_t>(hi[j] - lo[j] + 1));
    }
    // Rows written next to each other whose columns keep within a few of the run's share one
    // rectangle handed to the display.
    const int join = kJoinColumns * m_nAreaW / kScreenWidth + 1;
    int runTop = -1, runBottom = -1, runX0 = 0, runX1 = 0;
    auto flush = [&] {
        if (runTop >= 0)
            pChanged->push_back({m_nAreaX + runX0, runTop, runX1 - runX0, runBottom - runTop + 1});
        runTop = -1;
    };
    auto written = [&](int y, int x0, int x1) {
        if (!pChanged)
            return;
        if (runTop >= 0 && runBottom + 1 == y && std::abs(x0 - runX0) <= join && std::abs(x1 - runX1) <= join) {
            runBottom = y;
            runX0 = std::min(runX0, x0);
            runX1 = std::max(runX1, x1);
            return;
        }
        flush();
        runTop = runBottom = y;
        runX0 = x0;
        runX1 = x1;
    };
    uint32_t *out = dest + static_cast<std::ptrdiff_t>(m_nAreaY) * pitch + m_nAreaX;
    const uint32_t *whole = nullptr; // the last whole row, and its page row
    int wholeSource = -1;
    // When every page row has a whole window row, a blended row is the blend of the whole rows
    // above and below it (the taps' blend, pixel by pixel): it is made once the row below is.
    const bool bBlendWindowRows = m_nAreaH >= kScreenHeight;
    struct {
        uint32_t *out = nullptr;
        int weight = 0, x0 = 0, x1 = 0;
    } pending;
    int y = m_nAreaY;
    for (const Tap &t : m_rows) {
        const uint8_t *first = page + static_cast<std::ptrdiff_t>(t.source) * kScreenWidth;
        const int next = t.source + 1 < kScreenHeight ? t.source + 1 : t.source;
        // A change of page columns from to to reaches every window column whose tap reads one of
        // them, itself or as the second column of its blend: the taps of columns from - 1 to to.
        const int from = std::min(lo[t.source], t.weight == kWeights ? kScreenWidth : lo[next]);
        const int to = std::max(hi[t.source], t.weight == kWeights ? -1 : hi[next]);
        if (from <= to) {
            const int x0 = m_columnStart[std::max(from - 1, 0)], x1 = m_columnStart[to + 1];
            if (t.weight != kWeights && bBlendWindowRows)
                pending = {out, t.weight, x0, x1};
            else if (t.weight != kWeights)
                ScaleRow(first, page + static_cast<std::ptrdiff_t>(next) * kScreenWidth, t.weight, out + x0, x0, x1);
            else if (whole && wholeSource == t.source)
                std::memcpy(out + x0, whole + x0, static_cast<size_t>(x1 - x0) * sizeof(uint32_t));
            else
                ScaleWholeRow(first, out + x0, std::max(from - 1, 0), to);
            written(y, x0, x1);
        }
        if (t.weight == kWeights) {
            if (pending.out) {
                BlendRows(whole, out, pending.weight, pending.out, pending.x0, pending.x1);
                pending.out = nullptr;
            }
            whole = out;
            wholeSource = t.source;
        }
        out += pitch;
        ++y;
    }
    if (pChanged)
        flush();
}

} // namespace plat
