// How the real SDL window shows pages and takes keys, under a virtual X display of the test's own,
// on the present path of a machine without a GPU: the page scaled straight into the window's
// pixels (sharp, colours exact outside the blended fringes), and every F10 tap counted even when
// its press and release arrive in one event pump.
#include "screen/PageScaler.h"
#include "screen/Screen.h"
#include "support/EventLog.h"
#include "support/PngImage.h"
#include "support/ProgramProcess.h"
#include "support/ProgramRun.h"
#include "support/XWindow.h"
#include "support/XvfbServer.h"
#include "support/XvfbTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

using plat::kScreenHeight;
using plat::kScreenWidth;
using plat::PageScaler;

// A 1280 x 800 display: the window opens at 960 x 720.
class WindowPresentTest : public XvfbTest {
protected:
    WindowPresentTest() : XvfbTest(1280, 800) {}
    void SetUp() override
    {
        XvfbTest::SetUp();
        log = run.Path("events.log");
    }
    std::vector<std::string> Environment() const
    {
        std::vector<std::string> env = XvfbTest::Environment();
        env.push_back("VOLANTOR_EVENT_LOG=" + log);
        env.push_back("VOLANTOR_PRESENT=surface");
        return env;
    }
    int Run(const std::vector<std::string> &argv)
    {
        std::string out;
        const int status = RunWithDisplay(*x, argv, &out);
        EXPECT_EQ(status, 0) << argv[0] << ": " << out;
        return status;
    }
    bool Screenshot(unsigned long window, const std::string &name, PngImage &shot)
    {
        return Run({"import", "-window", std::to_string(window), run.Path(name)}) == 0 && shot.Load(run.Path(name));
    }

    std::string log;
};

uint32_t Rgb(int colour) { return plat::kPalette[colour] & 0xFFFFFF; }

bool Between(uint32_t c, uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t v = (c >> shift) & 0xFF, p = (a >> shift) & 0xFF, q = (b >> shift) & 0xFF;
        if (v < std::min(p, q) || v > std::max(p, q))
            return false;
    }
    return true;
}

// The aerofoil plot stays on the screen until a key: its page, written by --screenshot, against
// what the window shows at 960 x 720.
TEST_F(WindowPresentTest, At960x720EveryOnePixelLineIsOneOrTwoPixelsThickAndColoursAreExact)
{
    ProgramProcess program(run.Dir(),
                           {"--data", VOLANTOR_DATA_DIR, "--diagnose", "aerofoil:Wing.dat",
                            "--screenshot", "1:" + run.Path("page.png")},
                           Environment());
    ASSERT_TRUE(program.Started());
    const unsigned long window = xwin::FindWindow(x->Display(), "Volantor", 30);
    ASSERT_NE(window, 0u) << program.Err();
    ASSERT_TRUE(eventlog::WaitForPresents(log, 1, 0, 30)) << program.Err();
    PngImage page, shot;
    ASSERT_TRUE(page.Load(run.Path("page.png")));
    ASSERT_TRUE(Screenshot(window, "window.png", shot));
    ASSERT_EQ(shot.width, 960);
    ASSERT_EQ(shot.height, 720);

    const std::vector<PageScaler::Tap> columns = PageScaler::AxisTaps(kScreenWidth, 960);
    const std::vector<PageScaler::Tap> rows = PageScaler::AxisTaps(kScreenHeight, 720);
    auto whole = [](const PageScaler::Tap &t) { return t.weight == PageScaler::kWeights; };
    // Every window pixel shows its page pixel exactly, or, in a blended row or column, a colour
    // between those of the page pixels it blends.
    long wrong = 0, exact = 0;
    for (int y = 0; y < 720; ++y) {
        for (int xx = 0; xx < 960; ++xx) {
            const PageScaler::Tap c = columns[xx], r = rows[y];
            const uint32_t got = shot.At(xx, y);
            if (whole(c) && whole(r)) {
                wrong += got != page.At(c.source, r.source);
                ++exact;
                continue;
            }
            const int c2 = std::min(c.source + 1, kScreenWidth - 1), r2 = std::min(r.source + 1, kScreenHeight - 1);
            bool inside = false;
            for (uint32_t p : {page.At(c.source, r.source), page.At(c2, r.source), page.At(c.source, r2), page.At(c2, r2)})
                for (uint32_t q : {page.At(c.source, r.source), page.At(c2, r.source), page.At(c.source, r2), page.At(c2, r2)})
                    inside = inside || Between(got, p, q);
            wrong += inside ? 0 : 1;
        }
    }
    EXPECT_EQ(wrong, 0) << "of " << exact << " exact pixels and the blended rest";

    // 1-pixel lines, found on the page (a pixel that differs from both its neighbours across the
    // line, which are alike): the run of their exact colour across them in the window.
    long lines = 0;
    auto checkRun = [&](int along, int across, bool horizontalLine) {
        // Window position along the line: its first whole tap of page pixel `along`.
        const std::vector<PageScaler::Tap> &alongTaps = horizontalLine ? columns : rows;
        int at = -1;
        for (size_t i = 0; i < alongTaps.size() && at < 0; ++i)
            if (alongTaps[i].source == along && whole(alongTaps[i]))
                at = static_cast<int>(i);
        const std::vector<PageScaler::Tap> &acrossTaps = horizontalLine ? rows : columns;
        int first = -1;
        for (size_t i = 0; i < acrossTaps.size() && first < 0; ++i)
            if (acrossTaps[i].source == across && whole(acrossTaps[i]))
                first = static_cast<int>(i);
        if (at < 0 || first < 0)
            return;
        const uint32_t colour = horizontalLine ? page.At(along, across) : page.At(across, along);
        auto pixel = [&](int i) { return horizontalLine ? shot.At(at, i) : shot.At(i, at); };
        int begin = first, end = first;
        while (begin > 0 && pixel(begin - 1) == colour)
            --begin;
        while (end < static_cast<int>(acrossTaps.size()) && pixel(end) == colour)
            ++end;
        ++lines;
        EXPECT_TRUE(end - begin >= 1 && end - begin <= 2)
            << (horizontalLine ? "horizontal" : "vertical") << " line at page " << along << "," << across
            << ": " << end - begin << " pixels";
    };
    for (int y = 1; y + 1 < kScreenHeight; ++y) {
        for (int xx = 1; xx + 1 < kScreenWidth; ++xx) {
            const uint32_t p = page.At(xx, y);
            const uint32_t up = page.At(xx, y - 1), down = page.At(xx, y + 1);
            const uint32_t left = page.At(xx - 1, y), right = page.At(xx + 1, y);
            if (p != up && up == down && left == p && right == p)
                checkRun(xx, y, true);
            if (p != left && left == right && up == p && down == p)
                checkRun(y, xx, false);
        }
    }
    EXPECT_GT(lines, 500) << "the plot's axes and curves";
    Run({"xdotool", "windowfocus", "--sync", std::to_string(window), "key", "Return"});
    EXPECT_TRUE(program.Wait(10)) << program.Err();
}

