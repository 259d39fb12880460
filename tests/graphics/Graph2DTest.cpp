/*
 * Drives the drawing layer against a fake backend and checks the results in the shared screen's
 * page memory, in the static drawing state and in what the backend recorded. Text is checked by
 * drawing the expected result straight onto a second screen and comparing whole pages, so
 * position, font and colour are covered together. Outside graphics mode the text goes to standard
 * output, which the tests capture instead. The mode flag, active page, text position, screen and
 * options outlive a test, so the fixture resets them before and after it. InitGraph has to come
 * before anything that is expected to leave pixels.
 */
#include "graphics/Graph2D.h"

#include "screen/Screen.h"
#include "platform/Console.h"
#include "platform/Exit.h"
#include "platform/KeyDelivery.h"
#include "platform/Options.h"
#include "platform/Pump.h"
#include "support/FakeBackend.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using plat::kScreenHeight;
using plat::kScreenWidth;

class Graph2DTest : public ::testing::Test {
protected:
    // The options belong to the whole process, so their values are saved before being emptied and
    // go back in TearDown.
    void SetUp() override
    {
        ResetStatics();
        savedFrames = plat::Opt().frames;
        savedShots = plat::Opt().screenshots;
        plat::Opt().frames = 0;
        plat::Opt().screenshots.clear();
        plat::GetScreen().Reset();
    }
    void TearDown() override
    {
        // Closing comes first, while the mode flag still has the value the test left; ResetStatics
        // sets it to false.
        g.CloseGraph();
        ResetStatics();
        plat::GetScreen().Reset();
        plat::Opt().frames = savedFrames;
        plat::Opt().screenshots = savedShots;
    }
    static void ResetStatics()
    {
        Graph2D::ms_bInGraphicMode = false;
        Graph2D::ms_nActivePage = 0;
        Graph2D::ms_nWhereX = Graph2D::ms_nWhereY = 0;
        Graph2D::ms_fAspectRatio = 1.0f;
        Graph2D::ms_bWaitVerticalRetrace = true;
        Graph2D::SetDrawing(true);
    }
    static plat::Screen &Scr() { return plat::GetScreen(); }
    // Counts the pixels of one page whose colour is not 0. A pixel drawn twice counts once, and
    // drawing in colour 0 lowers the count.
    static long Ink(int page)
    {
        long n = 0;
        for (int i = 0; i < kScreenWidth * kScreenHeight; ++i)
            n += Scr().Page(page)[i] != 0;
        return n;
    }
    // A screen of the test's own, set up as the program's screen is for text.
    static std::unique_ptr<plat::Screen> Reference(int font, int size, int horiz, int vert)
    {
        auto ref = std::make_unique<plat::Screen>();
        ref->SetTextStyle(font, 0, size);
        ref->SetTextJustify(horiz, vert);
        return ref;
    }
    // Compares byte for byte with page 0 of the reference, so a stray pixel or a wrong colour
    // fails as surely as a misplaced letter.
    static void ExpectSamePage(const plat::Screen &ref, int page = 0)
    {
        EXPECT_EQ(std::memcmp(Scr().Page(page), ref.Page(0), kScreenWidth * kScreenHeight), 0);
    }

    // Declared before g, so it is built first and is still alive when g is destroyed.
    FakeBackend backend;
    Graph2D g;
    long savedFrames = 0;
    std::vector<plat::Options::Shot> savedShots;
};

TEST_F(Graph2DTest, InitGraphEntersGraphicsModeWithTheScreensFacts)
{
    EXPECT_EQ(g.m_nMaxX, 0u);
    EXPECT_EQ(g.m_nMaxY, 0u);
    EXPECT_EQ(g.InitGraph(9, 1), 1);
    EXPECT_TRUE(Graph2D::ms_bInGraphicMode);
    // These are sizes, not last coordinates: the rightmost column is 639 and the lowest row 349.
    EXPECT_EQ(g.m_nMaxX, 640u);
    EXPECT_EQ(g.m_nMaxY, 350u);
    EXPECT_NEAR(Graph2D::ms_fAspectRatio, 0.7292f, 1e-4f);
    g.CloseGraph();
    EXPECT_FALSE(Graph2D::ms_bInGraphicMode);
    EXPECT_EQ(g.m_nMaxX, 640u); // kept for text-mode positioning
}

