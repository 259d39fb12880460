#include "screen/PageScaler.h"
#include "screen/Screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using plat::kScreenHeight;
using plat::kScreenWidth;
using plat::PageScaler;

constexpr uint32_t kLine = 0xFFFF55;       // colour 14
constexpr uint32_t kBackground = 0x0000AA; // colour 1
constexpr uint32_t kBorder = 0x123456;     // the "black" of the bars, told apart from colour 0

struct Window {
    int width, height;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Scales a page of colour-1 background with colour-14 lines into a window of the given size.
Window Scale(const plat::Screen &screen, int width, int height, PageScaler *pScaler = nullptr)
{
    PageScaler local;
    PageScaler &scaler = pScaler ? *pScaler : local;
    uint32_t colours[16];
    for (int i = 0; i < 16; ++i)
        colours[i] = plat::kPalette[i] & 0xFFFFFF;
    scaler.SetPalette(colours, kBorder);
    scaler.SetSize(width, height);
    Window w{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, 0xDEADBEEF)};
    scaler.Scale(screen.Page(0), w.pixels.data(), width, true);
    return w;
}

// Lines every third page column (vertical) or row (horizontal), starting at offset.
std::unique_ptr<plat::Screen> LinePage(bool vertical, int offset)
{
    auto screen = std::make_unique<plat::Screen>();
    screen->SetFillColor(1);
    screen->Bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    screen->SetColor(14);
    if (vertical) {
        for (int x = offset; x < kScreenWidth; x += 3)
            screen->Line(x, 0, x, kScreenHeight - 1);
    } else {
        for (int y = offset; y < kScreenHeight; y += 3)
            screen->Line(0, y, kScreenWidth - 1, y);
    }
    return screen;
}

bool Between(uint32_t c, uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t x = (c >> shift) & 0xFF, lo = std::min((a >> shift) & 0xFF, (b >> shift) & 0xFF),
                       hi = std::max((a >> shift) & 0xFF, (b >> shift) & 0xFF);
        if (x < lo || x > hi)
            return false;
    }
    return true;
}

TEST(PageScalerTest, FillsTheLargest43AreaCentredAndTheBarsBlack)
{
    const struct {
        int w, h, ax, ay, aw, ah;
    } cases[] = {
        {960, 720, 0, 0, 960, 720},      {1920, 1080, 240, 0, 1440, 1080}, {800, 800, 0, 100, 800, 600},
        {320, 240, 0, 0, 320, 240},      {3840, 2160, 480, 0, 2880, 2160}, {1001, 333, 278, 0, 444, 333},
    };
    const std::unique_ptr<plat::Screen> page = LinePage(true, 0);
    for (const auto &c : cases) {
        PageScaler scaler;
        const Window w = Scale(*page, c.w, c.h, &scaler);
        EXPECT_EQ(scaler.AreaX(), c.ax) << c.w << "x" << c.h;
        EXPECT_EQ(scaler.AreaY(), c.ay) << c.w << "x" << c.h;
        EXPECT_EQ(scaler.AreaWidth(), c.aw) << c.w << "x" << c.h;
        EXPECT_EQ(scaler.AreaHeight(), c.ah) << c.w << "x" << c.h;
        long bad = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const bool inside = x >= c.ax && x < c.ax + c.aw && y >= c.ay && y < c.ay + c.ah;
                const uint32_t p = w.At(x, y);
                bad += inside ? (p == kBorder || p == 0xDEADBEEF) : p != kBorder;
            }
        EXPECT_EQ(bad, 0) << c.w << "x" << c.h;
    }
}

// Along one axis: every taps' page pixel gets exactly k whole window pixels (k + 1 for the last
// one when it has an extra pixel) and at most one blended one, in page order, filling the length.
TEST(PageScalerTest, AxisTapsGiveEveryPagePixelItsWholeMultiple)
{
    for (int source : {kScreenWidth, kScreenHeight}) {
        for (int length = 1; length <= 4000; length += (length < 100 ? 1 : 37)) {
            const std::vector<PageScaler::Tap> taps = PageScaler::AxisTaps(source, length);
            ASSERT_EQ(static_cast<int>(taps.size()), length) << source << " to " << length;
            const int k = length / source;
            std::vector<int> whole(source, 0), blended(source, 0);
            for (size_t i = 0; i < taps.size(); ++i) {
                if (i > 0) {
                    ASSERT_GE(taps[i].source, taps[i - 1].source) << source << " to " << length;
                }
                (taps[i].weight == PageScaler::kWeights ? whole : blended)[taps[i].source]++;
            }
            for (int j = 0; j < source; ++j) {
                const int expected = (j == source - 1) ? k + (length - k * source > 0 && whole[j] > k) : k;
                EXPECT_EQ(whole[j], expected) << source << " to " << length << " pixel " << j;
                EXPECT_LE(blended[j], 1) << source << " to " << length << " pixel " << j;
            }
        }
    }
}