// F10 toggles the frame-rate display once a tap however short: press and release sent back to
// back, or a few milliseconds apart, come in one event pump, and the release waits for the next.
TEST_F(WindowPresentTest, EveryShortF10TapTogglesTheFrameRateDisplay)
{
    ProgramProcess program(run.Dir(), {"--data", VOLANTOR_DATA_DIR}, Environment());
    ASSERT_TRUE(program.Started());
    const unsigned long window = xwin::FindWindow(x->Display(), "Volantor", 30);
    ASSERT_NE(window, 0u) << program.Err();
    const std::string id = std::to_string(window);
    Run({"xdotool", "windowfocus", "--sync", id, "key", "Return"}); // fly
    ASSERT_GE(eventlog::WaitForLine(log, [](const std::string &l) { return l == "getch 000D"; }, 20), 0);
    ASSERT_TRUE(eventlog::WaitForPresents(log, 10, eventlog::ReadLines(log).size(), 20));

    // The frame-rate text is the only cyan or red in the top-left corner.
    auto shown = [&](int n) {
        PngImage shot;
        if (!Screenshot(window, "tap" + std::to_string(n) + ".png", shot))
            return false;
        for (int y = 0; y < shot.height / 20; ++y)
            for (int xx = 0; xx < shot.width / 4; ++xx)
                if (shot.At(xx, y) == Rgb(3) || shot.At(xx, y) == Rgb(4))
                    return true;
        return false;
    };
    bool state = shown(0);
    int taps = 0;
    for (const char *gap : {"0", "0.001", "0", "0.002", "0.003", "0", "0.004", "0.005", "0"}) {
        const size_t from = eventlog::ReadLines(log).size();
        Run({"xdotool", "keydown", "F10", "sleep", gap, "keyup", "F10"});
        ASSERT_GE(eventlog::WaitForLine(log, [](const std::string &l) { return l == "key 44 up"; }, 10, from), 0);
        ASSERT_TRUE(eventlog::WaitForPresents(log, 3, from, 10));
        const bool now = shown(++taps);
        EXPECT_NE(now, state) << "tap " << taps << " with " << gap << " s between press and release";
        state = now;
    }

    // Every pump that took keys was followed by a page.
    const std::vector<std::string> lines = eventlog::ReadLines(log);
    long takes = std::count_if(lines.begin(), lines.end(), [](const std::string &l) { return l.rfind("take ", 0) == 0; });
    EXPECT_GE(takes, 2L * taps);
    EXPECT_GE(static_cast<long>(eventlog::TakeToPresentMicros(lines).size()), takes - 1);
    ASSERT_TRUE(xwin::SendDeleteWindow(x->Display(), window));
    EXPECT_TRUE(program.Wait(10)) << program.Err();
    EXPECT_EQ(program.Status(), 0);
}

} // namespace
