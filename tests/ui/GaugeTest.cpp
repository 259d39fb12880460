// A dial on the drawing page of the screen: its frame and needles where the angles put them.
#include "ui/Gauge.h"

#include "graphics/Graph2D.h"
#include "screen/Screen.h"
#include "support/FakeBackend.h"
#include "support/PartialMain.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class GaugeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        main.WithGraph2D();
        main->m_pGraph2D->InitGraph(9, 1);
        plat::GetScreen().ClearDevice();
        gauge.m_nOX = 100;
        gauge.m_nOY = 100;
        gauge.m_nFrameSize = 80;
    }
    void TearDown() override
    {
        main->m_pGraph2D->CloseGraph();
        plat::GetScreen().Reset();
    }
    static int Pixel(int x, int y)
    {
        const plat::Screen &s = plat::GetScreen();
        return s.Pixel(s.ActivePage(), x, y);
    }

    FakeBackend backend;
    PartialMain main; // Graph2D alone
    Gauge gauge{1};
};

TEST_F(GaugeTest, FrameAndNeedlesFromNineOClockClockwise)
{
    // The frame: 80 pixels wide, 80 x 0.7292 high, about the centre.
    gauge.Draw();
    EXPECT_EQ(Pixel(60, 70), 8);  // top left corner: 100 - 40, trunc(100 - 29.17)
    EXPECT_EQ(Pixel(140, 128), 8); // bottom right: 60 + 80, 70 + trunc(58.3)
    EXPECT_EQ(Pixel(61, 100), 9);  // angle 0: the long needle points left

    struct Case {
        float fAngle;
        int x, y; // a pixel near the needle's tip
    } cases[] = {
        {1.5707964f, 100, 72}, // twelve o'clock, 40 x 0.7292 up
        {3.1415927f, 139, 100}, // three o'clock
        {4.712389f, 100, 128},  // six o'clock
    };
    for (const Case &c : cases) {
        plat::GetScreen().ClearDevice();
        gauge.SetAngle1(c.fAngle);
        gauge.Draw();
        EXPECT_EQ(Pixel(c.x, c.y), 9) << c.fAngle;
        EXPECT_EQ(Pixel(61, 100), 0) << c.fAngle;
    }
}

TEST_F(GaugeTest, ThreeNeedlesLongestLast)
{
    gauge.SetNArrows(3);
    gauge.SetAngle1(0.0f);                  // long, light blue, left
    gauge.SetAngle2(3.1415927f);            // middle, yellow, right: 0.7 x 40 = 28 pixels
    gauge.SetAngle3(4.712389f);             // short, white, down: 0.4 x 40 x 0.7292 = 11 pixels
    gauge.Draw();
    EXPECT_EQ(Pixel(70, 100), 9);
    EXPECT_EQ(Pixel(125, 100), 14);
    EXPECT_EQ(Pixel(129, 100), 0);
    EXPECT_EQ(Pixel(100, 108), 15);
    EXPECT_EQ(Pixel(100, 113), 0);
}

TEST(GaugeDeathTest, OnlyOneToThreeNeedles)
{
    EXPECT_DEATH({ Gauge(1).SetNArrows(4); }, "Assertion failure in File <.*Gauge.cpp>");
    EXPECT_DEATH({ Gauge(1).SetNArrows(0); }, "Assertion failure in File <.*Gauge.cpp>");
}

} // namespace