// The window's pixels at sizes from 320 to 3840 wide, letter-boxed both ways, of a page of lines
// in every colour: their hash is that of the window as scaled one tap at a time (pinned), however
// the scaling goes about it.
TEST(PageScalerTest, WindowPixelsAtEverySizeArePinned)
{
    auto page = std::make_unique<plat::Screen>();
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> x(0, kScreenWidth - 1), y(0, kScreenHeight - 1), colour(0, 15);
    for (int i = 0; i < 300; ++i) {
        page->SetColor(colour(rng));
        page->Line(x(rng), y(rng), x(rng), y(rng));
    }
    uint32_t colours[16];
    std::copy(plat::kPalette, plat::kPalette + 16, colours);
    uint64_t h = 1469598103934665603ull;
    for (int w : {320, 400, 640, 700, 800, 960, 1000, 1280, 1366, 1440, 1600, 1920, 2560, 2880, 3840})
        for (int aspect : {0, 1}) {
            const int width = w, height = aspect ? w * 9 / 16 : w * 3 / 4 + 7;
            PageScaler scaler;
            scaler.SetPalette(colours, 0xFF101010u);
            scaler.SetSize(width, height);
            std::vector<uint32_t> window(static_cast<size_t>(width) * height);
            scaler.Scale(page->Page(0), window.data(), width, true);
            for (uint32_t p : window) {
                h ^= p;
                h *= 1099511628211ull;
            }
        }
    EXPECT_EQ(h, 0xe108604e3bf40eaeull);
}

// A 1-pixel line is k window pixels of its own colour (k + 1 at the last page column or row), with
// at most one blended pixel on each side, and everything else shows the background exactly.
TEST(PageScalerTest, OnePixelLinesAreTheirWholeMultipleThickAndColoursExactBesideTheFringes)
{
    for (bool vertical : {true, false}) {
        for (int offset = 0; offset < 3; ++offset) {
            const std::unique_ptr<plat::Screen> page = LinePage(vertical, offset);
            for (int size : {640, 800, 960, 1000, 1280, 1440, 1920, 2880}) {
                const int width = size, height = size * 3 / 4;
                const Window w = Scale(*page, width, height);
                const int length = vertical ? width : height;
                const int source = vertical ? kScreenWidth : kScreenHeight;
                const int k = length / source;
                const int across = (vertical ? height : width) / 2; // the scanline through the middle
                std::vector<uint32_t> line;
                for (int i = 0; i < length; ++i)
                    line.push_back(vertical ? w.At(i, across) : w.At(across, i));
                const std::string where = (vertical ? "columns, " : "rows, ") + std::to_string(size) + " offset " +
                                          std::to_string(offset);
                // Runs of the line colour, and what lies between them.
                int runs = 0;
                for (int i = 0; i < length;) {
                    if (line[i] != kLine) {
                        ++i;
                        continue;
                    }
                    int end = i;
                    while (end < length && line[end] == kLine)
                        ++end;
                    const bool last = end == length;
                    EXPECT_TRUE(end - i == k || (last && end - i == k + 1)) << where << " run at " << i;
                    ++runs;
                    i = end;
                }
                const int lines = (source - offset + 2) / 3;
                EXPECT_EQ(runs, lines) << where;
                for (int i = 0; i < length; ++i) {
                    if (line[i] == kLine || line[i] == kBackground)
                        continue;
                    // A blended pixel: next to a run of the line colour, and between the two colours.
                    EXPECT_TRUE(Between(line[i], kLine, kBackground)) << where << " at " << i;
                    const bool fringe = (i > 0 && line[i - 1] == kLine) || (i + 1 < length && line[i + 1] == kLine);
                    EXPECT_TRUE(fringe) << where << " at " << i;
                }
            }
        }
    }
}

// Each channel of a and b mixed with weight w of kWeights for a, rounded to the nearest.
uint32_t Mix(uint32_t a, uint32_t b, int w)
{
    constexpr int n = PageScaler::kWeights;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        out |= ((ca * w + cb * (n - w) + n / 2) / n) << shift;
    }
    return out;
}

