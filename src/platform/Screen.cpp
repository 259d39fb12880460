/*
 * Draws lines, ellipses, bars and pixels into in-memory pages holding one colour index per byte.
 * Coordinates are relative to the viewport, and the drawing methods end in PlotClipped, which adds
 * the viewport's origin, applies the clipping and writes to the active page. Colours, the current
 * point and the text settings persist between calls. ToARGB turns a page into pixels through the
 * palette and changes nothing.
 */
#include "platform/Screen.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace plat {

// Opaque colours as 0xAARRGGBB, indexed by the low four bits of a stored pixel.
const uint32_t kPalette[16] = {
    0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,
    0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF, 0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF,
};

namespace {
constexpr int kXAsp = 7292;
constexpr int kYAsp = 10000;
} // namespace

Screen::Screen() { std::memset(m_pages, 0, sizeof m_pages); }

Screen &GetScreen()
{
    static Screen screen;
    return screen;
}

// Only the lowest bit of a page number counts, so page 2 is page 0 again and the index stays
// within two pages.
void Screen::SetActivePage(int page) { m_nActive = page & 1; }
void Screen::SetVisualPage(int page) { m_nVisual = page & 1; }

// The caller's buffer must hold kScreenWidth * kScreenHeight entries; rows follow one another
// without padding.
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
    // Left and top must be settled first: they are the lower bounds here, so a right edge given
    // left of the left one still leaves a viewport one pixel wide, and clamp gets bounds in order.
    m_vpRight = std::clamp(right, m_vpLeft, kScreenWidth - 1);
    m_vpBottom = std::clamp(bottom, m_vpTop, kScreenHeight - 1);
    m_bClip = clip;
    m_nCurX = m_nCurY = 0;
}

void Screen::ClearViewport()
{
    uint8_t *p = m_pages[m_nActive];
    // Both edges are inclusive, hence the + 1 in the width. Rows are cleared one at a time because
    // the pixels beside the viewport must stay.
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

// With clipping off the viewport still shifts the point, but only the screen's edges limit it. One
// of the two tests must pass before the write, as it keeps the index inside the page.
void Screen::PlotClipped(int x, int y, int color)
{
    int ax = x + m_vpLeft, ay = y + m_vpTop;
    if (m_bClip) {
        if (ax < m_vpLeft || ax > m_vpRight || ay < m_vpTop || ay > m_vpBottom)
            return;
    } else if (ax < 0 || ax >= kScreenWidth || ay < 0 || ay >= kScreenHeight) {
        return;
    }
    m_pages[m_nActive][ay * kScreenWidth + ax] = static_cast<uint8_t>(color & 15);
}

void Screen::RawLine(int x1, int y1, int x2, int y2, int color)
{
    // Cohen-Sutherland against the clip rectangle first, so that far-away ends cost nothing.
    long xmin = -m_vpLeft, ymin = -m_vpTop;
    // The limits are in viewport coordinates like the ends: with clipping off, the screen's left
    // edge lies at -m_vpLeft.
    long xmax = (m_bClip ? m_vpRight : kScreenWidth - 1) - m_vpLeft;
    long ymax = (m_bClip ? m_vpBottom : kScreenHeight - 1) - m_vpTop;
    if (m_bClip) {
        xmin = 0;
        ymin = 0;
    }
    double ax = x1, ay = y1, bx = x2, by = y2;
    // One bit for each side a point lies beyond: 1 left, 2 right, 4 above, 8 below; 0 is inside.
    auto code = [&](double x, double y) {
        int c = 0;
        if (x < xmin) c |= 1;
        else if (x > xmax) c |= 2;
        if (y < ymin) c |= 4;
        else if (y > ymax) c |= 8;
        return c;
    };
    int ca = code(ax, ay), cb = code(bx, by);
    while (ca | cb) {
        // Both ends beyond the same side: no part of the line can show. Past this test the ends
        // differ on the side being cut, so the divisions below never divide by zero.
        if (ca & cb)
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
    // The cast drops the fraction towards zero, so half is added away from zero first: 2.6 becomes
    // 3 and -2.6 becomes -3. Negative values occur when clipping is off.
    int px = static_cast<int>(ax + (ax < 0 ? -0.5 : 0.5)), py = static_cast<int>(ay + (ay < 0 ? -0.5 : 0.5));
    int qx = static_cast<int>(bx + (bx < 0 ? -0.5 : 0.5)), qy = static_cast<int>(by + (by < 0 ? -0.5 : 0.5));
    int dx = std::abs(qx - px), sx = px < qx ? 1 : -1;
    int dy = -std::abs(qy - py), sy = py < qy ? 1 : -1;
    // Bresenham with dy held negative, so one error term serves all directions. From (0,0) to
    // (4,2), dx is 4, dy is -2 and err starts at 2; the points are (0,0), (1,1), (2,1), (3,2),
    // (4,2). Equal ends plot one point.
    int err = dx + dy;
    for (;;) {
        PlotClipped(px, py, color);
        if (px == qx && py == qy)
            break;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; px += sx; }
        if (e2 <= dx) { err += dx; py += sy; }
    }
}

void Screen::Line(int x1, int y1, int x2, int y2) { RawLine(x1, y1, x2, y2, m_nColor); }

void Screen::MoveTo(int x, int y)
{
    m_nCurX = x;
    m_nCurY = y;
}

void Screen::LineRel(int dx, int dy)
{
    // The current point moves to the requested end even where the line was clipped, so a chain of
    // relative lines keeps its shape. Line leaves the point alone.
    RawLine(m_nCurX, m_nCurY, m_nCurX + dx, m_nCurY + dy, m_nColor);
    m_nCurX += dx;
    m_nCurY += dy;
}

void Screen::Circle(int x, int y, int radius)
{
    // An ellipse whose vertical radius is corrected by the aspect ratio, so it looks round.
    if (radius < 0)
        return;
    long rx = radius;
    // Integer division: radius 100 gives 72 rows, and radius 1 gives 0, which is drawn as a single
    // point.
    long ry = static_cast<long>(radius) * kXAsp / kYAsp;
    if (rx == 0 || ry == 0) {
        PlotClipped(x, y, m_nColor);
        return;
    }
    // Midpoint ellipse.
    long rx2 = rx * rx, ry2 = ry * ry;
    long px = 0, py = ry;
    auto plot4 = [&](long a, long b) {
        PlotClipped(x + a, y + b, m_nColor);
        PlotClipped(x - a, y + b, m_nColor);
        PlotClipped(x + a, y - b, m_nColor);
        PlotClipped(x - a, y - b, m_nColor);
    };
    // The ellipse equation at the midpoint (1, ry - 0.5); negative means inside, so the row is
    // kept. For radius 10, rx is 10, ry is 7 and d1 starts at -626: the second point is (1,7).
    double d1 = ry2 - rx2 * ry + 0.25 * rx2;
    // The flat part, where x advances at every step and y only sometimes.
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
    // The steep part steps y each time, so the test is restarted at the midpoint (px + 0.5, py -
    // 1). A positive value is outside the ellipse, and x then stays.
    double d2 = ry2 * (px + 0.5) * (px + 0.5) + rx2 * (py - 1.0) * (py - 1.0) - static_cast<double>(rx2) * ry2;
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
    // Corners may come in any order; both are part of the bar.
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            PlotClipped(x, y, m_nFillColor);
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

} // namespace plat
