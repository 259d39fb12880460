#include "graphics/Graph3D.h"

#include "graphics/Camera.h"
#include "graphics/Figure.h"
#include "graphics/Graph2D.h"
#include "graphics/ViewPort.h"
#include "graphics/VisualList.h"
#include "math/Frame.h"
#include "support/TempDir.h"
#include "platform/Exit.h"
#include "screen/Png.h"
#include "screen/Screen.h"
#include "support/PngImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double kDeg = 0.017453292519943295;
constexpr float kAspect = 0.7292f;

// A figure built in the test, its arrays attached (and kept) by the test.
struct TestFigure {
    std::vector<Vector> points;
    std::vector<Line> lines;
    Figure fig;

    TestFigure(std::vector<Vector> p, std::vector<Line> l, int nColor) : points(std::move(p)), lines(std::move(l))
    {
        fig.m_pvPoint = points.data();
        fig.m_nPoint = static_cast<int>(points.size());
        fig.m_plnLine = lines.data();
        fig.m_nColor = nColor;
        fig.m_nLine = static_cast<int>(lines.size()) - nColor;
    }
};

constexpr int C = LINE_COLOR_ENTRY;

class Graph3DTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedAspect = Graph2D::ms_fAspectRatio;
        Graph2D::ms_fAspectRatio = kAspect;
        ASSERT_TRUE(g.Init());
        whole.SetDimensions(0, 0, 639, 349);
        cam.SetFrame(&camFrame);
        cam.SetViewPort(&whole);
        cam.SetFocalLength(1000.0f); // the eye 0.5 m behind the camera's position
        list.Init(10);
        plat::Screen &screen = plat::GetScreen();
        screen.SetActivePage(0);
        screen.SetViewport(0, 0, 639, 349, true);
        screen.ClearDevice();
        screen.SetColor(15);
    }
    void TearDown() override
    {
        Graph2D::ms_fAspectRatio = savedAspect;
        plat::GetScreen().SetViewport(0, 0, 639, 349, true);
    }

    // Projects the visual's figure and returns the screen position of point i (SX 32000: out of
    // view), relative to the camera's viewport.
    std::pair<int, int> Projected(Visual &v, int i)
    {
        g.GenBufVisualVertInWorldCoord(&v);
        g.ProjectVertBufOnCamera(&cam, &v);
        return {g.m_pnBufVertSX[i], g.m_pnBufVertSY[i]};
    }
    int Pixel(int x, int y) { return plat::GetScreen().Pixel(0, x, y); }
    int CountPixels(int colour = -1)
    {
        int n = 0;
        for (int y = 0; y < plat::kScreenHeight; ++y)
            for (int x = 0; x < plat::kScreenWidth; ++x) {
                int p = Pixel(x, y);
                n += colour == -1 ? (p != 0) : (p == colour);
            }
        return n;
    }

    float savedAspect = 1.0f;
    Graph3D g;
    ViewPort whole;
    Frame camFrame;
    Camera cam;
    VisualList list;
    Vector one{1, 1, 1};
    Matrix33 ident{1.0f};
};

// Where a point given in the camera's own axes (metres, x right, y up, z back) lands on the whole
// screen with the focal length 1000 and the eye 0.5 m behind the camera: the pinhole projection.
std::pair<double, double> Pinhole(double x, double y, double z)
{
    double d = 0.5 - z; // in front of the eye
    return {319.0 + 1000.0 * x / d, 174.0 - kAspect * 1000.0 * y / d};
}

