/*
 * Checks ViewPort on its own numbers and on the pixels it leaves on page 0 of the shared Screen. A
 * test sets the dimensions, makes the rectangle active, draws, then reads pixels back in absolute
 * screen coordinates. The Screen outlives each test, so the drawing tests first clear it through a
 * full 640x350 viewport and put that viewport back at the end.
 */
#include "graphics/ViewPort.h"

#include "graphics/Graph2D.h"
#include "screen/Screen.h"
#include "support/PartialMain.h"

#include <gtest/gtest.h>

namespace {

// Width and height are plain differences of the edges, so 440 to 639 gives 199 although 200
// columns are covered. The centre is half of that, rounded down and measured from the rectangle's
// own corner: 199 / 2 = 99, not 440 + 99.
TEST(ViewPortTest, DimensionsAndCentre)
{
    struct Case {
        unsigned l, t, r, b;
        int w, h, cx, cy;
    } cases[] = {
        {440, 0, 639, 200, 199, 200, 99, 100},
        {0, 0, 639, 349, 639, 349, 319, 174},
    };
    for (const Case &c : cases) {
        ViewPort vp;
        EXPECT_EQ(vp.m_nFrameColor, -1);
        vp.SetDimensions(c.l, c.t, c.r, c.b);
        EXPECT_EQ(vp.m_nLeft, static_cast<int>(c.l));
        EXPECT_EQ(vp.m_nTop, static_cast<int>(c.t));
        EXPECT_EQ(vp.m_nRight, static_cast<int>(c.r));
        EXPECT_EQ(vp.m_nBottom, static_cast<int>(c.b));
        EXPECT_EQ(vp.m_nWidth, c.w);
        EXPECT_EQ(vp.m_nHeight, c.h);
        EXPECT_EQ(vp.m_nCentreX, c.cx);
        EXPECT_EQ(vp.m_nCentreY, c.cy);
    }
}

// Drawing after SetActive is relative to the top-left corner and clipped at the edges; Clear
// empties the rectangle only.
TEST(ViewPortTest, ActiveRectangleOriginClippingAndClear)
{
    plat::Screen &screen = plat::GetScreen();
    screen.SetActivePage(0);
    screen.SetViewport(0, 0, 639, 349, true);
    screen.ClearDevice();
    screen.SetColor(9);
    screen.Line(0, 300, 639, 300);

    ViewPort vp;
    vp.SetDimensions(440, 0, 639, 200);
    vp.SetActive();
    screen.SetColor(14);
    // In viewport coordinates: x = -50 would be screen column 390 and x = 500 column 940, so both
    // ends need clipping, to 440 and 639.
    screen.Line(-50, 10, 500, 10);
    EXPECT_EQ(screen.Pixel(0, 440, 10), 14);
    EXPECT_EQ(screen.Pixel(0, 639, 10), 14);
    EXPECT_EQ(screen.Pixel(0, 439, 10), 0);

    vp.Clear();
    EXPECT_EQ(screen.Pixel(0, 500, 10), 0);
    EXPECT_EQ(screen.Pixel(0, 300, 300), 9); // outside the rectangle
    screen.SetViewport(0, 0, 639, 349, true);
}

TEST(ViewPortTest, NoFrameDrawnWithoutFrameColour)
{
    plat::Screen &screen = plat::GetScreen();
    screen.SetActivePage(0);
    screen.SetViewport(0, 0, 639, 349, true);
    screen.ClearDevice();
    ViewPort vp;
    vp.SetDimensions(440, 0, 639, 200);
    vp.SetActive();
    vp.DrawFrame();
    vp.SetFrameColor(12);
    // Setting -1 after a real colour must switch the frame off again.
    vp.SetFrameColor(-1);
    vp.DrawFrame();
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x)
            ASSERT_EQ(screen.Pixel(0, x, y), 0) << x << "," << y;
    screen.SetViewport(0, 0, 639, 349, true);
}

// With a frame colour the border runs along the rectangle's edges, drawn through the 2D layer.
TEST(ViewPortTest, FrameAlongTheEdges)
{
    plat::Screen &screen = plat::GetScreen();
    screen.SetActivePage(0);
    screen.SetViewport(0, 0, 639, 349, true);
    screen.ClearDevice();
    Graph2D graph2D;
    bool bWasInGraphicMode = Graph2D::ms_bInGraphicMode;
    // The flag is static, so its old value is put back at the end for later tests.
    Graph2D::ms_bInGraphicMode = true;

    ViewPort vp;
    vp.SetDimensions(440, 0, 639, 200);
    vp.SetFrameColor(12);
    vp.SetGraph2D(&graph2D);
    vp.SetActive();
    vp.DrawFrame();
    int border = 0;
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x) {
            bool onEdge = x >= 440 && y <= 200 && (x == 440 || x == 639 || y == 0 || y == 200);
            EXPECT_EQ(screen.Pixel(0, x, y), onEdge ? 12 : 0) << x << "," << y;
            border += onEdge;
        }
    // Both edges are inclusive, giving 200 columns by 201 rows: 2 * (200 + 201) - 4 shared corners
    // = 798.
    EXPECT_EQ(border, 2 * (199 + 200));

    Graph2D::ms_bInGraphicMode = bWasInGraphicMode;
    screen.SetViewport(0, 0, 639, 349, true);
}

} // namespace
