#include "screen/Screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using plat::kScreenHeight;
using plat::kScreenWidth;

struct Box {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    long count = 0;
    bool Empty() const { return count == 0; }
};

class ScreenTest : public ::testing::Test {
protected:
    // Ink on a page: every pixel that is not colour 0, optionally only of one colour.
    Box Ink(int page = 0, int color = -1) const
    {
        Box b;
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x) {
                int c = screen->Pixel(page, x, y);
                if (c == 0 || (color >= 0 && c != color))
                    continue;
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
                ++b.count;
            }
        return b;
    }
    // FNV-1a of page 0, continuing from h.
    uint64_t PageHash(uint64_t h) const
    {
        const uint8_t *p = screen->Page(0);
        for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
        return h;
    }
    bool InsideViewport(const Box &b) const
    {
        return b.Empty() || (b.left >= kLeft && b.right <= kRight && b.top >= kTop && b.bottom <= kBottom);
    }
    void UseViewport() { screen->SetViewport(kLeft, kTop, kRight, kBottom, true); }

    static constexpr int kLeft = 100, kTop = 50, kRight = 299, kBottom = 149;
    std::unique_ptr<plat::Screen> screen = std::make_unique<plat::Screen>();
};

TEST_F(ScreenTest, LinesAreViewportRelativeAndClippedAtItsEdges)
{
    struct Case {
        const char *what;
        int x1, y1, x2, y2;
        long pixels; // expected count; -1: some, not counted
    };
    const Case cases[] = {
        {"inside, relative to the viewport's corner", 0, 0, 10, 0, 11},
        {"horizontal, far beyond both sides", -1000000, 20, 1000000, 20, kRight - kLeft + 1},
        {"vertical, far beyond both sides", 30, INT_MIN, 30, INT_MAX, kBottom - kTop + 1},
        {"diagonal between extreme corners", INT_MIN, INT_MIN, INT_MAX, INT_MAX, -1},
        {"steep, from far away into the middle", 5, -2000000000, 50, 50, -1},
        {"wholly to the left", -500, -10, -1, 300, 0},
        {"wholly below", -10, 100, 400, 100, 0},
        {"past a corner without touching", -100, 50, 50, -100, 0},
        {"one row below the bottom edge", 0, kBottom - kTop + 1, 199, kBottom - kTop + 1, 0},
        {"along the right edge", kRight - kLeft, -50, kRight - kLeft, 500, kBottom - kTop + 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        screen = std::make_unique<plat::Screen>();
        UseViewport();
        screen->SetColor(14);
        screen->Line(c.x1, c.y1, c.x2, c.y2);
        Box ink = Ink();
        EXPECT_TRUE(InsideViewport(ink));
        if (c.pixels >= 0)
            EXPECT_EQ(ink.count, c.pixels);
        else
            EXPECT_GT(ink.count, 0);
    }
}

TEST_F(ScreenTest, LinesOfEverySlopeAndDirectionFollowBresenhamsRule)
{
    // The reference: Bresenham's rule as one loop, a pixel at a time, from the first end.
    auto reference = [](int x1, int y1, int x2, int y2) {
        std::vector<std::pair<int, int>> pixels;
        int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1, dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
        for (int err = dx + dy;;) {
            pixels.push_back({x1, y1});
            if (x1 == x2 && y1 == y2)
                return pixels;
            int e2 = 2 * err;
            if (e2 >= dy) { err += dy; x1 += sx; }
            if (e2 <= dx) { err += dx; y1 += sy; }
        }
    };
    UseViewport();
    const int cx = 60, cy = 40; // viewport-relative; every end below stays inside the viewport
    for (int dx = -25; dx <= 25; ++dx)
        for (int dy = -25; dy <= 25; ++dy) {
            screen->SetActivePage(0);
            screen->ClearDevice();
            screen->SetColor(11);
            screen->Line(cx, cy, cx + dx, cy + dy);
            std::vector<std::pair<int, int>> want = reference(cx, cy, cx + dx, cy + dy);
            long missing = 0;
            for (auto [x, y] : want)
                missing += screen->Pixel(0, kLeft + x, kTop + y) != 11;
            ASSERT_EQ(missing, 0) << "to (" << dx << ", " << dy << ")";
            ASSERT_EQ(Ink().count, static_cast<long>(want.size())) << "to (" << dx << ", " << dy << ")";
        }
}

TEST_F(ScreenTest, ClippedLineKeepsItsVisiblePixels)
{
    UseViewport();
    screen->SetColor(9);
    screen->Line(-100, -100, 300, 300); // the 45-degree diagonal through the viewport's corner
    Box ink = Ink();
    EXPECT_EQ(ink.count, kBottom - kTop + 1);
    for (int i = 0; i <= kBottom - kTop; ++i)
        EXPECT_EQ(screen->Pixel(0, kLeft + i, kTop + i), 9) << i;
}

TEST_F(ScreenTest, WithoutClippingDrawingLeavesTheViewportButNotTheScreen)
{
    screen->SetViewport(kLeft, kTop, kRight, kBottom, false);
    screen->SetColor(3);
    screen->Line(-200, 0, 1000, 0);
    Box ink = Ink();
    EXPECT_EQ(ink.left, 0);
    EXPECT_EQ(ink.right, kScreenWidth - 1);
    EXPECT_EQ(ink.top, kTop);
    EXPECT_EQ(ink.count, kScreenWidth);
}

TEST_F(ScreenTest, LineRelMovesThePositionAndFarMovesAreHarmless)
{
    UseViewport();
    screen->SetColor(15);
    screen->MoveTo(10, 10);
    screen->LineRel(5, 0);
    EXPECT_EQ(screen->GetX(), 15);
    EXPECT_EQ(screen->GetY(), 10);
    EXPECT_EQ(screen->Pixel(0, kLeft + 15, kTop + 10), 15);
    screen->LineRel(2000000000, 0);
    screen->LineRel(2000000000, 5); // would overflow an int
    EXPECT_EQ(screen->GetX(), INT_MAX);
    EXPECT_TRUE(InsideViewport(Ink()));
    EXPECT_EQ(Ink().count, kRight - kLeft - 10 + 1);
}

TEST_F(ScreenTest, PixelsAreClippedAndDrawOnTheActivePageOnly)
{
    UseViewport();
    screen->SetActivePage(1);
    screen->PutPixel(0, 0, 12);
    screen->PutPixel(-1, 0, 12);
    screen->PutPixel(kRight - kLeft + 1, 0, 12);
    screen->PutPixel(INT_MAX, INT_MIN, 12);
    EXPECT_TRUE(Ink(0).Empty());
    Box ink = Ink(1);
    EXPECT_EQ(ink.count, 1);
    EXPECT_EQ(screen->Pixel(1, kLeft, kTop), 12);
    EXPECT_EQ(screen->VisualPage(), 0); // showing and drawing are chosen independently
}

TEST_F(ScreenTest, ClearViewportClearsOnlyTheViewportAndClearDeviceTheActivePage)
{
    screen->SetFillColor(7);
    screen->Bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    screen->SetActivePage(1);
    screen->Bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    screen->SetActivePage(0);

    UseViewport();
    screen->MoveTo(33, 44);
    screen->ClearViewport();
    EXPECT_EQ(screen->GetX(), 0);
    EXPECT_EQ(screen->GetY(), 0);
    EXPECT_EQ(Ink(0).count, long(kScreenWidth) * kScreenHeight - long(kRight - kLeft + 1) * (kBottom - kTop + 1));
    EXPECT_EQ(screen->Pixel(0, kLeft, kTop), 0);
    EXPECT_EQ(screen->Pixel(0, kRight, kBottom), 0);
    EXPECT_EQ(screen->Pixel(0, kLeft - 1, kTop), 7);
    EXPECT_EQ(screen->Pixel(0, kRight + 1, kBottom), 7);
    EXPECT_EQ(screen->Pixel(0, kRight, kBottom + 1), 7);

    screen->MoveTo(5, 5);
    screen->ClearDevice();
    EXPECT_TRUE(Ink(0).Empty());
    EXPECT_EQ(Ink(1).count, long(kScreenWidth) * kScreenHeight);
    EXPECT_EQ(screen->GetX(), 0);
}

TEST_F(ScreenTest, BarFillsTheInclusiveRectangleClippedToTheViewport)
{
    UseViewport();
    screen->SetColor(15);
    screen->SetFillColor(4);
    screen->Bar(20, 10, 10, 5); // corners in either order
    Box ink = Ink();
    EXPECT_EQ(ink.left, kLeft + 10);
    EXPECT_EQ(ink.right, kLeft + 20);
    EXPECT_EQ(ink.top, kTop + 5);
    EXPECT_EQ(ink.bottom, kTop + 10);
    EXPECT_EQ(ink.count, 11 * 6);
    EXPECT_EQ(Ink(0, 4).count, ink.count);

    screen->Bar(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    ink = Ink();
    EXPECT_EQ(ink.count, long(kRight - kLeft + 1) * (kBottom - kTop + 1));
    EXPECT_TRUE(InsideViewport(ink));
}

// The clip rectangle includes its right and bottom edges: every drawing operation reaches the last
// column and the last row inside it, and nothing beyond (the viewport lies away from the screen's
// own edges, which would clip there anyway).
TEST_F(ScreenTest, TheLastColumnAndRowInsideTheClipAreDrawn)
{
    const int w = kRight - kLeft, h = kBottom - kTop; // the viewport's last column and row
    struct Case {
        const char *what;
        std::function<void(plat::Screen &)> draw;
    } cases[] = {
        {"a pixel in the corner", [&](plat::Screen &s) { s.PutPixel(w, h, 6); }},
        {"a line along the last column", [&](plat::Screen &s) { s.Line(w, -50, w, h + 50); }},
        {"a line along the last row", [&](plat::Screen &s) { s.Line(-50, h, w + 50, h); }},
        {"a diagonal through the corner", [&](plat::Screen &s) { s.Line(w - 1000, h - 1000, w + 1000, h + 1000); }},
        {"a relative line along the last row", [&](plat::Screen &s) { s.MoveTo(0, h); s.LineRel(w + 10, 0); }},
        {"a bar over the corner", [&](plat::Screen &s) { s.Bar(w - 5, h - 5, w + 5, h + 5); }},
        {"a circle round the corner", [&](plat::Screen &s) { s.Circle(w, h, 20); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        screen = std::make_unique<plat::Screen>();
        UseViewport();
        screen->SetColor(6);
        screen->SetFillColor(6);
        c.draw(*screen);
        EXPECT_TRUE(InsideViewport(Ink()));
        int lastColumn = 0, lastRow = 0;
        for (int y = kTop; y <= kBottom; ++y)
            lastColumn += screen->Pixel(0, kRight, y) == 6;
        for (int x = kLeft; x <= kRight; ++x)
            lastRow += screen->Pixel(0, x, kBottom) == 6;
        EXPECT_GT(lastColumn, 0);
        EXPECT_GT(lastRow, 0);
    }
}

TEST_F(ScreenTest, CircleIsRoundWithTheAspectCorrection)
{
    int xasp, yasp;
    screen->GetAspectRatio(&xasp, &yasp);
    const double aspect = double(xasp) / yasp;
    EXPECT_NEAR(aspect, 0.7292, 1e-4);

    const int cx = 320, cy = 175, r = 100;
    screen->SetColor(10);
    screen->Circle(cx, cy, r);
    Box ink = Ink();
    EXPECT_EQ(ink.left, cx - r);
    EXPECT_EQ(ink.right, cx + r);
    EXPECT_EQ(ink.top, cy - std::lround(r * aspect));
    EXPECT_EQ(ink.bottom, cy + std::lround(r * aspect));
    // Seen on the 4:3 display a pixel is aspect times as wide as it is high: every pixel of the
    // ring lies at the same distance from the centre there.
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            if (screen->Pixel(0, x, y)) {
                double d = std::hypot((x - cx) * aspect, double(y - cy));
                ASSERT_NEAR(d, r * aspect, 1.0) << x << "," << y;
            }
}

TEST_F(ScreenTest, CirclesAreClippedAndHugeOnesHarmless)
{
    UseViewport();
    screen->SetColor(13);
    screen->Circle(0, 0, 60); // centred on the viewport's corner
    Box ink = Ink();
    EXPECT_TRUE(InsideViewport(ink));
    EXPECT_EQ(ink.left, kLeft);
    EXPECT_EQ(ink.top, kTop);
    EXPECT_EQ(ink.right, kLeft + 60);

    screen->ClearDevice();
    screen->Circle(100, 50, INT_MAX);   // around the whole viewport: nothing shows
    screen->Circle(INT_MIN, 0, 1000);   // far away
    screen->Circle(5, 5, -3);           // no circle
    EXPECT_TRUE(Ink().Empty());
    screen->Circle(-100000, 50, 100100); // a huge ring crossing the viewport
    ink = Ink();
    EXPECT_TRUE(InsideViewport(ink));
    EXPECT_GT(ink.count, 0);
}

TEST_F(ScreenTest, TextIsAnchoredByItsJustification)
{
    const int x = 320, y = 175;
    for (int h = 0; h <= 2; ++h)
        for (int v = 0; v <= 2; ++v) {
            SCOPED_TRACE(testing::Message() << "justify " << h << "," << v);
            screen = std::make_unique<plat::Screen>();
            screen->SetColor(15);
            screen->SetTextStyle(2, 0, 7);
            screen->SetTextJustify(h, v);
            screen->OutTextXY(x, y, "HIH");
            Box ink = Ink();
            ASSERT_FALSE(ink.Empty());
            const int width = screen->TextWidth("HIH");
            // The ink lies within the advance width, which starts, centres or ends at x.
            const int start = h == 0 ? x : h == 1 ? x - width / 2 : x - width;
            EXPECT_GE(ink.left, start - 1);
            EXPECT_LE(ink.right, start + width + 1);
            EXPECT_LE(ink.left - start, 3);         // the side bearing of an H
            EXPECT_LE(start + width - ink.right, 3);
            if (h == 1) {
                EXPECT_LE(std::abs((ink.left + ink.right) / 2 - x), 1);
            }
            // Capitals: top of them at y, their middle at y, or the baseline at y.
            EXPECT_EQ(ink.bottom - ink.top, screen->TextHeight("HIH"));
            if (v == 2) {
                EXPECT_EQ(ink.top, y);
            } else if (v == 0) {
                EXPECT_EQ(ink.bottom, y);
            } else {
                EXPECT_LE(std::abs((ink.top + ink.bottom) / 2 - y), 1);
            }
        }
}

TEST_F(ScreenTest, TextSizesFitTheProgramsLineSteps)
{
    // Lines of text top-justified at these steps must not touch: the highest capital to the
    // lowest descender stays within a step.
    struct Case {
        int size, step;
    };
    for (Case c : {Case{4, 10}, Case{5, 14}, Case{7, 24}}) {
        SCOPED_TRACE(testing::Message() << "size " << c.size);
        screen = std::make_unique<plat::Screen>();
        screen->SetColor(15);
        screen->SetTextStyle(2, 0, c.size);
        screen->OutTextXY(10, 100, "Jgjpqy");
        Box ink = Ink();
        EXPECT_LE(ink.bottom - ink.top + 1, c.step);
        EXPECT_GT(ink.bottom - ink.top + 1, c.step / 2); // and is not needlessly small
        EXPECT_NEAR(screen->TextHeight("H"), 1.75 * c.size, 0.5);
    }
}

TEST(TextPixelOffsetTest, WholeNumbersGiveTheFloatRounding)
{
    // Text points are placed by rounding a float product; the whole-number shortcut must agree
    // everywhere, ties of the rounding included, and beyond its range too.
    for (int size : {1, 2, 3, 4, 5, 6, 7, 9, 11, 12, 13, 17, 24, 37, 64, 65, 100, 0, -3}) {
        const float scale = static_cast<float>(std::max(size, 1)) / 12.0f;
        long wrong = 0;
        for (int h = -70000; h <= 70000; ++h)
            wrong += plat::TextPixelOffset(h, size) !=
                     static_cast<int>(std::floor(static_cast<float>(h) * 0.5f * scale + 0.5f));
        EXPECT_EQ(wrong, 0) << "size " << size;
    }
}

TEST_F(ScreenTest, TextPixelsAreThoseOfTheStrokesAtEverySizeAndJustification)
{
    // Every glyph at sizes 1-18, both directions, every justification, at many pen positions, and
    // across the edges of a small viewport: the pages' hash is that of the strokes drawn one by
    // one as text was drawn before glyphs were stamped (pinned).
    std::string all;
    for (int c = ' '; c <= '~'; ++c)
        all += static_cast<char>(c);
    all += "\xF8\t-";
    uint64_t h = 1469598103934665603ull;
    for (int size = 1; size <= 18; ++size)
        for (int dir = 0; dir <= 1; ++dir)
            for (int vert = 0; vert <= 2; ++vert)
                for (int horiz = 0; horiz <= 2; ++horiz) {
                    screen->SetViewport(0, 0, kScreenWidth - 1, kScreenHeight - 1, true);
                    screen->ClearDevice();
                    screen->SetTextStyle(2, dir, size);
                    screen->SetTextJustify(horiz, vert);
                    // The text in pieces of 7, each drawn twice, the second turned by a glyph.
                    for (size_t i = 0, n = 0; i < all.size(); i += 7, ++n) {
                        const std::string piece = all.substr(i, 7);
                        const int x = 20 + static_cast<int>(n % 4) * 150, y = 20 + static_cast<int>(n / 4) * 40;
                        screen->SetColor(1 + static_cast<int>(n % 15));
                        screen->OutTextXY(x, y, piece.c_str());
                        screen->OutTextXY(x + 3, y + 17, (piece.substr(1) + piece.substr(0, 1)).c_str());
                    }
                    screen->SetViewport(200, 100, 260, 140, true);
                    screen->SetColor(15);
                    for (int k = 0; k < 8; ++k)
                        screen->OutTextXY(-20 + 9 * k, -5 + 7 * k, "Wg@%8|j");
                    h = PageHash(h);
                }
    // Far from the anchor: a long line, on a screen of its own, drawn so that one stretch of it
    // after another shows; 7, 13 and 14 are sizes whose ties the float rounds its own way.
    std::string line;
    for (int i = 0; i < 2600; ++i)
        line += all[(i * 7) % all.size()];
    screen = std::make_unique<plat::Screen>();
    for (int size : {4, 5, 7, 13, 14})
        for (int x = 0; x < 34000; x += 600) {
            screen->ClearDevice();
            screen->SetTextStyle(2, 0, size);
            screen->SetTextJustify(0, 0);
            screen->SetColor(14);
            screen->OutTextXY(-x, 200, line.c_str());
            h = PageHash(h);
        }
    EXPECT_EQ(h, 0x507ae8acd0a9ff67ull);
}

TEST_F(ScreenTest, TextSpecialBytes)
{
    screen->SetColor(15);
    screen->SetTextStyle(2, 0, 7);
    screen->SetTextJustify(0, 0);
    // The degree sign: a small ring in the upper half of the capitals' height.
    EXPECT_GT(screen->TextWidth("\xF8"), 0);
    screen->OutTextXY(100, 100, "\xF8");
    Box ink = Ink();
    ASSERT_FALSE(ink.Empty());
    EXPECT_LT(ink.bottom, 100 - screen->TextHeight("H") / 2);
    EXPECT_GT(ink.right - ink.left, 1);
    // A tab advances; bytes the font lacks take no room and draw nothing.
    EXPECT_EQ(screen->TextWidth("\t"), screen->TextWidth("    "));
    EXPECT_EQ(screen->TextWidth("A\x80\x01" "B"), screen->TextWidth("AB"));
    screen->ClearDevice();
    screen->OutTextXY(100, 100, "\x80\x01\x7f\t ");
    EXPECT_TRUE(Ink().Empty());
    EXPECT_EQ(screen->TextWidth(""), 0);
}

TEST_F(ScreenTest, TextIsClippedAtTheViewport)
{
    UseViewport();
    screen->SetColor(15);
    screen->SetTextStyle(2, 0, 9);
    screen->SetTextJustify(1, 1);
    screen->OutTextXY(0, 0, "A long line of text that runs out of the viewport on both sides");
    Box ink = Ink();
    EXPECT_TRUE(InsideViewport(ink));
    EXPECT_LE(ink.left, kLeft + 10); // cut on the left, the top and the right
    EXPECT_EQ(ink.top, kTop);
    EXPECT_GE(ink.right, kRight - 10);
    screen->OutTextXY(INT_MIN, INT_MAX, "far away");
    EXPECT_EQ(Ink().count, ink.count);
}

TEST_F(ScreenTest, VerticalTextReadsUpwards)
{
    screen->SetColor(15);
    screen->SetTextStyle(2, 1, 5);
    screen->SetTextJustify(0, 2);
    screen->OutTextXY(300, 300, "HELLO");
    Box ink = Ink();
    ASSERT_FALSE(ink.Empty());
    EXPECT_GT(ink.bottom - ink.top, 3 * (ink.right - ink.left));
    EXPECT_LE(ink.bottom, 300);                      // starts at y and runs up
    EXPECT_GE(ink.top, 300 - screen->TextWidth("HELLO"));
    EXPECT_EQ(ink.left, 300);                        // the capitals' top faces left, at x
}

TEST_F(ScreenTest, PagesExpandThroughTheVgaPalette)
{
    const uint32_t vga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                              0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    screen->SetActivePage(1);
    for (int c = 0; c < 16; ++c)
        screen->PutPixel(c, 3, c);
    std::vector<uint32_t> argb(kScreenWidth * kScreenHeight, 0x12345678);
    screen->ToARGB(1, argb.data());
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(argb[3 * kScreenWidth + c], 0xFF000000u | vga[c]) << c;
    EXPECT_EQ(argb[0], 0xFF000000u);
    EXPECT_EQ(argb.back(), 0xFF000000u);
}

TEST_F(ScreenTest, ResetRestoresTheStartState)
{
    screen->SetActivePage(1);
    screen->SetVisualPage(1);
    screen->SetColor(3);
    screen->Bar(0, 0, 10, 10);
    UseViewport();
    screen->Reset();
    EXPECT_EQ(screen->ActivePage(), 0);
    EXPECT_EQ(screen->VisualPage(), 0);
    EXPECT_EQ(screen->GetColor(), 15);
    EXPECT_TRUE(Ink(0).Empty());
    EXPECT_TRUE(Ink(1).Empty());
    screen->PutPixel(0, 0, 5); // the viewport is the whole screen again
    EXPECT_EQ(screen->Pixel(0, 0, 0), 5);
}

} // namespace
