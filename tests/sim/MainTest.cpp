// The application object started as the program starts it (a headless platform with a script of
// keys, the fixture calibration, the data of the source tree): the intro flight, keypad ., the
// banner, the frame-rate line, the F9/F10 waits, the flight loop's Escape, the orbiting view
// behind the menus and the shutdown.
#include "platform/KeyDelivery.h"
#include "support/StartedMain.h"
#include "sim/Main.h"
#include "core/RealTimeSync.h"
#include "graphics/Graph2D.h"
#include "input/Input.h"
#include "support/InputTestDir.h"
#include "physics/Aircraft.h"
#include "screen/Screen.h"
#include "platform/headless/HeadlessBackend.h"
#include "scene/CameraShip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace {

using plat::kScreenHeight;
using plat::kScreenWidth;

// Drawing is checked by drawing the expected text on a separate Screen and comparing whole pages;
// camera checks read the ships' positions and axes directly.
class MainTest : public StartedMainTest {
protected:
    // A new screen with the text style set but nothing drawn yet, so a test that expects no output
    // compares with it as it is.
    static std::unique_ptr<plat::Screen> Reference(int horiz, int vert, int color)
    {
        auto ref = std::make_unique<plat::Screen>();
        ref->SetTextStyle(2, 0, 4);
        ref->SetTextJustify(horiz, vert);
        ref->SetColor(color);
        return ref;
    }
    // The page being drawn holds exactly what the reference drew.
    static bool DrawnAsIn(const plat::Screen &ref)
    {
        // Every byte of the page counts, so a test must clear the active page before the call it
        // checks, or leftovers of an earlier frame fail the comparison.
        return std::memcmp(Scr().Page(Scr().ActivePage()), ref.Page(0), kScreenWidth * kScreenHeight) == 0;
    }
    CameraShip &Ship(int i) { return main->m_pCameraShip[i]; }
    // How straight ship i looks at the aircraft (1: exactly), along -v3 of its frame.
    float LooksAtAircraft(int i)
    {
        // Both vectors are brought to unit length, so their dot product is the cosine of the angle
        // between them: the 0.999 the tests ask for allows about 2.6 degrees.
        Vector toAircraft = main->m_pAircraft->m_vPos - Ship(i).m_vPos;
        toAircraft.Normalize(nullptr);
        Vector look = -1.0f * Ship(i).m_mSys.v3;
        look.Normalize(nullptr);
        return look | toAircraft;
    }
};

TEST_F(MainTest, IntroSpiralsInFromFarAndHighToTheStartPoint)
{
    Start();
    // The counter holds the intro steps left, one used up by each TimedAction: the call below and
    // the 259 in the loop bring it to 0.
    ASSERT_EQ(main->m_nDoingIntro, 260);
    main->TimedAction();
    const Vector &p = Ship(0).m_vPos;
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z), 150.0f, 3.0f) << "about 150 m out";
    EXPECT_NEAR(p.y, 50.0f, 1.5f) << "about 50 m up";
    EXPECT_GT(LooksAtAircraft(0), 0.999f);
    for (int i = 1; i < 260; ++i)
        main->TimedAction();
    EXPECT_EQ(main->m_nDoingIntro, 0);
    EXPECT_TRUE(Ship(0).m_vPos == Vector(6, 1, 6)) << Ship(0).m_vPos.x << "," << Ship(0).m_vPos.y;
    // Moved off the end point by hand, the ship must stay put: a step of the intro still running
    // would place it anew.
    Ship(0).m_vPos = Vector(20, 5, 20);
    main->TimedAction();
    EXPECT_TRUE(Ship(0).m_vPos == Vector(20, 5, 20)) << "the intro is over";
}

TEST_F(MainTest, KeypadPointEndsTheIntroAtTheStartPointLookingAtTheAircraft)
{
    Start();
    for (int i = 0; i < 5; ++i)
        main->HeartBeat();
    ASSERT_GT(main->m_nDoingIntro, 0);
    // The ship must still be far out here, otherwise reaching (6, 1, 6) would not show that the
    // key brought it there.
    ASSERT_GT((Ship(0).m_vPos - Vector(6, 1, 6)).Magnitude(), 50.0f);
    plat::DeliverKey(0x53, true);
    main->HeartBeat();
    EXPECT_EQ(main->m_nDoingIntro, 0);
    EXPECT_TRUE(Ship(0).m_vPos == Vector(6, 1, 6));
    EXPECT_GT(LooksAtAircraft(0), 0.999f);
    // The frame after the release may move the ship a little, hence the 1 m allowed; a resumed
    // intro would put it back tens of metres away.
    plat::DeliverKey(0x53, false);
    main->HeartBeat();
    EXPECT_EQ(main->m_nDoingIntro, 0);
    EXPECT_LT((Ship(0).m_vPos - Vector(6, 1, 6)).Magnitude(), 1.0f) << "the intro does not resume";
}

