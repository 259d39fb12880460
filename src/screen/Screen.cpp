#include "screen/Screen.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <numeric>

// The font table, generated at build time from the Hershey Roman Simplex font (EmbedHershey.cmake).
namespace plat::hershey {
extern const int kGlyphCount;
extern const signed char kExtent[][2];
extern const unsigned short kStart[];
extern const signed char kPoints[][2];
} // namespace plat::hershey

namespace plat {

const uint32_t kPalette[16] = {
    0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,
    0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF, 0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF,
};

namespace {
constexpr int kXAsp = 7292;
constexpr int kYAsp = 10000;

// Font geometry in font units: capitals run from y = -12 to the baseline at y = 9.
constexpr int kCapTop = -12;
constexpr int kBaseline = 9;
constexpr int kCapHeight = kBaseline - kCapTop;
// Size n draws n / 12 pixels a font unit: capitals 1.75 n pixels high and the whole body, from the
// top of the capitals to the bottom of the descenders (28 units), 2.33 n; so lines 2.5 n pixels
// apart (menus at size 7, help at 5, instruments at 4) never touch.
constexpr float kUnitsPerSize = 12.0f;
constexpr int kPenUp = -50;

struct Glyph {
    int left, right;            // extent; the advance is right - left
    const signed char (*points)[2];
    int count;
};

// The font's '-' is a minus sign as wide as an 'M'; the program's rules of dashes need a hyphen.
constexpr signed char kHyphen[][2] = {{-5, 2}, {5, 2}};
// The degree sign (byte 0xF8 of the PC character set): a small ring at the height of the capitals.
constexpr signed char kDegree[][2] = {{3, -9}, {2, -7}, {0, -6}, {-2, -7}, {-3, -9},
                                      {-2, -11}, {0, -12}, {2, -11}, {3, -9}};

Glyph GlyphOf(unsigned char c)
{
    if (c == '-')
        return {-7, 7, kHyphen, 2};
    if (c == 0xF8)
        return {-5, 5, kDegree, 9};
    if (c == '\t')
        return {0, 4 * (hershey::kExtent[0][1] - hershey::kExtent[0][0]), nullptr, 0};
    int i = c - ' ';
    if (i < 0 || i >= hershey::kGlyphCount)
        return {0, 0, nullptr, 0};
    int first = hershey::kStart[i];
    return {hershey::kExtent[i][0], hershey::kExtent[i][1], hershey::kPoints + first, hershey::kStart[i + 1] - first};
}

// Advance width of a text in font units.
int TextUnits(const char *text)
{
    int units = 0;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; ++p) {
        Glyph g = GlyphOf(*p);
        units += g.right - g.left;
    }
    return units;
}

int RoundToInt(float v) { return static_cast<int>(std::floor(v + 0.5f)); }

// Bresenham's rule from (px, py) to (qx, qy): along the major axis every step moves one pixel,
// and the error term decides the steps of the minor axis. Hands plot the offset y * kScreenWidth
// + x of every pixel, run(offset, n) a horizontal run of n pixels from the left.
template <typename Plot, typename Run> void WalkLine(int px, int py, int qx, int qy, Plot plot, Run run)
{
    const int dx = std::abs(qx - px), dy = std::abs(qy - py);
    if (dy == 0) {
        run(static_cast<std::ptrdiff_t>(py) * kScreenWidth + std::min(px, qx), dx + 1);
        return;
    }
    std::ptrdiff_t p = static_cast<std::ptrdiff_t>(py) * kScreenWidth + px;
    const int stepX = px < qx ? 1 : -1;
    const int stepY = py < qy ? kScreenWidth : -kScreenWidth;
    if (dx == 0) {
        for (int n = dy; n >= 0; --n, p += stepY)
            plot(p);
        return;
    }
    int err = dx - dy;
    if (dx >= dy) {
        for (int n = dx; n > 0; --n) {
            plot(p);
            const int e2 = 2 * err;
            err -= dy;
            p += stepX;
            if (e2 <= dx) {
                err += dx;
                p += stepY;
            }
        }
    } else {
        for (int n = dy; n > 0; --n) {
            plot(p);
            const int e2 = 2 * err;
            if (e2 >= -dy) {
                err -= dy;
                p += stepX;
            }
            err += dx;
            p += stepY;
        }
    }
    plot(p);
}

// The index of a glyph among the stamps: the printable bytes, then the degree sign; -1 for the
// rest (which draw nothing).
int StampGlyphIndex(unsigned char c)
{
    if (c >= ' ' && c <= '~')
        return c - ' ';
    return c == 0xF8 ? '~' - ' ' + 1 : -1;
}
constexpr int kStampGlyphs = '~' - ' ' + 2;
} // namespace