// Every window pixel shows its page pixel, mixed along the row with the next column at its
// column's weight and then down with the next row at its row's weight, as the axes' taps give
// them; on a page whose neighbours always differ, so that a weight given to the wrong side shows.
TEST(PageScalerTest, EveryBlendedPixelMixesItsTwoPagePixelsAtItsWeight)
{
    plat::Screen screen;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            screen.PutPixel(x, y, (x + 3 * y) % 16);
    auto colour = [&](int x, int y) { return plat::kPalette[screen.Pixel(0, x, y)] & 0xFFFFFF; };
    for (int width : {400, 800, 1000, 1280}) {
        const int height = width * 3 / 4;
        const Window w = Scale(screen, width, height);
        const std::vector<PageScaler::Tap> columns = PageScaler::AxisTaps(kScreenWidth, width);
        const std::vector<PageScaler::Tap> rows = PageScaler::AxisTaps(kScreenHeight, height);
        // Of the two page pixels a blended one mixes, the one its centre lies on weighs more.
        int uneven = 0;
        for (const auto &[taps, source] : {std::pair{&columns, kScreenWidth}, std::pair{&rows, kScreenHeight}}) {
            for (size_t i = 0; i < taps->size(); ++i) {
                const PageScaler::Tap &t = (*taps)[i];
                if (t.weight == PageScaler::kWeights)
                    continue;
                const double centre = (i + 0.5) * source / static_cast<double>(taps->size());
                if (centre < t.source + 1)
                    EXPECT_GE(t.weight, PageScaler::kWeights / 2) << width << " tap " << i;
                else
                    EXPECT_LE(t.weight, PageScaler::kWeights / 2) << width << " tap " << i;
                uneven += t.weight != PageScaler::kWeights / 2;
            }
        }
        EXPECT_GT(uneven, 0) << width; // a weight given to the wrong side shows
        // Page row y seen through window column c.
        auto along = [&](const PageScaler::Tap &c, int y) {
            const int next = std::min(c.source + 1, kScreenWidth - 1);
            return Mix(colour(c.source, y), colour(next, y), c.weight);
        };
        long blended = 0, wrong = 0;
        for (int Y = 0; Y < height; ++Y)
            for (int X = 0; X < width; ++X) {
                const PageScaler::Tap &c = columns[X], &r = rows[Y];
                const int next = std::min(r.source + 1, kScreenHeight - 1);
                const uint32_t expected = Mix(along(c, r.source), along(c, next), r.weight);
                blended += c.weight != PageScaler::kWeights || r.weight != PageScaler::kWeights;
                if (w.At(X, Y) != expected && wrong++ < 5)
                    ADD_FAILURE() << width << "x" << height << " at " << X << "," << Y << ": " << std::hex
                                  << w.At(X, Y) << ", not " << expected;
            }
        EXPECT_EQ(wrong, 0) << width << "x" << height;
        EXPECT_GT(blended, width) << width << "x" << height;
    }
}

// Below 1x every window pixel is a blend, and no line disappears.
TEST(PageScalerTest, BelowOneToOneEveryLineStillShows)
{
    const std::unique_ptr<plat::Screen> page = LinePage(true, 0);
    const Window w = Scale(*page, 400, 300);
    for (int x = 0; x < kScreenWidth; x += 3) {
        const int at = x * 400 / kScreenWidth;
        bool seen = false;
        for (int i = std::max(0, at - 1); i <= std::min(399, at + 1); ++i)
            seen = seen || w.At(i, 150) != kBackground;
        EXPECT_TRUE(seen) << "line at page column " << x;
    }
}

// Given the page the window shows already, writing only the rows that changed gives the same
// window as writing it all, blended rows next to a changed row included, and the page shown is
// then the new one.
TEST(PageScalerTest, OnlyChangedRowsAreWrittenAndTheWindowIsTheSame)
{
    const std::unique_ptr<plat::Screen> before = LinePage(false, 0);
    auto after = std::make_unique<plat::Screen>(*before);
    after->SetColor(12);
    after->Line(0, 100, 639, 100); // a row changed
    after->Line(0, 349, 639, 349); // the last row
    after->PutPixel(320, 200, 2);  // a pixel
    for (const auto &size : {std::pair{960, 720}, std::pair{1920, 1080}, std::pair{700, 500}}) {
        PageScaler scaler;
        Window shown = Scale(*before, size.first, size.second, &scaler);
        std::vector<uint8_t> page(before->Page(0), before->Page(0) + kScreenWidth * kScreenHeight);
        scaler.Scale(after->Page(0), shown.pixels.data(), size.first, false, page.data());
        const Window fresh = Scale(*after, size.first, size.second);
        EXPECT_TRUE(shown.pixels == fresh.pixels) << size.first << "x" << size.second;
        EXPECT_TRUE(std::equal(page.begin(), page.end(), after->Page(0))) << "the page shown is the new one";
    }
}

