#pragma once
// Writes a 640 x 350 page of colour indices straight into a window's 32-bit pixels, in one pass:
// the page fills the largest 4:3 area that fits the window, centred, the rest black. Each axis is
// scaled by whole multiples with nearest neighbour: every page pixel gets k = (area / page) whole
// window pixels, and the area's remaining rows and columns are spread evenly between page pixels,
// each one a blend of its two neighbours. So a 1-pixel line of the page is k window pixels of its
// exact colour (k + 1 for the last row and column), with at most a blended pixel on each side;
// below 1x (k = 0) every window pixel is a blend. The tables are made once per window size. Pure
// code: no window.

#include <cstdint>
#include <vector>

namespace plat {

class PageScaler {
public:
    // The 16 colours in the window's pixel format. Channels are blended byte by byte, so the
    // format must keep 8 bits per channel in whole bytes (XRGB8888, ARGB8888, XBGR8888, ...).
    void SetPalette(const uint32_t colours[16], uint32_t black);
    // A window of width x height pixels (at least 1 x 1). Returns true when the size changed.
    bool SetSize(int width, int height);

    // A rectangle of the window.
    struct Rect {
        int x, y, w, h;
    };
    // Writes the page into dest (pitch: pixels from one row to the next). With bBorders the black
    // bars beside or above and below the 4:3 area are written too (needed once per new surface).
    // With `shown`, the page that dest already shows, only the window rows of page rows that
    // differ from it are written, and `shown` becomes this page (only what changed is copied).
    // pChanged (when given) gets, for every run of window rows written, the rectangle of them in
    // which pixels may have changed (the columns of the changed page pixels and their blended
    // neighbours): what the display needs to be handed, nothing when the page is the one shown.
    // Without `shown` it is the whole area.
    void Scale(const uint8_t *page, uint32_t *dest, int pitch, bool bBorders, uint8_t *shown = nullptr,
               std::vector<Rect> *pChanged = nullptr) const;

    // The 4:3 area inside the window.
    int AreaX() const { return m_nAreaX; }
    int AreaY() const { return m_nAreaY; }
    int AreaWidth() const { return m_nAreaW; }
    int AreaHeight() const { return m_nAreaH; }

    // One window pixel along an axis: page pixel `source` with weight `weight` / kWeights, the
    // next one with the rest (weight kWeights: the exact colour of `source`).
    struct Tap {
        uint16_t source;
        uint8_t weight;
    };
    static constexpr int kWeights = 8;
    // The taps of an axis of `length` window pixels showing `sourceLength` page pixels.
    static std::vector<Tap> AxisTaps(int sourceLength, int length);

private:
    // The window pixels of page columns from to to (their whole pixels and their extra ones) of
    // one page row, from the window column where column from starts.
    void ScaleWholeRow(const uint8_t *row, uint32_t *out, int from, int to) const;
    template <int Whole> void ScaleWholeRowBy(const uint8_t *row, uint32_t *out, int from, int to) const;
    // Window columns x0 to x1 - 1 of a blended window row: page row `first` with weight `weight`,
    // `second` with the rest.
    void ScaleRow(const uint8_t *first, const uint8_t *second, int weight, uint32_t *out, int x0, int x1) const;
    // The same from the window rows of the two page rows: columns x0 to x1 - 1.
    static void BlendRows(const uint32_t *above, const uint32_t *below, int weight, uint32_t *out, int x0, int x1);

    // Blends of every pair of colours at every weight: [weight][first index * 16 + second index].
    std::vector<uint32_t> m_blend = std::vector<uint32_t>((kWeights + 1) * 256, 0);
    uint32_t m_black = 0;
    int m_nWidth = 0, m_nHeight = 0;
    int m_nAreaX = 0, m_nAreaY = 0, m_nAreaW = 0, m_nAreaH = 0;
    std::vector<Tap> m_columns, m_rows;
    // The first window column (from the area's left) whose tap reads page column c or a later one;
    // [kScreenWidth]: the area's width.
    int m_columnStart[641] = {};
    // Along a row: every page column gives m_nWhole pixels of its colour, then, where
    // m_extra[column] is not kNoExtra, one pixel blended with that weight with the next column.
    static constexpr uint8_t kNoExtra = 0xFF;
    int m_nWhole = 0;
    uint8_t m_extra[640] = {};
    uint32_t m_colours[16] = {};

    // Two page columns at a time, for whole multiples 1 to 4: the window pixels of a pair (k of
    // its first colour, perhaps the first column's extra pixel, k of its second colour) are looked
    // up whole by the pair's two colours, in one table for each weight of a first column's extra
    // pixel; the second column's extra pixel, a blend with the column after the pair, follows on
    // its own. Each entry is m_nPairStride pixels, the rest of it overwritten by what follows.
    struct PairStep {
        uint32_t table;   // the pair's table in m_pairTables
        uint8_t length;   // pixels of the pair before the second column's extra pixel
        uint8_t extra;    // weight of the second column's extra pixel, kNoExtra for none
    };
    void MakePairTables();
    template <int Stride> uint32_t *ScalePairs(const uint8_t *row, uint32_t *out, int from, int to) const;
    int m_nPairStride = 0; // 0: a column at a time
    bool m_bUniformPairs = false; // every pair with the same table and length, no second extra
    PairStep m_pairs[320] = {};
    std::vector<uint32_t> m_pairTables;
};

} // namespace plat