Screen::Screen() { std::memset(m_pages, 0, sizeof m_pages); }

Screen &GetScreen()
{
    static Screen screen;
    return screen;
}

void Screen::Reset()
{
    std::memset(m_pages, 0, sizeof m_pages);
    m_nActive = m_nVisual = 0;
    SetViewport(0, 0, kScreenWidth - 1, kScreenHeight - 1, true);
    m_nColor = m_nFillColor = 15;
    m_nFont = 0;
    m_nDirection = 0;
    m_nSize = 1;
    m_nHoriz = 0;
    m_nVert = 2;
}

void Screen::SetActivePage(int page) { m_nActive = page & 1; }
void Screen::SetVisualPage(int page) { m_nVisual = page & 1; }

void Screen::ToARGB(int page, uint32_t *out) const
{
    const uint8_t *p = m_pages[page & 1];
    for (int i = 0; i < kScreenWidth * kScreenHeight; ++i)
        out[i] = kPalette[p[i] & 15];
}

void Screen::GetAspectRatio(int *xasp, int *yasp) const
{
    *xasp = kXAsp;
    *yasp = kYAsp;
}

void Screen::SetViewport(int left, int top, int right, int bottom, bool clip)
{
    m_vpLeft = std::clamp(left, 0, kScreenWidth - 1);
    m_vpTop = std::clamp(top, 0, kScreenHeight - 1);
    m_vpRight = std::clamp(right, m_vpLeft, kScreenWidth - 1);
    m_vpBottom = std::clamp(bottom, m_vpTop, kScreenHeight - 1);
    m_bClip = clip;
    m_nCurX = m_nCurY = 0;
}

void Screen::ClearViewport()
{
    uint8_t *p = m_pages[m_nActive];
    for (int y = m_vpTop; y <= m_vpBottom; ++y)
        std::memset(p + y * kScreenWidth + m_vpLeft, 0, m_vpRight - m_vpLeft + 1);
    m_nCurX = m_nCurY = 0;
}

void Screen::ClearDevice()
{
    std::memset(m_pages[m_nActive], 0, sizeof m_pages[0]);
    m_nCurX = m_nCurY = 0;
}

void Screen::SetColor(int color) { m_nColor = color & 15; }
void Screen::SetFillColor(int color) { m_nFillColor = color & 15; }

void Screen::PlotClipped(int x, int y, int color)
{
    long long ax = static_cast<long long>(x) + m_vpLeft, ay = static_cast<long long>(y) + m_vpTop;
    if (m_bClip) {
        if (ax < m_vpLeft || ax > m_vpRight || ay < m_vpTop || ay > m_vpBottom)
            return;
    } else if (ax < 0 || ax >= kScreenWidth || ay < 0 || ay >= kScreenHeight) {
        return;
    }
    m_pages[m_nActive][ay * kScreenWidth + ax] = static_cast<uint8_t>(color & 15);
}

Screen::ClipRect Screen::Clip() const
{
    ClipRect r;
    r.xmin = m_bClip ? 0 : -m_vpLeft;
    r.ymin = m_bClip ? 0 : -m_vpTop;
    r.xmax = (m_bClip ? m_vpRight : kScreenWidth - 1) - m_vpLeft;
    r.ymax = (m_bClip ? m_vpBottom : kScreenHeight - 1) - m_vpTop;
    return r;
}