TEST_F(Graph3DTest, PointStraightAheadProjectsToTheViewportCentre)
{
    // A camera away from the origin, looking along -x: rows right (0,0,-1), up (0,1,0), back (1,0,0).
    camFrame.m_vPos = Vector(3, 1.5f, -2);
    camFrame.m_mSys = Matrix33(Vector(0, 0, -1), Vector(0, 1, 0), Vector(1, 0, 0));
    TestFigure t({Vector(0, 0, 0)}, {}, 0);
    Vector pos = camFrame.m_vPos - camFrame.m_mSys.v3 * 10.0f;
    list.AddVisual(&t.fig, one, &pos, &ident, -1);
    EXPECT_EQ(Projected(list.m_pVisual[0], 0), std::make_pair(319, 174));

    // The close-up viewport: its own centre, relative to its corner.
    ViewPort closeup;
    closeup.SetDimensions(440, 0, 639, 200);
    cam.SetViewPort(&closeup);
    EXPECT_EQ(Projected(list.m_pVisual[0], 0), std::make_pair(99, 100));
}

TEST_F(Graph3DTest, PinholeProjectionWithAspectRatioAndTransform)
{
    // Figure point (0.502, 0.4, -0.5) scaled by the figure (2) and the visual (1, 1, 19) and moved
    // to the visual's position: in the world (1.004, 0.8, -9.5), 10 m in front of the eye.
    TestFigure t({Vector(0.502f, 0.4f, -0.25f)}, {}, 0);
    t.fig.m_fScale = 2.0f;
    Vector scale(1, 1, 19);
    Vector pos(0, 0, 0);
    list.AddVisual(&t.fig, scale, &pos, &ident, -1);
    auto [ex, ey] = Pinhole(1.004, 0.8, -9.5);
    ASSERT_GT(std::fabs(ex - std::round(ex)), 0.05); // far from a truncation step
    ASSERT_GT(std::fabs(ey - std::round(ey)), 0.05);
    EXPECT_EQ(Projected(list.m_pVisual[0], 0), std::make_pair(static_cast<int>(ex), static_cast<int>(ey)));
    EXPECT_EQ(static_cast<int>(ex), 419); // 100.4 pixels right of the centre
    EXPECT_EQ(static_cast<int>(ey), 115); // 80 pixels up, times the aspect ratio

    // The visual's orientation: its rows are the figure's x, y, z axes in the world. A quarter turn
    // about y takes the figure's x axis to the world's -z.
    TestFigure u({Vector(5, 0.4f, 0)}, {}, 0);
    Matrix33 turn(Vector(0, 0, -1), Vector(0, 1, 0), Vector(1, 0, 0));
    Vector at(1.004f, 0.4f, -4.5f);
    int id = list.AddVisual(&u.fig, one, &at, &turn, -1);
    auto [fx, fy] = Pinhole(1.004, 0.8, -9.5);
    EXPECT_EQ(Projected(list.m_pVisual[id], 0), std::make_pair(static_cast<int>(fx), static_cast<int>(fy)));
}

TEST_F(Graph3DTest, ViewConeIsThirtySixPointEightDegreesWhateverTheFieldOfView)
{
    cam.SetFieldOfView(static_cast<float>(70 * kDeg));
    struct Case {
        double degrees;
        bool inView;
    } cases[] = {{0, true}, {30, true}, {36.5, true}, {37.2, false}, {40, false}, {90, false}, {180, false}};
    float f = cam.GetFocalLength();
    double eyeBack = f / 2000.0; // metres behind the camera's position
    for (const Case &c : cases) {
        double a = c.degrees * kDeg;
        // 10 m from the eye, turned a to the right of the viewing direction.
        TestFigure t({Vector(static_cast<float>(10 * std::sin(a)), 0, static_cast<float>(eyeBack - 10 * std::cos(a)))},
                     {}, 0);
        Vector pos;
        Visual v;
        v.m_pFig = &t.fig;
        v.m_vScale = one;
        v.m_pvPos = &pos;
        v.m_pmSys = &ident;
        int sx = Projected(v, 0).first;
        EXPECT_EQ(sx != POINT_OUT_OF_VIEW, c.inView) << c.degrees;
        // The same test on the visual's own position.
        Vector at = t.points[0];
        v.m_pvPos = &at;
        EXPECT_EQ(g.IsVisualVissible(&v, &cam) != 0, c.inView) << c.degrees;
    }
    // A point at the eye itself is out of view.
    Vector eye(0, 0, static_cast<float>(eyeBack));
    Visual v;
    v.m_pvPos = &eye;
    EXPECT_FALSE(g.IsVisualVissible(&v, &cam));
}