TEST_F(Graph2DTest, FailingGraphicsSaysWhyAndEndsWithStatusOne)
{
    backend.graphicsAvailable = false;
    plat::KeyHandlerFn handler = plat::GetKeyHandler();
    // The handler is process-wide; it is taken out here so that the key below is left for the
    // console to read, and put back at the end.
    plat::SetKeyHandler(nullptr);
    plat::DeliverFallbackKey(13); // answers the key prompt when the tests run on a terminal
    testing::internal::CaptureStdout();
    int status = -1;
    try {
        g.InitGraph(9, 1);
    } catch (const plat::ProgramExit &e) {
        status = e.status;
        EXPECT_FALSE(e.quit);
    }
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 1);
    // rfind with position 0 can match only at the start, so this asks whether the output begins
    // with the message.
    EXPECT_EQ(out.rfind("Graphics error: no display\n", 0), 0u) << out;
    EXPECT_EQ(out.find("Press any key") != std::string::npos, plat::StdinIsTerminal()) << out;
    EXPECT_FALSE(Graph2D::ms_bInGraphicMode);
    // On a terminal the prompt has already used up the key. Otherwise it is still queued, and
    // reading it here also keeps it from reaching a later test.
    if (!plat::StdinIsTerminal()) {
        EXPECT_EQ(plat::ConsoleGetch(), 13); // no wait: the key is still there
    }
    plat::SetKeyHandler(handler);
}

TEST_F(Graph2DTest, TwoFlipsReturnToTheStartPageWithBothPagesClearedOnce)
{
    g.InitGraph(9, 1);
    // The count runs on across tests, so only the difference from this value means anything.
    const long shownBefore = plat::ShownPages();
    Scr().SetActivePage(1);
    Scr().PutPixel(5, 5, 9); // stale drawing on the hidden page
    Scr().SetActivePage(0);
    g.SetColor(14);
    // Both ends are drawn: x from 0 to 99 gives the 100 pixels counted below.
    g.Line(0, 0, 99, 0); // this frame's drawing

    g.Flip();
    EXPECT_EQ(backend.presented, std::vector<int>{0});
    EXPECT_EQ(Graph2D::ms_nActivePage, 1);
    EXPECT_EQ(Scr().ActivePage(), 1);
    EXPECT_EQ(Scr().VisualPage(), 0);
    EXPECT_EQ(Ink(0), 100); // the page shown keeps what was drawn
    EXPECT_EQ(Ink(1), 0);   // the new drawing page is cleared
    // The fake clock moves by exactly one retrace period per Flip, so two flips give twice the
    // period.
    EXPECT_EQ(backend.micros, backend.retraceMicros);

    g.Line(0, 1, 49, 1);
    g.Flip();
    EXPECT_EQ(backend.presented, (std::vector<int>{0, 1}));
    EXPECT_EQ(Graph2D::ms_nActivePage, 0);
    EXPECT_EQ(Scr().ActivePage(), 0);
    EXPECT_EQ(Ink(1), 50);
    EXPECT_EQ(Ink(0), 0);
    EXPECT_EQ(backend.micros, 2 * backend.retraceMicros);
    EXPECT_EQ(plat::ShownPages(), shownBefore + 2);
}

TEST_F(Graph2DTest, WithoutDrawingPagesAreShownAndCountedButNothingIsDrawnOrCleared)
{
    g.InitGraph(9, 1);
    g.SetColor(14);
    g.Line(0, 0, 99, 0); // drawn before the step without drawing
    // From here Graph2D's own drawing calls leave no pixels, but the screen's PutPixel still
    // works, which is how the mark gets onto page 1 below.
    Graph2D::SetDrawing(false);
    const long shownBefore = plat::ShownPages();
    g.Line(0, 1, 99, 1);
    g.Circle(300, 100, 20);
    g.PutPixel(5, 5, 9);
    g.MoveTo(10, 10);
    // Still has to move the position although no line appears: (10, 10) plus (30, 5) gives the
    // (40, 15) checked below.
    g.LineRel(30, 5);
    g.PrintFAt(50, 60, "%d", 42);
    Scr().SetActivePage(1);
    Scr().PutPixel(7, 7, 3); // on the page drawn next
    Scr().SetActivePage(0);
    g.Flip();
    EXPECT_EQ(Ink(0), 100); // the page shown holds only what was drawn before
    EXPECT_EQ(Ink(1), 1);   // and the next page is not cleared
    EXPECT_EQ(Scr().GetX(), 40); // the position moves as the line would have moved it
    EXPECT_EQ(Scr().GetY(), 15);
    EXPECT_EQ(Graph2D::ms_nWhereX, 50);
    EXPECT_EQ(backend.presented, std::vector<int>{0});
    EXPECT_EQ(plat::ShownPages(), shownBefore + 1);
    EXPECT_EQ(backend.micros, backend.retraceMicros);
    // Switching drawing back on clears both pages: the 100 pixels on page 0 and the single one on
    // page 1 both go.
    Graph2D::SetDrawing(true); // drawing again: nothing left from before shows
    EXPECT_EQ(Ink(0), 0);
    EXPECT_EQ(Ink(1), 0);
    g.Line(0, 2, 9, 2);
    EXPECT_EQ(Ink(Graph2D::ms_nActivePage), 10);
}