void Screen::RawLine(long long x1, long long y1, long long x2, long long y2, int color)
{
    const ClipRect clip = Clip();
    if (clip.Inside(x1, y1) && clip.Inside(x2, y2)) {
        // Most lines (text strokes, instruments, the scene in view) need no cut.
        PlotLine(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2), color);
        return;
    }
    const double xmin = static_cast<double>(clip.xmin), ymin = static_cast<double>(clip.ymin);
    const double xmax = static_cast<double>(clip.xmax), ymax = static_cast<double>(clip.ymax);
    // Cohen-Sutherland against the clip rectangle first, so that far-away ends cost nothing; then
    // only the visible part is plotted.
    double ax = static_cast<double>(x1), ay = static_cast<double>(y1);
    double bx = static_cast<double>(x2), by = static_cast<double>(y2);
    auto code = [&](double x, double y) {
        int c = 0;
        if (x < xmin) c |= 1;
        else if (x > xmax) c |= 2;
        if (y < ymin) c |= 4;
        else if (y > ymax) c |= 8;
        return c;
    };
    int ca = code(ax, ay), cb = code(bx, by);
    // Exact arithmetic needs at most four cuts; the bound guards against rounding ping-pong.
    for (int cuts = 0; ca | cb; ++cuts) {
        if ((ca & cb) || cuts == 8)
            return;
        int c = ca ? ca : cb;
        double x, y;
        if (c & 8) { x = ax + (bx - ax) * (ymax - ay) / (by - ay); y = ymax; }
        else if (c & 4) { x = ax + (bx - ax) * (ymin - ay) / (by - ay); y = ymin; }
        else if (c & 2) { y = ay + (by - ay) * (xmax - ax) / (bx - ax); x = xmax; }
        else { y = ay + (by - ay) * (xmin - ax) / (bx - ax); x = xmin; }
        if (c == ca) { ax = x; ay = y; ca = code(ax, ay); }
        else { bx = x; by = y; cb = code(bx, by); }
    }
    // Both ends now lie inside the rectangle, whose bounds are whole numbers, so rounding keeps
    // them inside.
    PlotLine(static_cast<int>(std::floor(ax + 0.5)), static_cast<int>(std::floor(ay + 0.5)),
             static_cast<int>(std::floor(bx + 0.5)), static_cast<int>(std::floor(by + 0.5)), color);
}

void Screen::PlotLine(int px, int py, int qx, int qy, int color)
{
    // Both ends are on the page, so no pixel needs a check; spans are runs.
    const uint8_t c = static_cast<uint8_t>(color & 15);
    uint8_t *const origin = m_pages[m_nActive] + m_vpTop * kScreenWidth + m_vpLeft;
    WalkLine(px, py, qx, qy, [&](std::ptrdiff_t o) { origin[o] = c; },
             [&](std::ptrdiff_t o, int n) { std::memset(origin + o, c, static_cast<size_t>(n)); });
}

void Screen::Line(int x1, int y1, int x2, int y2) { RawLine(x1, y1, x2, y2, m_nColor); }

void Screen::MoveTo(int x, int y)
{
    m_nCurX = x;
    m_nCurY = y;
}

void Screen::LineRel(int dx, int dy)
{
    long long x2 = static_cast<long long>(m_nCurX) + dx, y2 = static_cast<long long>(m_nCurY) + dy;
    RawLine(m_nCurX, m_nCurY, x2, y2, m_nColor);
    m_nCurX = static_cast<int>(std::clamp<long long>(x2, INT_MIN, INT_MAX));
    m_nCurY = static_cast<int>(std::clamp<long long>(y2, INT_MIN, INT_MAX));
}