TEST_F(MainTest, BannerScrollsAlongTheBottomFromFrame101To744)
{
    Start();
    main->m_nDoingIntro = 0;
    struct Case {
        unsigned long count;
        bool drawn;
    } cases[] = {{100, false}, {101, true}, {400, true}, {744, true}, {745, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        Scr().ClearDevice();
        main->m_pGraph2D->SetDefaultFont();
        // The count is set by hand, so the edges of the range are reached without running hundreds
        // of frames.
        main->m_lMainLoopCount = c.count;
        main->TimedAction();
        auto ref = Reference(0, 0, 1);
        // The text moves two pixels left a frame: x is 638 at count 101, 40 at 400 and -648 at
        // 744. The last is negative only after the cast to int, as the subtraction is done in
        // unsigned long.
        if (c.drawn)
            ref->OutTextXY(static_cast<int>(640 - 2 * (c.count - 100)), 347, "Volantor v4.0");
        EXPECT_TRUE(DrawnAsIn(*ref));
    }
}

TEST_F(MainTest, FrameRateLineInCyanOrAboveFiftyMillisecondsInRed)
{
    Start();
    struct Case {
        float realDt;
        int color;
        const char *text;
    } cases[] = {
        {0.0f, 3, "FPS=0.0 0.0000s"},
        {0.025f, 3, "FPS=40.0 0.0250s"},
        {0.05f, 3, "FPS=20.0 0.0500s"},
        {0.08f, 4, "FPS=12.5 0.0800s"},
    };
    // fRealDt is static and outlives this test's application object, so it is put back at the end.
    // The checks in between are EXPECTs, which do not leave the test early.
    const float saved = RealTimeSync::fRealDt;
    for (const Case &c : cases) {
        // A zero frame time must print a rate of 0.0 rather than divide by it, and exactly 0.05 s
        // still counts as cyan: only longer frames turn red, as 0.08 s with 1 / 0.08 = 12.5 does.
        SCOPED_TRACE(c.text);
        Scr().ClearDevice();
        main->m_pGraph2D->SetDefaultFont();
        RealTimeSync::fRealDt = c.realDt;
        main->FrameRate();
        auto ref = Reference(0, 2, c.color);
        ref->OutTextXY(0, 6, c.text);
        EXPECT_TRUE(DrawnAsIn(*ref));
    }
    // F10 off: no line.
    main->m_bShowFrameRate = 0;
    Scr().ClearDevice();
    main->FrameRate();
    EXPECT_TRUE(DrawnAsIn(*Reference(0, 2, 3)));
    RealTimeSync::fRealDt = saved;
}

TEST_F(MainTest, F10AndF9HoldTheFrameUntilReleasedAndToggleOnce)
{
    Start("0.5 key up 0x44\n"
          "1.5 key up 0x43\n");
    ASSERT_EQ(main->m_bShowFrameRate, 1);
    const unsigned char closeUp = main->m_bShowCloseUp;
    // The key goes down here but comes up only through the script, at 0.5 s, while HeartBeat is
    // waiting inside the frame. F9 below works the same way with its release at 1.5 s.
    plat::DeliverKey(0x44, true);
    main->HeartBeat();
    EXPECT_GE(Seconds(), 0.5) << "the frame waited for the release";
    EXPECT_EQ(main->m_bShowFrameRate, 0);
    plat::DeliverKey(0x43, true);
    main->HeartBeat();
    EXPECT_GE(Seconds(), 1.5);
    EXPECT_EQ(main->m_bShowCloseUp, !closeUp);
    EXPECT_EQ(main->m_bShowFrameRate, 0);
    // With both keys up, a further frame must neither wait nor toggle again.
    const double before = Seconds();
    main->HeartBeat();
    EXPECT_LT(Seconds() - before, 0.1) << "no key held: the frame does not wait";
    EXPECT_EQ(main->m_bShowCloseUp, !closeUp);
}

TEST_F(MainTest, EscapeEndsTheFlightAfterItsFrameAndOtherTypedKeysAreDropped)
{
    Start("0.2 key tap 0x10\n" // Q
          "0.4 key tap 0x01\n"); // Escape
    const unsigned long frames = main->m_lMainLoopCount;
    main->Loop();
    // Escape comes at 0.4 s, and the loop may take no more than 0.05 s, three frames at 60 a
    // second, to return. That makes about 24 frames counted.
    EXPECT_GE(Seconds(), 0.4);
    EXPECT_LT(Seconds(), 0.45);
    EXPECT_NEAR(static_cast<double>(main->m_lMainLoopCount - frames), 0.4 * 60, 2.0);
    EXPECT_EQ(main->m_pInput->m_pKeyboard->Kbhit(), 0) << "Q does not reach the menus";
}

TEST_F(MainTest, MenuViewCirclesTheParkedAircraftFromAbout13MetresInTo2To8)
{
    Start();
    // A copy, not a reference: the aircraft's position after all the ticks is compared with it
    // exactly.
    const Vector parked = main->m_pAircraft->m_vPos;
    main->BackgroundDemoWhileMenuTick();
    EXPECT_NEAR((Ship(1).m_vPos - parked).Magnitude(), 13.0f, 0.5f);
    EXPECT_GT(LooksAtAircraft(1), 0.999f);
    float lo = 100.0f, hi = 0.0f;
    for (int i = 1; i < 1500; ++i) {
        main->BackgroundDemoWhileMenuTick();
        // The view starts 13 m out, beyond the range it settles into, so the first 500 ticks are
        // left out of the nearest and farthest distance.
        if (i >= 500) {
            float d = (Ship(1).m_vPos - parked).Magnitude();
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        EXPECT_GE(Ship(1).m_vPos.y, parked.y - 0.5f);
    }
    EXPECT_TRUE(main->m_pAircraft->m_vPos == parked) << "the aircraft is not advanced";
    // Together the four bounds pin the swing: the nearest distance lies between 1.5 and 3 m, the
    // farthest between 7 and 8.5 m. A fixed radius would fail one of them.
    EXPECT_GT(lo, 1.5f);
    EXPECT_LT(hi, 8.5f);
    EXPECT_LT(lo, 3.0f) << "the radius swings in";
    EXPECT_GT(hi, 7.0f) << "and out";
}

TEST_F(MainTest, CloseLeavesGraphicsModeRemovesTheKeyHandlerAndDeletesEverything)
{
    Start();
    // Graphics mode and the key handler must be there first, or finding them gone after Close
    // would prove nothing.
    ASSERT_TRUE(Graph2D::ms_bInGraphicMode);
    ASSERT_NE(plat::GetKeyHandler(), nullptr);
    main->Close();
    EXPECT_FALSE(Graph2D::ms_bInGraphicMode);
    EXPECT_EQ(plat::GetKeyHandler(), nullptr);
    // The pointers must be null and not merely stale, because the second Close below meets them
    // again.
    EXPECT_EQ(main->m_pGraph2D, nullptr);
    EXPECT_EQ(main->m_pInput, nullptr);
    EXPECT_EQ(main->m_pGraph3D, nullptr);
    EXPECT_EQ(main->m_pCameraShip, nullptr);
    EXPECT_EQ(main->m_pAircraft, nullptr);
    EXPECT_EQ(main->m_pFSMenu, nullptr);
    EXPECT_EQ(main->m_pWeather, nullptr);
    EXPECT_EQ(main->m_pVisualList, nullptr);
    EXPECT_EQ(main->m_pViewPort, nullptr);
    EXPECT_EQ(main->m_pCamera, nullptr);
    EXPECT_EQ(main->m_pScene, nullptr);
    main->Close(); // a second Close finds nothing to do
}

} // namespace

namespace {

class CloseUpTest : public StartedMainTest {};

TEST_F(CloseUpTest, F9sCloseUpStandsInAFrame)
{
    Start();
    main->m_nDoingIntro = 0;
    for (unsigned char bShown : {0, 1}) {
        SCOPED_TRACE(static_cast<int>(bShown));
        main->m_bShowCloseUp = bShown;
        main->HeartBeat();
        // The frame of the close-up window (440, 0)-(639, 200) in dark grey; the main view drawn
        // after it may cross it here and there.
        const int page = Scr().ActivePage();
        // The two rows add 400 to nAll and the two columns 402, so nAll ends at 802, with the
        // corners counted twice in both totals.
        int nFrame = 0, nAll = 0;
        for (int x = 440; x <= 639; ++x, nAll += 2)
            nFrame += (Scr().Pixel(page, x, 0) == 8) + (Scr().Pixel(page, x, 200) == 8);
        for (int y = 0; y <= 200; ++y, nAll += 2)
            nFrame += (Scr().Pixel(page, 440, y) == 8) + (Scr().Pixel(page, 639, y) == 8);
        // Shown, more than 721 of the 802 samples must be grey, which leaves room for the main
        // view crossing the frame; hidden, fewer than 80 may be, since the scene can hold that
        // colour too.
        if (bShown)
            EXPECT_GT(nFrame, nAll * 9 / 10);
        else
            EXPECT_LT(nFrame, nAll / 10) << "no frame without the close-up";
    }
}

} // namespace