TEST_F(Graph2DTest, FlipWithoutTheRetraceWaitStillPumps)
{
    g.InitGraph(9, 1);
    Graph2D::ms_bWaitVerticalRetrace = false;
    // Read after InitGraph, so that only pumping done by Flip can raise it.
    const long pumps = backend.pumps;
    g.Flip();
    EXPECT_EQ(backend.micros, 0u);
    EXPECT_GT(backend.pumps, pumps);
    EXPECT_EQ(Graph2D::ms_nActivePage, 1);
}

TEST_F(Graph2DTest, MakeBackBufferVissibleShowsTheDrawingPageAndClearClearsBoth)
{
    g.InitGraph(9, 1);
    g.Flip(); // drawing on page 1 now
    backend.presented.clear();
    g.SetColor(2);
    g.Line(0, 0, 9, 0);
    const long shown = plat::ShownPages();
    // Unlike Flip, this presents the page being drawn without changing pages or clearing, so
    // drawing can go on over what is shown.
    g.MakeBackBufferVissible();
    EXPECT_EQ(backend.presented, std::vector<int>{1});
    EXPECT_EQ(plat::ShownPages(), shown + 1);
    EXPECT_EQ(Graph2D::ms_nActivePage, 1);
    EXPECT_EQ(Ink(1), 10); // not cleared

    // Marks the other page too, then makes page 1 active again, so that Clear is seen to empty
    // both pages and leave the active one as it was.
    Scr().SetActivePage(0);
    Scr().PutPixel(1, 1, 3);
    Scr().SetActivePage(1);
    g.Clear();
    EXPECT_EQ(Ink(0), 0);
    EXPECT_EQ(Ink(1), 0);
    EXPECT_EQ(Scr().ActivePage(), 1);
    EXPECT_EQ(Graph2D::ms_nActivePage, 1);
}

TEST_F(Graph2DTest, BoldTextIsEightOutlineCopiesThenTheLetters)
{
    g.InitGraph(9, 1);
    g.SetTextStyle(2, 0, 7);
    g.SetTextJustify(0, 2);
    g.SetTextEffect(BOLD, 11, 4);
    g.PrintStringAt(100, 100, "Bold I/O");

    auto ref = Reference(2, 7, 0, 2);
    ref->SetColor(4);
    const int around[8][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
    // The copies share one colour, so their order does not matter. The letters must come last,
    // because copies shifted by a single pixel overlap the strokes and would cover them in colour
    // 4.
    for (const auto &d : around)
        ref->OutTextXY(100 + d[0], 100 + d[1], "Bold I/O");
    ref->SetColor(11);
    ref->OutTextXY(100, 100, "Bold I/O");
    ExpectSamePage(*ref);
    EXPECT_EQ(Scr().GetColor(), 11); // the letters' colour stays set

    // Plain text is drawn once, in the current colour.
    Scr().ClearDevice();
    // With the plain effect the colours 11 and 4 passed here are not used; the text takes the 5
    // set by SetColor.
    g.SetTextEffect(NORMAL_TEXT, 11, 4);
    g.SetColor(5);
    g.PrintStringAt(100, 100, "Bold I/O");
    ref = Reference(2, 7, 0, 2);
    ref->SetColor(5);
    ref->OutTextXY(100, 100, "Bold I/O");
    ExpectSamePage(*ref);
}

TEST_F(Graph2DTest, FormattedOutputIsCutAt499Characters)
{
    // Text mode: the text goes to the console, where it can be counted.
    for (size_t n : {498u, 499u, 500u, 2000u}) {
        SCOPED_TRACE(n);
        std::string text(n, 'x');
        testing::internal::CaptureStdout();
        g.PrintFAt(0, 0, "%s", text.c_str());
        std::string out = testing::internal::GetCapturedStdout();
        // substr returns the whole text when it is shorter, so 498 and 499 characters must come
        // out complete, while 500 and 2000 are both cut to 499.
        EXPECT_EQ(out, text.substr(0, 499));
    }
    testing::internal::CaptureStdout();
    g.PrintFAt(0, 0, "%d%% %s", 42, "done");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "42% done");
}