void Screen::Circle(int x, int y, int radius)
{
    // An ellipse whose vertical radius is corrected by the aspect ratio, so that it looks round.
    if (radius < 0)
        return;
    const long long rx = radius;
    const long long ry = (rx * kXAsp + kYAsp / 2) / kYAsp;
    // Nothing to do when the ring misses the clip rectangle: wholly beside it, or round it.
    const ClipRect clip = Clip();
    const double cx0 = static_cast<double>(clip.xmin), cy0 = static_cast<double>(clip.ymin);
    const double cx1 = static_cast<double>(clip.xmax), cy1 = static_cast<double>(clip.ymax);
    if (x + rx < cx0 || x - rx > cx1 || y + ry < cy0 || y - ry > cy1)
        return;
    if (rx > 2 && ry > 2) {
        auto inside = [&](double px, double py) {
            double u = (px - x) / (rx - 2), v = (py - y) / (ry - 2);
            return u * u + v * v < 1.0;
        };
        if (inside(cx0, cy0) && inside(cx1, cy0) && inside(cx0, cy1) && inside(cx1, cy1))
            return;
    }
    if (rx == 0 || ry == 0) {
        PlotClipped(x, y, m_nColor);
        return;
    }
    // Midpoint ellipse; the products are taken in double so that no radius overflows.
    const double rx2 = static_cast<double>(rx) * rx, ry2 = static_cast<double>(ry) * ry;
    long long px = 0, py = ry;
    // A ring wholly inside the clip rectangle (the instruments' dials) needs no check a pixel: the
    // walk below never leaves the rectangle of the two radii.
    const bool inside = clip.Inside(x - rx, y - ry) && clip.Inside(x + rx, y + ry);
    uint8_t *const centre = inside ? m_pages[m_nActive] + (m_vpTop + y) * kScreenWidth + m_vpLeft + x : nullptr;
    const uint8_t c = static_cast<uint8_t>(m_nColor);
    auto plot4 = [&](long long a, long long b) {
        long long l = x - a, r = x + a, t = y - b, d = y + b;
        if (inside) {
            const long long down = b * kScreenWidth;
            centre[down + a] = c;
            centre[down - a] = c;
            centre[-down + a] = c;
            centre[-down - a] = c;
        } else if (l >= INT_MIN && r <= INT_MAX && t >= INT_MIN && d <= INT_MAX) {
            PlotClipped(static_cast<int>(r), static_cast<int>(d), m_nColor);
            PlotClipped(static_cast<int>(l), static_cast<int>(d), m_nColor);
            PlotClipped(static_cast<int>(r), static_cast<int>(t), m_nColor);
            PlotClipped(static_cast<int>(l), static_cast<int>(t), m_nColor);
        }
    };
    double d1 = ry2 - rx2 * ry + 0.25 * rx2;
    while (ry2 * px < rx2 * py) {
        plot4(px, py);
        if (d1 < 0) {
            d1 += ry2 * (2 * px + 3);
        } else {
            d1 += ry2 * (2 * px + 3) + rx2 * (-2 * py + 2);
            --py;
        }
        ++px;
    }
    double d2 = ry2 * (px + 0.5) * (px + 0.5) + rx2 * (py - 1.0) * (py - 1.0) - rx2 * ry2;
    while (py >= 0) {
        plot4(px, py);
        if (d2 > 0) {
            d2 += rx2 * (-2 * py + 3);
        } else {
            d2 += ry2 * (2 * px + 2) + rx2 * (-2 * py + 3);
            ++px;
        }
        --py;
    }
}

void Screen::PutPixel(int x, int y, int color) { PlotClipped(x, y, color); }

void Screen::Bar(int left, int top, int right, int bottom)
{
    // Cut the rectangle to the clip rectangle first, then fill row by row.
    long long l = std::min(left, right), r = std::max(left, right);
    long long t = std::min(top, bottom), b = std::max(top, bottom);
    l += m_vpLeft;
    r += m_vpLeft;
    t += m_vpTop;
    b += m_vpTop;
    const long long cl = m_bClip ? m_vpLeft : 0, cr = m_bClip ? m_vpRight : kScreenWidth - 1;
    const long long ct = m_bClip ? m_vpTop : 0, cb = m_bClip ? m_vpBottom : kScreenHeight - 1;
    l = std::max(l, cl);
    r = std::min(r, cr);
    t = std::max(t, ct);
    b = std::min(b, cb);
    for (long long yy = t; yy <= b && l <= r; ++yy)
        std::memset(m_pages[m_nActive] + yy * kScreenWidth + l, m_nFillColor, static_cast<size_t>(r - l + 1));
}

void Screen::SetTextStyle(int font, int direction, int size)
{
    m_nFont = font;
    m_nDirection = direction;
    m_nSize = size;
}

void Screen::SetTextJustify(int horiz, int vert)
{
    m_nHoriz = horiz;
    m_nVert = vert;
}

float Screen::TextScale() const { return static_cast<float>(std::max(m_nSize, 1)) / kUnitsPerSize; }

namespace {
int TextPixelOffsetByFloat(int halfUnits, int size)
{
    return RoundToInt(static_cast<float>(halfUnits) * 0.5f * (static_cast<float>(size) / kUnitsPerSize));
}

inline int QuickTextPixelOffset(int halfUnits, int size)
{
    // The float product is within far less than 1/24 of halfUnits * size / 24, a multiple of 1/24:
    // rounded it gives floor((halfUnits * size + 12) / 24), except when that division is exact
    // (a tie of the rounding), where the float's own rounding decides.
    size = std::max(size, 1);
    if (size <= kTextExactSizes && halfUnits >= -kTextExactHalfUnits && halfUnits <= kTextExactHalfUnits) {
        const int q = halfUnits * size + 12;
        const int d = q >= 0 ? q / 24 : -((23 - q) / 24);
        if (d * 24 != q)
            return d;
    }
    return TextPixelOffsetByFloat(halfUnits, size);
}
} // namespace