TEST_F(Graph3DTest, SegmentWithOneEndBehindTheCameraIsDropped)
{
    // 0-1 in front; 2-3 runs from in front to behind the camera.
    TestFigure t({Vector(-1, 0, -10), Vector(1, 0, -10), Vector(0, -1, -10), Vector(0, -1, 5)}, {{0, 1}, {2, 3}}, 0);
    Vector pos;
    list.AddVisual(&t.fig, one, &pos, &ident, 10);
    g.Render(&list, &cam);
    auto [x0, y0] = Pinhole(-1, 0, -10);
    auto [x1, y1] = Pinhole(1, 0, -10);
    int lit = CountPixels(10);
    EXPECT_EQ(lit, static_cast<int>(x1) - static_cast<int>(x0) + 1); // the first segment only
    EXPECT_EQ(CountPixels(), lit);
    EXPECT_EQ(Pixel(319, static_cast<int>(y0)), 10);
}

TEST_F(Graph3DTest, VisualColourOverridesTheFigureColours)
{
    // Two horizontal segments, red then yellow by the figure's entries.
    TestFigure t({Vector(-1, 0.5f, -10), Vector(1, 0.5f, -10), Vector(-1, -0.5f, -10), Vector(1, -0.5f, -10)},
                 {{C, 4}, {0, 1}, {C, 14}, {2, 3}}, 2);
    Vector pos;
    int id = list.AddVisual(&t.fig, one, &pos, &ident, -1);
    int yTop = static_cast<int>(Pinhole(0, 0.5, -10).second);
    int yBottom = static_cast<int>(Pinhole(0, -0.5, -10).second);

    g.Render(&list, &cam);
    EXPECT_EQ(Pixel(319, yTop), 4);
    EXPECT_EQ(Pixel(319, yBottom), 14);

    plat::GetScreen().ClearDevice();
    list.m_pVisual[id].SetColor(12);
    g.Render(&list, &cam);
    EXPECT_EQ(Pixel(319, yTop), 12);
    EXPECT_EQ(Pixel(319, yBottom), 12);
    EXPECT_EQ(CountPixels(12), CountPixels());
}

TEST_F(Graph3DTest, FigureClippedByCentreIsSkippedWhenItsPositionIsBehind)
{
    // The visual stands 5 m behind the camera; its points lie 10 m in front.
    TestFigure t({Vector(-1, 0, -15), Vector(1, 0, -15)}, {{0, 1}}, 0);
    Vector pos(0, 0, 5);
    list.AddVisual(&t.fig, one, &pos, &ident, 11);
    g.Render(&list, &cam);
    EXPECT_GT(CountPixels(11), 0);

    plat::GetScreen().ClearDevice();
    t.fig.m_bClipUsingCentre = 1;
    g.Render(&list, &cam);
    EXPECT_EQ(CountPixels(), 0);

    // In front, the clipped figure is drawn.
    pos = Vector(0, 0, -5);
    g.Render(&list, &cam);
    EXPECT_GT(CountPixels(11), 0);
}