TEST_F(Graph2DTest, PrintStringAtWritesTextUnchangedToTheConsoleOutsideGraphicsMode)
{
    testing::internal::CaptureStdout();
    // The text is not treated as a format, so percent signs pass through as they are. PrintFAt and
    // PrintStringLinesAt do format theirs.
    g.PrintStringAt(10, 10, "100% %s %d\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "100% %s %d\n");
    EXPECT_EQ(Ink(0), 0);
}

TEST_F(Graph2DTest, FormattedTextIsDrawnInGraphicsMode)
{
    g.InitGraph(9, 1);
    g.SetTextStyle(2, 0, 4);
    g.SetColor(15);
    g.PrintFAt(20, 30, "FPS=%2.1f %d%%", 59.94, 7);
    // No justification is set in this test, so the 0, 2 given to the reference must already be in
    // force after InitGraph.
    auto ref = Reference(2, 4, 0, 2);
    ref->SetColor(15);
    ref->OutTextXY(20, 30, "FPS=59.9 7%");
    ExpectSamePage(*ref);
}

TEST_F(Graph2DTest, PrintFDrawsAtTheGotoXYPositionWithoutAdvancing)
{
    g.InitGraph(9, 1);
    g.SetColor(15);
    g.GotoXY(200, 120);
    g.PrintF("%s", "here");
    // Drawn exactly over the first copy. If PrintF advanced the position, a second word would
    // appear and the page would differ from the reference.
    g.PrintF("%s", "here");
    EXPECT_EQ(Graph2D::ms_nWhereX, 200);
    EXPECT_EQ(Graph2D::ms_nWhereY, 120);
    auto ref = Reference(2, 4, 0, 2);
    ref->SetColor(15);
    ref->OutTextXY(200, 120, "here");
    ExpectSamePage(*ref);

    // PrintStringAt moves the stored position; in text mode GotoXY leaves it alone.
    g.PrintStringAt(7, 8, "");
    EXPECT_EQ(Graph2D::ms_nWhereX, 7);
    g.CloseGraph();
    g.GotoXY(300, 300);
    EXPECT_EQ(Graph2D::ms_nWhereX, 7);
    EXPECT_EQ(Graph2D::ms_nWhereY, 8);
}

TEST_F(Graph2DTest, PrintStringLinesAtDrawsTheKthLineAtKSteps)
{
    struct Case {
        const char *what;
        std::string text;
        std::vector<std::pair<int, std::string>> lines; // k, text
    };
    // Lines count from 1, so the first is drawn one step below the given y: with y 30 and step 14,
    // "one" is at 44 and "two" at 58. Only text ended by a line feed is drawn, which is why "CD"
    // is missing. A line of 100 characters is not drawn and stops the walk, so the "B" after it is
    // lost as well.
    const Case cases[] = {
        {"only the line ending in a line feed", "AB\nCD", {{1, "AB"}}},
        {"every line ended", "one\ntwo\nthree\n", {{1, "one"}, {2, "two"}, {3, "three"}}},
        {"no line feed at all", "no line feed", {}},
        {"an empty line keeps its step", "\nX\n", {{2, "X"}}},
        {"a line of 100 characters ends the walk", "A\n" + std::string(100, 'w') + "\nB\n", {{1, "A"}}},
        {"a line of 99 characters fits", std::string(99, 'i') + "\nB\n", {{1, std::string(99, 'i')}, {2, "B"}}},
        {"the lines are formats", "50%% up\n", {{1, "50% up"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Closing and reopening must leave page 0 blank, or the text of the case before would
        // spoil the comparison with a fresh reference.
        g.CloseGraph();
        g.InitGraph(9, 1);
        g.SetTextStyle(2, 0, 5);
        g.SetColor(11);
        g.PrintStringLinesAt(30, 30, 14, c.text.c_str());
        auto ref = Reference(2, 5, 0, 2);
        ref->SetColor(11);
        for (const auto &[k, line] : c.lines)
            ref->OutTextXY(30, 30 + 14 * k, line.c_str());
        ExpectSamePage(*ref);
    }
}

TEST_F(Graph2DTest, DrawingDoesNothingOutsideGraphicsMode)
{
    // Run both before InitGraph and after CloseGraph, since a mode flag left set on closing would
    // show only in the second run.
    auto tryEverything = [&] {
        g.SetColor(3);
        g.SetTextStyle(2, 1, 9);
        g.SetTextJustify(2, 0);
        g.MoveTo(50, 50);
        g.Line(0, 0, 639, 349);
        g.LineRel(10, 10);
        g.Circle(320, 175, 100);
        testing::internal::CaptureStdout();
        g.PrintStringAt(10, 10, "text");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "text");
    };
    tryEverything(); // before InitGraph
    EXPECT_EQ(Ink(0), 0);
    EXPECT_EQ(Ink(1), 0);
    EXPECT_EQ(Scr().GetColor(), 15);
    EXPECT_EQ(Scr().GetX(), 0);

    g.InitGraph(9, 1);
    g.CloseGraph();
    tryEverything(); // after CloseGraph
    EXPECT_EQ(Ink(0), 0);
    EXPECT_EQ(Ink(1), 0);
    EXPECT_EQ(Scr().GetColor(), 15);

    // The same calls draw in graphics mode.
    g.InitGraph(9, 1);
    g.SetColor(3);
    g.Line(0, 0, 9, 0);
    EXPECT_EQ(Ink(0), 10);
}

TEST_F(Graph2DTest, SetDefaultFontAppliesTheStoredDefaults)
{
    g.InitGraph(9, 1);
    // This only stores the defaults. The three calls after it set different values, so the checks
    // pass only if SetDefaultFont really applies the stored ones.
    g.DefineDefaultFont(2, 0, 4, 0, 2, NORMAL_TEXT, 15, 1);
    g.SetTextEffect(BOLD, 11, 0);
    g.SetTextStyle(2, 0, 9);
    g.SetTextJustify(1, 1);
    g.SetDefaultFont();
    EXPECT_EQ(g.m_enTextEffect, NORMAL_TEXT);
    EXPECT_EQ(g.m_nColorIn, 15);
    EXPECT_EQ(g.m_nColorOut, 1);
    g.SetColor(15);
    g.PrintStringAt(40, 40, "Default");
    auto ref = Reference(2, 4, 0, 2);
    ref->SetColor(15);
    ref->OutTextXY(40, 40, "Default");
    ExpectSamePage(*ref);
}

} // namespace

// The frame boundary: each Flip presents the page drawn, then pumps once, so what a pump takes is
// drawn into the next page and shown by the next Flip, never a frame later.
TEST_F(Graph2DTest, EachFlipPresentsThenPumpsOnceAndThePageAfterAPumpShowsWhatItTook)
{
    // Built after the fixture's backend, it receives the calls from then on without any further
    // step to install it.
    struct Recorder : FakeBackend {
        std::vector<std::string> calls;
        int pumpWithKey = 3;
        void Present(int page) override
        {
            // Looks at the corner pixel at the moment of presenting, which tells whether the page
            // shown was drawn after the key arrived.
            FakeBackend::Present(page);
            calls.push_back(plat::GetScreen().Pixel(page, 0, 0) ? "present key" : "present");
        }
        void Pump() override
        {
            FakeBackend::Pump();
            calls.push_back("pump");
            // The base class has already counted this pump, so the key arrives during the third
            // one.
            if (pumps == pumpWithKey)
                plat::DeliverKey(0x44, true);
        }
    } recorder;
    // Static so that the handler can reach it without a capture. It keeps its value if the test is
    // repeated in one process, hence the separate reset.
    static bool held;
    held = false;
    const plat::KeyHandlerFn handler = plat::GetKeyHandler();
    plat::SetKeyHandler([](unsigned char byte) { held = byte == 0x44; });
    g.InitGraph(9, 1);
    for (int frame = 0; frame < 5; ++frame) {
        g.Flip();
        // Flip has just cleared the page now being drawn, so the mark has to be put there again in
        // every frame while the key is held.
        if (held) // this frame's drawing shows the key
            Scr().PutPixel(0, 0, 15);
    }
    plat::SetKeyHandler(handler);
    // The third Flip presents an unmarked page and then pumps in the key; the mark goes onto the
    // next page, and the fourth Flip shows it. The list starts with a present, so InitGraph itself
    // must neither present nor pump.
    const std::vector<std::string> expected{"present", "pump", "present", "pump", "present",     "pump",
                                            "present key", "pump", "present key", "pump"};
    EXPECT_EQ(recorder.calls, expected);
}