int TextPixelOffset(int halfUnits, int size) { return QuickTextPixelOffset(halfUnits, size); }

namespace {
// The offset when whole numbers give it (within range; at a tie only when the size's ties all
// round as whole numbers do), else false.
bool WholeTextPixelOffset(int halfUnits, int size, bool bTiesWhole, int &offset)
{
    if (size < 1 || size > kTextExactSizes || halfUnits < -kTextExactHalfUnits || halfUnits > kTextExactHalfUnits)
        return false;
    const int q = halfUnits * size + 12;
    offset = q >= 0 ? q / 24 : -((23 - q) / 24);
    return bTiesWhole || offset * 24 != q;
}

// True when at every tie within range the float rounding gives what whole numbers give (for most
// sizes it does); worked out once a size.
bool TiesRoundWhole(int size)
{
    static signed char known[kTextExactSizes + 1] = {}; // 0 not worked out, 1 yes, -1 no
    signed char &answer = known[size];
    if (answer == 0) {
        answer = 1;
        for (int h = -kTextExactHalfUnits; h <= kTextExactHalfUnits && answer > 0; ++h) {
            const int q = h * size + 12;
            const int d = q >= 0 ? q / 24 : -((23 - q) / 24);
            if (d * 24 == q && TextPixelOffsetByFloat(h, size) != d)
                answer = -1;
        }
    }
    return answer > 0;
}
} // namespace

const Screen::GlyphStamp *Screen::Stamp(unsigned char c, int phase, int across2)
{
    // A glyph's points at pen position pen2 (in half units) land, in whole numbers, at
    // floor(((pen2 + 2 dx) n + 12) / 24): moving the pen by P = 24 / gcd(n, 24) half units moves
    // every point by P n / 24 whole pixels, ties included. So a glyph has P placements, its
    // phases; each is rasterised once into the offsets of its pixels from the anchor. A placement
    // with a tie where the float's own rounding may decide otherwise is drawn stroke by stroke.
    const int glyph = StampGlyphIndex(c);
    const int size = std::max(m_nSize, 1);
    if (glyph < 0 || size > kStampSizes)
        return nullptr;
    StampSet &set = m_stamps[m_nDirection == 1][m_nVert == 1 ? 1 : m_nVert == 2 ? 2 : 0][size - 1];
    if (set.stamps.empty()) {
        set.period = 24 / std::gcd(size, 24);
        set.bTiesWhole = TiesRoundWhole(size);
        set.stamps.resize(static_cast<size_t>(set.period) * kStampGlyphs);
    }
    GlyphStamp &stamp = set.stamps[static_cast<size_t>(phase) * kStampGlyphs + glyph];
    if (stamp.state == GlyphStamp::NOT_MADE) {
        stamp.state = GlyphStamp::UNUSABLE;
        const Glyph g = GlyphOf(c);
        std::vector<int32_t> pixels;
        int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
        bool whole = true, down = false;
        int lx = 0, ly = 0;
        for (int i = 0; i < g.count && whole; ++i) {
            if (g.points[i][0] == kPenUp) {
                down = false;
                continue;
            }
            int a = 0, b = 0;
            whole = WholeTextPixelOffset(phase + 2 * (g.points[i][0] - g.left), size, set.bTiesWhole, a) &&
                    WholeTextPixelOffset(2 * g.points[i][1] + across2, size, set.bTiesWhole, b);
            const int sx = m_nDirection == 1 ? b : a, sy = m_nDirection == 1 ? -a : b;
            if (down)
                WalkLine(lx, ly, sx, sy, [&](std::ptrdiff_t o) { pixels.push_back(static_cast<int32_t>(o)); },
                         [&](std::ptrdiff_t o, int n) {
                             for (int k = 0; k < n; ++k)
                                 pixels.push_back(static_cast<int32_t>(o + k));
                         });
            left = std::min({left, lx, sx});
            right = std::max({right, lx, sx});
            top = std::min({top, ly, sy});
            bottom = std::max({bottom, ly, sy});
            lx = sx;
            ly = sy;
            down = true;
        }
        // A glyph is at most a few dozen pixels across at the sizes stamps serve.
        if (whole && !pixels.empty() && pixels.size() <= UINT16_MAX &&
            m_stampPixels.size() + pixels.size() <= kStampPixels && left >= INT8_MIN && right <= INT8_MAX &&
            top >= INT8_MIN && bottom <= INT8_MAX) {
            stamp.first = static_cast<uint32_t>(m_stampPixels.size());
            stamp.count = static_cast<uint16_t>(pixels.size());
            stamp.left = static_cast<int8_t>(left);
            stamp.top = static_cast<int8_t>(top);
            stamp.right = static_cast<int8_t>(right);
            stamp.bottom = static_cast<int8_t>(bottom);
            m_stampPixels.insert(m_stampPixels.end(), pixels.begin(), pixels.end());
            stamp.state = GlyphStamp::MADE;
        }
    }
    return stamp.state == GlyphStamp::MADE ? &stamp : nullptr;
}