TEST_F(Graph3DTest, TwoVisualsShareOneFigure)
{
    TestFigure t({Vector(0, 0, 0), Vector(0, 1, 0)}, {{0, 1}}, 0);
    Vector posA(-2, 0, -10), posB(2, 0, -10);
    Vector scaleB(1, 0.5f, 1);
    list.AddVisual(&t.fig, one, &posA, &ident, 9);
    list.AddVisual(&t.fig, scaleB, &posB, &ident, 13);
    g.Render(&list, &cam);
    int xA = static_cast<int>(Pinhole(-2, 0, -10).first), xB = static_cast<int>(Pinhole(2, 0, -10).first);
    int yBase = static_cast<int>(Pinhole(0, 0, -10).second);
    int yTopA = static_cast<int>(Pinhole(0, 1, -10).second), yTopB = static_cast<int>(Pinhole(0, 0.5, -10).second);
    EXPECT_EQ(CountPixels(9), yBase - yTopA + 1);
    EXPECT_EQ(CountPixels(13), yBase - yTopB + 1);
    EXPECT_EQ(Pixel(xA, yTopA), 9);
    EXPECT_EQ(Pixel(xB, yTopB), 13);
    EXPECT_EQ(Pixel(xB, yTopA), 0);

    // Moving an owner moves its visual at the next render, with no call to the list.
    plat::GetScreen().ClearDevice();
    posA = Vector(0, 0, -10);
    g.Render(&list, &cam);
    EXPECT_EQ(Pixel(319, yTopA), 9);
    EXPECT_EQ(Pixel(xA, yTopA), 0);
}

// A small scene rendered into the screen page as a frame would be, checked pixel by pixel along
// the segments where the projection puts them.
TEST_F(Graph3DTest, SceneShowsItsSegmentsWhereTheProjectionPutsThem)
{
    // A square frame 2 m wide, 8 m ahead and 0.5 m up, light green, with a white diagonal, seen by
    // a camera standing 1.5 m above the ground at (4, 1.5, 9) and looking along -z.
    camFrame.m_vPos = Vector(4, 1.5f, 9);
    TestFigure t({Vector(-1, -1, 0), Vector(1, -1, 0), Vector(1, 1, 0), Vector(-1, 1, 0)},
                 {{C, 10}, {0, 1}, {1, 2}, {2, 3}, {3, 0}, {C, 15}, {0, 2}}, 2);
    Vector pos(4, 2, 1.0f);
    list.AddVisual(&t.fig, one, &pos, &ident, -1);
    g.Render(&list, &cam);

    auto at = [&](double x, double y) {
        auto p = Pinhole(x - 4, y - 1.5, 1.0 - 9);
        return std::make_pair(static_cast<int>(p.first), static_cast<int>(p.second));
    };
    auto [left, top] = at(3, 3);
    auto [right, bottom] = at(5, 1);
    ASSERT_LT(left, right);
    ASSERT_LT(top, bottom);
    // The outline, away from the corners that the diagonal touches.
    for (int x = left + 4; x <= right - 4; ++x) {
        EXPECT_EQ(Pixel(x, top), 10) << x;
        EXPECT_EQ(Pixel(x, bottom), 10) << x;
    }
    for (int y = top + 4; y <= bottom - 4; ++y) {
        EXPECT_EQ(Pixel(left, y), 10) << y;
        EXPECT_EQ(Pixel(right, y), 10) << y;
    }
    // The diagonal, drawn last from the lower left to the upper right corner: one white pixel in
    // every column between the sides, on the straight line between the corners.
    EXPECT_EQ(Pixel(left, bottom), 15);
    EXPECT_EQ(Pixel(right, top), 15);
    for (int x = left + 1; x < right; ++x) {
        int n = 0;
        for (int y = top; y <= bottom; ++y)
            if (Pixel(x, y) == 15) {
                ++n;
                double onLine = bottom - double(x - left) * (bottom - top) / (right - left);
                EXPECT_LE(std::fabs(y - onLine), 1.0) << x << "," << y;
            }
        EXPECT_EQ(n, 1) << x;
    }
    // Nothing outside the square, and inside only the diagonal.
    for (int y = 0; y < plat::kScreenHeight; ++y)
        for (int x = 0; x < plat::kScreenWidth; ++x) {
            int p = Pixel(x, y);
            bool inside = x > left && x < right && y > top && y < bottom;
            bool outline = (x >= left && x <= right && (y == top || y == bottom)) ||
                           (y >= top && y <= bottom && (x == left || x == right));
            if (!inside && !outline) {
                ASSERT_EQ(p, 0) << x << "," << y;
            }
            if (inside) {
                ASSERT_TRUE(p == 0 || p == 15) << x << "," << y;
            }
        }

    // The screenshot of the page shows the same: light green outline, white diagonal.
    TempDir dir;
    std::string path = (dir.Path() / "scene.png").string();
    ASSERT_TRUE(plat::WritePng(plat::GetScreen(), 0, path));
    PngImage png;
    ASSERT_TRUE(png.Load(path));
    EXPECT_EQ(png.At((left + right) / 2, top), 0x55FF55u);
    EXPECT_EQ(png.At(left, (top + bottom) / 2), 0x55FF55u);
    EXPECT_EQ(png.At(left, bottom), 0xFFFFFFu);
    EXPECT_EQ(png.At(right, top), 0xFFFFFFu);
    EXPECT_EQ(png.At(left + 2, top + 2), 0u);
    EXPECT_EQ(png.At(right + 2, bottom), 0u);
}