// What a present hands the display (the window's rectangles that may have changed) holds every
// window pixel that changed and only the window rows of changed page rows; a page unchanged hands
// nothing, a pixel changed a few window pixels.
TEST(PageScalerTest, TheDisplayIsHandedExactlyTheChangedRows)
{
    const std::unique_ptr<plat::Screen> before = LinePage(false, 1);
    struct Change {
        const char *what;
        std::function<void(plat::Screen &)> apply;
    };
    const Change changes[] = {
        {"nothing", [](plat::Screen &) {}},
        {"one pixel", [](plat::Screen &s) { s.PutPixel(320, 200, 2); }},
        {"the corners", [](plat::Screen &s) { s.PutPixel(0, 0, 2); s.PutPixel(639, 349, 2); }},
        {"a row", [](plat::Screen &s) { s.SetColor(12); s.Line(0, 100, 639, 100); }},
        {"a column and a diagonal", [](plat::Screen &s) { s.SetColor(9); s.Line(17, 0, 17, 349); s.Line(400, 20, 500, 120); }},
    };
    for (const Change &change : changes)
        for (const auto &size : {std::pair{960, 720}, std::pair{1440, 1080}, std::pair{3840, 2160}, std::pair{1000, 700},
                                 std::pair{500, 400}}) {
            const std::string where = std::string(change.what) + ", " + std::to_string(size.first) + "x" +
                                      std::to_string(size.second);
            auto after = std::make_unique<plat::Screen>(*before);
            change.apply(*after);
            PageScaler scaler;
            const Window shown = Scale(*before, size.first, size.second, &scaler);
            Window window = shown;
            std::vector<PageScaler::Rect> handed;
            std::vector<uint8_t> page(before->Page(0), before->Page(0) + kScreenWidth * kScreenHeight);
            scaler.Scale(after->Page(0), window.pixels.data(), size.first, false, page.data(), &handed);
            // The rows handed are the window rows whose taps read a changed page row.
            const std::vector<PageScaler::Tap> rows = PageScaler::AxisTaps(kScreenHeight, scaler.AreaHeight());
            std::vector<bool> changedRow(kScreenHeight), want(size.second), got(size.second);
            for (int j = 0; j < kScreenHeight; ++j)
                changedRow[j] = !std::equal(after->Page(0) + j * kScreenWidth, after->Page(0) + (j + 1) * kScreenWidth,
                                            before->Page(0) + j * kScreenWidth);
            for (size_t i = 0; i < rows.size(); ++i) {
                const int s = rows[i].source, n = std::min(s + 1, kScreenHeight - 1);
                want[scaler.AreaY() + i] = changedRow[s] || (rows[i].weight < PageScaler::kWeights && changedRow[n]);
            }
            long area = 0;
            for (const PageScaler::Rect &r : handed) {
                area += static_cast<long>(r.w) * r.h;
                for (int y = r.y; y < r.y + r.h; ++y) {
                    EXPECT_FALSE(got[y]) << where << ": row " << y << " handed twice";
                    got[y] = true;
                }
            }
            EXPECT_TRUE(got == want) << where;
            // Every window pixel that changed lies in a rectangle handed.
            long missed = 0;
            for (int y = 0; y < size.second; ++y)
                for (int x = 0; x < size.first; ++x) {
                    if (window.At(x, y) == shown.At(x, y))
                        continue;
                    bool inside = false;
                    for (const PageScaler::Rect &r : handed)
                        inside = inside || (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h);
                    missed += !inside;
                }
            EXPECT_EQ(missed, 0) << where;
            if (std::string(change.what) == "one pixel") {
                const int kx = scaler.AreaWidth() / kScreenWidth + 1, ky = scaler.AreaHeight() / kScreenHeight + 1;
                EXPECT_LE(area, static_cast<long>(kx + 2) * (ky + 2)) << where;
            }
        }
}

} // namespace