int Screen::TextWidth(const char *text) const
{
    return text ? RoundToInt(static_cast<float>(TextUnits(text)) * TextScale()) : 0;
}

int Screen::TextHeight(const char *) const { return RoundToInt(kCapHeight * TextScale()); }

void Screen::OutTextXY(int x, int y, const char *text)
{
    if (!text || !*text)
        return;
    // Font-unit offsets that put the anchor point where the justification asks for it.
    float along = 0.0f;
    if (m_nHoriz == 1)
        along = -0.5f * static_cast<float>(TextUnits(text));
    else if (m_nHoriz == 2)
        along = -static_cast<float>(TextUnits(text));
    float across = -kBaseline;                        // bottom: the baseline at y
    if (m_nVert == 1)
        across = -0.5f * (kCapTop + kBaseline);       // centre of the capitals at y
    else if (m_nVert == 2)
        across = -kCapTop;                            // top of the capitals at y
    const bool up = m_nDirection == 1;
    const ClipRect clip = Clip();
    // Glyph points lie on half font units: u and v are twice their offsets from the anchor.
    auto toScreen = [&](int u, int v, long long &sx, long long &sy) {
        long long a = QuickTextPixelOffset(u, m_nSize), b = QuickTextPixelOffset(v, m_nSize);
        if (up) {
            sx = x + b;
            sy = y - a;
        } else {
            sx = x + a;
            sy = y + b;
        }
    };
    const int across2 = static_cast<int>(2.0f * across);
    int pen2 = static_cast<int>(2.0f * along);
    const int size = std::max(m_nSize, 1);
    uint8_t *const origin = m_pages[m_nActive] + m_vpTop * kScreenWidth + m_vpLeft;
    const uint8_t c = static_cast<uint8_t>(m_nColor);
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; ++p) {
        Glyph g = GlyphOf(*p);
        if (g.count > 0 && pen2 >= -kStampPen && pen2 <= kStampPen && size <= kStampSizes) {
            const int period = 24 / std::gcd(size, 24);
            const int phase = (pen2 % period + period) % period;
            if (const GlyphStamp *stamp = Stamp(*p, phase, across2)) {
                const long long shift = (pen2 - phase) / period * (period * size / 24);
                const long long ax = up ? x : x + shift, ay = up ? y - shift : y;
                if (clip.Inside(ax + stamp->left, ay + stamp->top) && clip.Inside(ax + stamp->right, ay + stamp->bottom)) {
                    uint8_t *const anchor = origin + static_cast<std::ptrdiff_t>(ay) * kScreenWidth + ax;
                    const int32_t *pixel = m_stampPixels.data() + stamp->first;
                    for (int i = 0; i < stamp->count; ++i)
                        anchor[pixel[i]] = c;
                    pen2 += 2 * (g.right - g.left);
                    continue;
                }
            }
        }
        bool down = false;
        long long lx = 0, ly = 0;
        for (int i = 0; i < g.count; ++i) {
            if (g.points[i][0] == kPenUp) {
                down = false;
                continue;
            }
            long long sx, sy;
            toScreen(pen2 + 2 * (g.points[i][0] - g.left), 2 * g.points[i][1] + across2, sx, sy);
            if (down && clip.Inside(lx, ly) && clip.Inside(sx, sy))
                PlotLine(static_cast<int>(lx), static_cast<int>(ly), static_cast<int>(sx), static_cast<int>(sy), m_nColor);
            else if (down)
                RawLine(lx, ly, sx, sy, m_nColor);
            lx = sx;
            ly = sy;
            down = true;
        }
        pen2 += 2 * (g.right - g.left);
    }
}

} // namespace plat