TEST_F(Graph3DTest, FiguresOfAThousandPointsEndTheProgram)
{
    std::vector<Vector> points(1000, Vector(0, 0, -10));
    TestFigure big(points, {}, 0);
    points.pop_back();
    TestFigure fits(points, {}, 0);
    Vector pos;
    Visual v;
    v.m_vScale = one;
    v.m_pvPos = &pos;
    v.m_pmSys = &ident;

    v.m_pFig = &fits.fig;
    g.GenBufVisualVertInWorldCoord(&v);
    g.ProjectVertBufOnCamera(&cam, &v);
    EXPECT_EQ(g.m_pnBufVertSX[998], 319);

    v.m_pFig = &big.fig;
    struct Case {
        bool transform;
        std::string message;
    } cases[] = {{true, "Can't Continue. Increase MAX_VERTEX_PER_OBJECT"}, {false, "Can't Continue. Increase MAX_POINT"}};
    for (const Case &c : cases) {
        int status = -1;
        testing::internal::CaptureStdout();
        try {
            if (c.transform)
                g.GenBufVisualVertInWorldCoord(&v);
            else
                g.ProjectVertBufOnCamera(&cam, &v);
        } catch (const plat::ProgramExit &e) {
            status = e.status;
        }
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message);
        EXPECT_EQ(status, 1) << c.message;
    }
}

// The close-up window: drawing lands relative to its corner and is clipped at its edges.
TEST_F(Graph3DTest, RenderIntoTheCloseUpViewport)
{
    ViewPort closeup;
    closeup.SetDimensions(440, 0, 639, 200);
    cam.SetViewPort(&closeup);
    // A horizontal segment straight ahead, far wider than the window.
    TestFigure t({Vector(-20, 0, -10), Vector(20, 0, -10)}, {{0, 1}}, 0);
    Vector pos;
    list.AddVisual(&t.fig, one, &pos, &ident, 14);
    // 20 m aside at 10 m lies over 60 degrees off the viewing direction: out of view, dropped.
    g.Render(&list, &cam);
    EXPECT_EQ(CountPixels(), 0);
    t.points = {Vector(-5, 0, -10), Vector(5, 0, -10)};
    t.fig.m_pvPoint = t.points.data();
    g.Render(&list, &cam);
    EXPECT_EQ(Pixel(440 + 99, 100), 14);
    EXPECT_EQ(Pixel(440, 100), 14);
    EXPECT_EQ(Pixel(639, 100), 14);
    EXPECT_EQ(CountPixels(14), 200); // clipped to the window's 200 columns
    EXPECT_EQ(CountPixels(), 200);
}

TEST_F(Graph3DTest, RenderSkipsFreeSlotsAndDrawsInSlotOrder)
{
    // Two visuals on the same place: the later slot is drawn over the earlier one.
    TestFigure t({Vector(-1, 0, -10), Vector(1, 0, -10)}, {{0, 1}}, 0);
    Vector pos;
    int a = list.AddVisual(&t.fig, one, &pos, &ident, 2);
    int b = list.AddVisual(&t.fig, one, &pos, &ident, 6);
    g.Render(&list, &cam);
    EXPECT_EQ(Pixel(319, 174), 6);
    list.RemoveVisual(b);
    g.Render(&list, &cam);
    EXPECT_EQ(Pixel(319, 174), 2);
    list.RemoveVisual(a);
    plat::GetScreen().ClearDevice();
    g.Render(&list, &cam);
    EXPECT_EQ(CountPixels(), 0);
}

TEST_F(Graph3DTest, VisualsAtTheEdgeOfTheViewConeDrawWhatTheirPointsShow)
{
    // A pass skips a visual whose figure lies wholly outside the view cone. Figures straddling the
    // cone's edge, turned, stretched and far or near, must come out of a pass as their points,
    // projected one by one, draw them.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f), size(0.05f, 3.0f), dist(2.0f, 400.0f);
    std::vector<Vector> points; // on the unit sphere
    std::vector<Line> lines;
    for (int i = 0; i < 12; ++i) {
        Vector p(unit(rng), unit(rng), unit(rng));
        points.push_back(p.Normalize(nullptr));
        for (int j = 0; j < i; ++j) // every pair: any two points in view draw a segment
            lines.push_back({i, j});
    }
    TestFigure t(points, lines, 0);
    camFrame.m_vPos = Vector(0, 1, 0);
    camFrame.m_mSys = ident; // looking along -z
    cam.SetFocalLength(200.0f); // the whole cone on the page: every point in it shows
    list.AddVisual(&t.fig, one, &camFrame.m_vPos, &ident, 12);
    Visual &v = list.m_pVisual[0];
    int drawn = 0;
    for (int n = 0; n < 3000; ++n) {
        // Its centre about the angle the figure spans beyond the cone's half angle (36.87 degrees).
        const float d = dist(rng), radius = size(rng) * d / 20;
        t.fig.m_fScale = radius;
        const float angle = 0.6435f + std::asin(std::min(radius / d, 1.0f)) * (0.5f + unit(rng));
        const float turn = 3.14159f * unit(rng);
        Vector pos = camFrame.m_vPos + Vector(std::sin(angle) * std::cos(turn), std::sin(angle) * std::sin(turn),
                                              -std::cos(angle)) * d;
        Matrix33 sys;
        sys.AssignRotationMatrix(Vector(3 * unit(rng), 3 * unit(rng), 3 * unit(rng)));
        v.m_pvPos = &pos;
        v.m_pmSys = &sys;
        v.m_vScale = n % 2 ? one : Vector(size(rng), size(rng), size(rng)) * 0.5f;
        plat::Screen &screen = plat::GetScreen();
        screen.SetActivePage(1);
        screen.SetViewport(0, 0, 639, 349, true);
        screen.ClearDevice();
        g.GenBufVisualVertInWorldCoord(&v);
        g.ProjectVertBufOnCamera(&cam, &v);
        screen.SetActivePage(0);
        screen.ClearDevice();
        g.Render(&list, &cam);
        const bool any = CountPixels() > 0;
        drawn += any;
        ASSERT_TRUE(std::equal(screen.Page(0), screen.Page(0) + plat::kScreenWidth * plat::kScreenHeight, screen.Page(1)))
            << "case " << n;
    }
    EXPECT_GT(drawn, 1000); // enough of them partly in view
}

TEST(Graph3DDeathTest, CopyIsRefused)
{
    Graph3D g;
    EXPECT_DEATH(Graph3D copy(g),
                 "Assertion failure in File <src/graphics/Graph3D.cpp>  Line [0-9]+\nGraph3D::Graph3D\\(Graph3D& world\\)  Copy "
                 "constructor not implemented.");
}

TEST(Graph3DLifeTest, RendererNeverInitialisedIsDeletedQuietly)
{
    Graph3D *g = new Graph3D;
    EXPECT_FLOAT_EQ(g->m_fPixelsPerMeter, 2000.0f);
    delete g; // start-up stopped before Init: nothing to free, no report
}

} // namespace
