// The instrument panel of the trainer: its numbers read from the texts it writes (graphics mode
// off, the texts go to the console), its needles, warnings and horizon checked by colour on the
// drawing page of the screen, and its keys.
#include "platform/Console.h"
#include "platform/KeyDelivery.h"
#include "ui/InstrumentPanel.h"

#include "input/Keyboard.h"
#include "support/AircraftWorld.h"
#include "screen/Screen.h"
#include "scene/Bullet.h"
#include "support/TextPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

const float kPi = 3.14159265358979f;

class InstrumentPanelTest : public AircraftWorld {
protected:
    void SetUp() override
    {
        AircraftWorld::SetUp();
        // A key held when the panel reads it is released while the panel waits for that.
        backend.onIdle = [] {
            std::memset(KeyboardBase::ms_cKeyBuffer, 0, sizeof KeyboardBase::ms_cKeyBuffer);
        };
        savedAspect = Graph2D::ms_fAspectRatio;
    }
    void TearDown() override
    {
        if (Graph2D::ms_bInGraphicMode)
            pMain->m_pGraph2D->CloseGraph();
        plat::GetScreen().Reset();
        Graph2D::ms_fAspectRatio = savedAspect;
        Graph2D::ms_nActivePage = 0;
        AircraftWorld::TearDown();
    }

    InstrumentPanel &Panel() { return *pAircraft->m_pInsPanel; }

    // Graphics mode with the flight's text style, on a cleared drawing page.
    void GraphicsOn()
    {
        Graph2D &g = *pMain->m_pGraph2D;
        g.InitGraph(9, 1);
        g.DefineDefaultFont(2, 0, 4, 0, 2, NORMAL_TEXT, 15, 1);
        g.SetDefaultFont();
    }
    void FreshPage()
    {
        plat::GetScreen().ClearDevice();
        pMain->m_pGraph2D->SetDefaultFont();
    }
    static int Pixel(int x, int y)
    {
        const plat::Screen &s = plat::GetScreen();
        return s.Pixel(s.ActivePage(), x, y);
    }
    // Pixels of this colour in the rectangle, both corners included.
    static int Count(int nColor, int x1, int y1, int x2, int y2)
    {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                n += Pixel(x, y) == nColor;
        return n;
    }
    // What the drawing writes as text (graphics mode off).
    static std::string Texts(const std::function<void()> &draw)
    {
        testing::internal::CaptureStdout();
        draw();
        return testing::internal::GetCapturedStdout();
    }
    // The compass number at the end of the main instruments' texts; false when none is written.
    bool Heading(double &d)
    {
        const std::string s = Texts([&] { Panel().DrawMainInstruments(); });
        const size_t at = s.rfind("km/h");
        if (at == std::string::npos || s.size() == at + 4)
            return false;
        EXPECT_EQ(s.back(), '\370') << s;
        d = std::strtod(s.c_str() + at + 4, nullptr);
        return true;
    }
    // The aircraft in flight: at this height, with this velocity through still air.
    void Flying(float fHeight, const Vector &vVel)
    {
        ResetPose();
        pAircraft->m_vPos.y = fHeight;
        pAircraft->m_vVel = vVel;
        pAircraft->m_vAirVelCM = vVel;
        pAircraft->m_fAirVelCM = vVel.Magnitude();
    }
    void TapDuringTick(int nKey)
    {
        KeyboardBase::ms_cKeyBuffer[nKey] = 1;
        Panel().Tick();
        EXPECT_EQ(KeyboardBase::ms_cKeyBuffer[nKey], 0);
    }

    float savedAspect = 1.0f;
};

TEST_F(InstrumentPanelTest, StartsWithTheDialsThrustAndStickShown)
{
    InstrumentPanel &p = Panel();
    EXPECT_EQ(p.m_pAircraft, pAircraft);
    EXPECT_EQ(p.m_bVisibleMainInstruments, 1);
    EXPECT_EQ(p.m_bVisibleArtificialHorizon, 0);
    EXPECT_EQ(p.m_bVisibleThrust, 1);
    EXPECT_EQ(p.m_bVisibleInputFeedback, 1);
    EXPECT_EQ(p.m_nVisibleAngleAttack, 0);
    EXPECT_EQ(p.m_nVisibleAngleSlide, 0);
    const struct {
        const Gauge &g;
        int x, y, n;
    } dials[] = {{p.m_gauge_climb_rate, 279, 309, 1},
                 {p.m_gauge_altitude, 199, 309, 3},
                 {p.m_gauge_wind_velocity, 359, 309, 1},
                 {p.m_gauge_compass, 439, 309, 1}};
    for (const auto &d : dials) {
        EXPECT_EQ(d.g.m_nOX, d.x);
        EXPECT_EQ(d.g.m_nOY, d.y);
        EXPECT_EQ(d.g.m_nFrameSize, 80);
        EXPECT_EQ(d.g.n_arrows, d.n);
    }
}

TEST_F(InstrumentPanelTest, NumbersOfAKnownFlight)
{
    // 5 m up, nose along -x (west), 10 m/s forward and 2 m/s up, half thrust.
    Flying(5.0f, Vector(-10.0f, 2.0f, 0.0f));
    pAircraft->m_fThrustMax = 6.0f; // a known state, whatever the shipped model's full thrust
    pAircraft->m_fThrust = 0.5f * pAircraft->m_fThrustMax;
    EXPECT_EQ(Texts([&] { Panel().Tick(); }),
              "AltitudeClimb RateAir SpeedCompass"
              "   5m+2.0VelAngle 11.31\37036.7km/h270\370"
              "3.0Thrust"
              "MOUSE AILERON"
              "TRAINER" // the model beside the controller
              "+ stick+ centre- trim");
    EXPECT_NEAR(pAircraft->m_fGlideAngle, std::atan(0.2f), 1e-6);
    EXPECT_NEAR(Panel().m_gauge_climb_rate.m_fAngle1, 0.2f, 1e-6);
    EXPECT_NEAR(Panel().m_gauge_wind_velocity.m_fAngle1, 1.0198f, 1e-4);

    // With the horizon and both angle displays: the numbers of each wing.
    Panel().m_bVisibleMainInstruments = 0;
    Panel().m_bVisibleThrust = Panel().m_bVisibleInputFeedback = 0;
    Panel().m_bVisibleArtificialHorizon = 1;
    Panel().m_nVisibleAngleAttack = 2;
    Panel().m_nVisibleAngleSlide = 1;
    pAircraft->m_fLAngleAttack = 0.1f;
    pAircraft->m_fRAngleAttack = -0.05f;
    pAircraft->m_fLAngleSlide = 0.02f;
    pAircraft->m_fRAngleSlide = 0.04f;
    pAircraft->m_mSys.AssignRotationMatrix(Vector(-kPi / 18.0f, 0.0f, 0.0f)); // 10 degrees nose up
    EXPECT_EQ(Texts([&] { Panel().Tick(); }),
              "Angle Attack 5.7\370-2.9\370"
              "Angle Slide 1.7"
              "Pitch  10.0\370Roll  0.0\370");
    EXPECT_FLOAT_EQ(pAircraft->m_fMaxAngleAttack, 0.1f);
}

TEST_F(InstrumentPanelTest, AltitudeNeedlesPointUpAtZeroAndTheLongOneDownAtFiveMetres)
{
    GraphicsOn();
    struct Case {
        float fHeight;
        int nAbove; // the colour 6 pixels above the centre, on the needles' way up
        int nBelow; // the colour 26 pixels below it
    } cases[] = {
        {0.0f, 9, 0},  // the long needle covers the other two
        {5.0f, 15, 9}, // the short needle still up, the long one down
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fHeight);
        Flying(c.fHeight, Vector(0.0f, 0.0f, 0.0f));
        FreshPage();
        Panel().DrawMainInstruments();
        EXPECT_NEAR(Panel().m_gauge_altitude.m_fAngle1, 0.6283185f * c.fHeight + kPi / 2.0f, 1e-5);
        EXPECT_EQ(Pixel(199, 303), c.nAbove);
        EXPECT_EQ(Pixel(199, 335), c.nBelow);
        if (c.fHeight == 0.0f) {
            EXPECT_EQ(Count(9, 199, 280, 199, 309), 30); // the whole long needle, straight up
        }
    }
}

TEST_F(InstrumentPanelTest, StallWarningOnlyInFlightAndEvenWithTheDisplayOff)
{
    GraphicsOn();
    // "STALL Warning" as the screen draws it at (5, 60), left and bottom justified.
    plat::Screen ref;
    ref.SetTextStyle(2, 0, 4);
    ref.SetTextJustify(0, 0);
    ref.SetColor(12);
    ref.OutTextXY(5, 60, "STALL Warning");
    const float kDeg = kPi / 180.0f;
    const Vector vFlight(-15.0f, 0.0f, 0.0f);
    struct Case {
        const char *what;
        Vector vVel;
        float fLeft, fRight; // the wings' angles of attack
        int nTouching;       // the force slot of a wheel or crash point on the ground, or -1
        float fAirborne;     // seconds off the ground before this frame
        bool bWarning;
    } cases[] = {
        {"at rest, wings at 28 degrees", Vector(0.0f, 0.0f, 0.0f), 0.5f, 0.1f, -1, 1.0f, false},
        {"slower than 1 m/s", Vector(-0.9f, 0.0f, 0.3f), 0.5f, 0.1f, -1, 1.0f, false},
        {"in flight at 13 degrees", vFlight, 0.23f, 0.1f, -1, 1.0f, false},
        {"in flight at 17 degrees", vFlight, 0.3f, 0.1f, -1, 1.0f, true},
        // The threshold is 14 degrees, whichever wing passes it.
        {"in flight at 13.9 degrees", vFlight, 13.9f * kDeg, 0.1f, -1, 1.0f, false},
        {"in flight at 14.1 degrees", vFlight, 14.1f * kDeg, 0.1f, -1, 1.0f, true},
        {"the right wing alone at 17 degrees", vFlight, 0.1f, 0.3f, -1, 1.0f, true},
        {"the right wing alone at 14.1 degrees", vFlight, 0.1f, 14.1f * kDeg, -1, 1.0f, true},
        {"the right wing alone at 13.9 degrees", vFlight, 0.1f, 13.9f * kDeg, -1, 1.0f, false},
        // Only in flight: nothing on the ground, for half a second.
        {"rolling on the tail wheel at 17 degrees", Vector(-4.5f, 0.0f, 0.0f), 0.3f, 0.1f, Aircraft::FORCE_WHEEL + 2,
         1.0f, false},
        {"on a main wheel at 17 degrees", vFlight, 0.3f, 0.1f, Aircraft::FORCE_WHEEL, 1.0f, false},
        {"on a crash point at 17 degrees", vFlight, 0.3f, 0.1f, Aircraft::FORCE_CRASH + 4, 1.0f, false},
        {"a fifth of a second off the ground at 17 degrees", vFlight, 0.3f, 0.1f, -1, 0.2f, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Flying(20.0f, c.vVel);
        for (int i = Aircraft::FORCE_WHEEL; i < Aircraft::NUMBER_OF_FORCES; ++i)
            pAircraft->m_pvfF[i].m_vDir = Vector(0.0f, 0.0f, 0.0f);
        if (c.nTouching >= 0)
            pAircraft->m_pvfF[c.nTouching].m_vDir = Vector(0.0f, 4.0f, 0.0f); // the ground pushes
        Panel().m_fAirborne = c.fAirborne;
        pAircraft->m_fLAngleAttack = c.fLeft;
        pAircraft->m_fRAngleAttack = c.fRight;
        FreshPage();
        Panel().Tick();
        int nText = 0, nMissing = 0;
        for (int y = 40; y < 70; ++y)
            for (int x = 0; x < 150; ++x)
                if (ref.Pixel(0, x, y)) {
                    ++nText;
                    nMissing += Pixel(x, y) != 12;
                }
        ASSERT_GT(nText, 50);
        EXPECT_EQ(nMissing, c.bWarning ? 0 : nText);
        // Without a stall the display that is off draws nothing at all.
        if (!c.bWarning) {
            EXPECT_EQ(Count(12, 0, 0, 150, 70) + Count(7, 0, 0, 150, 70) + Count(14, 0, 0, 150, 70), 0);
        }
    }
}

TEST_F(InstrumentPanelTest, BTogglesTheThrustBarAndTheStickDisplayTogether)
{
    GraphicsOn();
    InstrumentPanel &p = Panel();
    auto shown = [&] {
        FreshPage();
        p.Tick();
        const bool bBar = Pixel(492, 260) == 15;        // the thrust bar's scale
        const bool bBox = Count(8, 479, 340, 639, 345) > 100; // the stick display's frame
        EXPECT_EQ(bBar, bBox);
        return bBar;
    };
    ASSERT_TRUE(shown());
    TapDuringTick(InstrumentPanel::KEY_INPUT_FEEDBACK);
    EXPECT_EQ(p.m_bVisibleInputFeedback, 0);
    EXPECT_EQ(p.m_bVisibleThrust, 0);
    EXPECT_FALSE(shown());
    TapDuringTick(InstrumentPanel::KEY_INPUT_FEEDBACK);
    EXPECT_EQ(p.m_bVisibleInputFeedback, 1);
    EXPECT_EQ(p.m_bVisibleThrust, 1);
    EXPECT_TRUE(shown());

    // With the thrust bar off on its own, B puts both off, then both on.
    p.m_bVisibleThrust = 0;
    TapDuringTick(InstrumentPanel::KEY_INPUT_FEEDBACK);
    EXPECT_EQ(p.m_bVisibleInputFeedback, 0);
    EXPECT_EQ(p.m_bVisibleThrust, 0);
    TapDuringTick(InstrumentPanel::KEY_INPUT_FEEDBACK);
    EXPECT_EQ(p.m_bVisibleInputFeedback, 1);
    EXPECT_EQ(p.m_bVisibleThrust, 1);
}

TEST_F(InstrumentPanelTest, KeysChangeOneStepPerPress)
{
    InstrumentPanel &p = Panel();
    Texts([&] {
        TapDuringTick(InstrumentPanel::KEY_MAIN_INSTRUMENTS);
        EXPECT_EQ(p.m_bVisibleMainInstruments, 0);
        TapDuringTick(InstrumentPanel::KEY_MAIN_INSTRUMENTS);
        EXPECT_EQ(p.m_bVisibleMainInstruments, 1);
        TapDuringTick(InstrumentPanel::KEY_ARTIFICIAL_HORIZON);
        EXPECT_EQ(p.m_bVisibleArtificialHorizon, 1);
        for (int nExpected : {1, 2, 0, 1}) {
            TapDuringTick(InstrumentPanel::KEY_ANGLE_ATTACK);
            EXPECT_EQ(p.m_nVisibleAngleAttack, nExpected);
            TapDuringTick(InstrumentPanel::KEY_ANGLE_SLIDE);
            EXPECT_EQ(p.m_nVisibleAngleSlide, nExpected);
        }
        // Not held: nothing changes and nothing waits.
        const long nPumps = backend.pumps;
        p.Tick();
        EXPECT_EQ(backend.pumps, nPumps);
        EXPECT_EQ(p.m_nVisibleAngleAttack, 1);
    });
}

TEST_F(InstrumentPanelTest, AKeyShowsInThePageDrawnInItsTick)
{
    // The panel reads its keys before it draws: the page drawn in the tick that takes a key
    // already shows what the key changed, as the pages of every other key do.
    GraphicsOn();
    const struct {
        int nKey;
        const char *what;
        int nColor, x1, y1, x2, y2; // pixels of the instrument the key switches
    } cases[] = {
        {InstrumentPanel::KEY_MAIN_INSTRUMENTS, "I: the dials' frames", 8, 159, 280, 470, 349},
        {InstrumentPanel::KEY_ARTIFICIAL_HORIZON, "H: the horizon's circle", 7, 269, 190, 369, 270},
        {InstrumentPanel::KEY_INPUT_FEEDBACK, "B: the stick display's frame", 8, 479, 340, 639, 345},
        {InstrumentPanel::KEY_ANGLE_ATTACK, "6: the angle of attack's label", 7, 5, 52, 70, 68},
        {InstrumentPanel::KEY_ANGLE_SLIDE, "7: the angle of slide's base line", 7, 55, 100, 145, 100},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FreshPage();
        Panel().Tick();
        const bool bBefore = Count(c.nColor, c.x1, c.y1, c.x2, c.y2) > 10;
        FreshPage();
        TapDuringTick(c.nKey);
        EXPECT_NE(Count(c.nColor, c.x1, c.y1, c.x2, c.y2) > 10, bBefore);
    }
}

TEST_F(InstrumentPanelTest, HorizonLineOnlyWhereItCrossesTheCircle)
{
    GraphicsOn();
    Panel().m_bVisibleArtificialHorizon = 1;
    Panel().m_bVisibleMainInstruments = 0;
    struct Case {
        const char *what;
        Vector rotation;
        int x, y; // a pixel of the horizon line, or x -1 for none
    } cases[] = {
        {"level", Vector(0.0f, 0.0f, 0.0f), 290, 230},
        {"20 degrees nose up", Vector(-kPi / 9.0f, 0.0f, 0.0f), 290, 230 + static_cast<int>(0.7292f * 22.2f)},
        {"60 degrees nose up", Vector(-kPi / 3.0f, 0.0f, 0.0f), -1, 0},
        {"60 degrees nose down", Vector(kPi / 3.0f, 0.0f, 0.0f), -1, 0},
        {"rolled 90 degrees left", Vector(0.0f, 0.0f, -kPi / 2.0f), 319, 205},
        {"rolled 90 degrees right", Vector(0.0f, 0.0f, kPi / 2.0f), 319, 205},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        pAircraft->m_mSys.AssignRotationMatrix(c.rotation);
        FreshPage();
        Panel().Tick();
        const int nLine = Count(3, 269, 193, 369, 267);
        if (c.x < 0) {
            EXPECT_EQ(nLine, 0);
        } else {
            EXPECT_GT(nLine, 60);
            // A near-vertical line may lean by a pixel.
            EXPECT_TRUE(Pixel(c.x, c.y) == 3 || Pixel(c.x - 1, c.y) == 3) << c.x << "," << c.y;
        }
        // The circle and the aircraft symbol are always there.
        EXPECT_GT(Count(7, 269, 193, 369, 267), 150);
        EXPECT_EQ(Pixel(312, 230), 15);
        EXPECT_EQ(Pixel(326, 230), 15);
    }
}

TEST_F(InstrumentPanelTest, CompassKeptWithTheNoseStraightUp)
{
    Flying(30.0f, Vector(-12.0f, 0.0f, 0.0f));
    double d = -1.0;
    ASSERT_TRUE(Heading(d));
    EXPECT_EQ(d, 270.0);
    const float fNeedle = Panel().m_gauge_compass.m_fAngle1;
    for (float fSign : {1.0f, -1.0f}) {
        // The fuselage axis vertical: straight up, then straight down.
        pAircraft->m_mSys =
            Matrix33(Vector(1.0f, 0.0f, 0.0f), Vector(0.0f, 0.0f, fSign), Vector(0.0f, -fSign, 0.0f));
        EXPECT_FALSE(Heading(d));
        EXPECT_EQ(Panel().m_gauge_compass.m_fAngle1, fNeedle);
    }
}

TEST_F(InstrumentPanelTest, HeadingAlwaysBetween0And360)
{
    struct Case {
        float fYaw; // rotation about the vertical
        double d;
    } cardinal[] = {{0.0f, 0.0}, {-kPi / 2.0f, 270.0}, {kPi, 180.0}, {kPi / 2.0f, 90.0}};
    for (const Case &c : cardinal) {
        pAircraft->m_mSys.AssignRotationMatrix(Vector(0.0f, c.fYaw, 0.0f));
        double d = -1.0;
        ASSERT_TRUE(Heading(d));
        EXPECT_NEAR(d, c.d, 0.5) << c.fYaw;
    }
    // All round, tilted too, and on both sides of north.
    for (float fYaw = -7.0f; fYaw < 7.0f; fYaw += 0.01f)
        for (float fPitch : {0.0f, 0.7f}) {
            pAircraft->m_mSys.AssignRotationMatrix(Vector(fPitch, fYaw, 0.3f));
            double d = -1.0;
            ASSERT_TRUE(Heading(d));
            ASSERT_GE(d, 0.0) << fYaw;
            ASSERT_LE(d, 360.0) << fYaw;
        }
}

TEST_F(InstrumentPanelTest, RadarShowsTargetsAndTheRunwayOnTheCompassFace)
{
    GraphicsOn();
    Flying(10.0f, Vector(-10.0f, 0.0f, 0.0f));
    // The runway 10 pixels left of the centre and 15 below it, the target 20 pixels right (out
    // of the needle's way, which points left).
    pAircraft->m_vPos.x = 100.0f;
    pAircraft->m_vPos.z = -150.0f;
    Tank &target = pMain->m_pdbTank[0];
    target.m_vPos = Vector(300.0f, 0.0f, -150.0f);
    Bullet::AddTarget(&target);
    FreshPage();
    Panel().DrawMainInstruments();
    Bullet::RemoveTarget(&target);
    EXPECT_EQ(Pixel(429, 324), 15);
    EXPECT_EQ(Pixel(459, 309), 12);
}

TEST_F(InstrumentPanelTest, StickDisplayFollowsTheControlsAndTheTrim)
{
    GraphicsOn();
    Panel().m_bVisibleMainInstruments = 0;
    const float A = 0.7292f;
    pMain->m_pInput->m_pMouse->m_fElevatorTrim = 0.5f;
    fAileron = 1.0f;   // the stick at the right edge of the box
    fElevator = -0.5f; // pulled half way
    fRudder = -1.0f;
    FreshPage();
    Panel().Tick();
    const int t = static_cast<int>(A * 80.0f);
    const int ey = static_cast<int>(-80.0f * A * fElevator - 0.5f);
    EXPECT_EQ(Pixel(559 + 80 - 5, 287 + ey), 15);  // the stick's cross at the right edge
    EXPECT_EQ(Pixel(559 - 79, 287 - t + 5), 15);   // the rudder mark at the left edge
    EXPECT_EQ(Pixel(552, static_cast<int>(287 - (0.5f * 80.0f * A + 0.5f))), 3); // the trim mark
    // The trim mark belongs to the mouse controllers only.
    pAircraft->SelectController(CONTROLLER_JOYSTICK_2AXIS_AILERON);
    float *pfInput[3] = {&fAileron, &fRudder, &fElevator};
    for (int i = 0; i < 3; ++i)
        pAircraft->m_ppInputAxis[i] = pfInput[i];
    FreshPage();
    Panel().Tick();
    EXPECT_EQ(Count(3, 479, 229, 639, 345), 0);
}

TEST_F(InstrumentPanelTest, NoFreezeAfterTheEmergencyReleaseWithBHeld)
{
    Keyboard &keyboard = *pMain->m_pInput->m_pKeyboard;
    plat::SetKeyHandler(nullptr);
    ASSERT_EQ(keyboard.Init(), 1);
    // Any wait now would be on a key that no release can reach: count the passes instead.
    static int s_nWaits;
    s_nWaits = 0;
    backend.onIdle = [] {
        if (++s_nWaits > 1000)
            std::memset(KeyboardBase::ms_cKeyBuffer, 0, sizeof KeyboardBase::ms_cKeyBuffer);
    };
    for (int k : {0x25, 0x12, 0x15, 0x30})
        plat::DeliverKey(k, true);
    keyboard.Getch(); // the emergency release
    ASSERT_EQ(keyboard.m_bKeybInitialised, 0);
    plat::DeliverKey(InstrumentPanel::KEY_INPUT_FEEDBACK, false);
    plat::DeliverKey(InstrumentPanel::KEY_INPUT_FEEDBACK, true);
    plat::DeliverKey(InstrumentPanel::KEY_INPUT_FEEDBACK, false);
    Texts([&] { Panel().Tick(); });
    EXPECT_EQ(s_nWaits, 0);
    EXPECT_EQ(Panel().m_bVisibleInputFeedback, 1);
    while (plat::ConsoleKbhit())
        plat::ConsoleGetch(); // the keys that went to the console
    keyboard.Close();
    plat::SetKeyHandler(nullptr);
}

TEST_F(InstrumentPanelTest, AngleOfAttackNumbersOverprintNeitherTheFrameRateLineNorTheirOwnLabel)
{
    GraphicsOn();
    Panel().m_bVisibleMainInstruments = 0;
    Panel().m_bVisibleThrust = Panel().m_bVisibleInputFeedback = 0;
    const float kDeg = kPi / 180.0f;
    struct Case {
        int nDisplay;
        float fLeft, fRight; // degrees
    } cases[] = {
        {1, 10, 5},   {1, -5, -5},  {1, -30, -40}, {1, 45, 0},   {1, 80, 80},  {1, 0, 0},
        {2, 8, 7},    {2, -5, -6},  {2, 60, -20},  {2, 85, 85},  {2, -40, 30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "display " << c.nDisplay << ", " << c.fLeft << " and " << c.fRight);
        Flying(0.3f, Vector(0.0f, 0.0f, 0.0f)); // standing: no stall, the title "Angle Attack"
        Panel().m_nVisibleAngleAttack = c.nDisplay;
        pAircraft->m_fLAngleAttack = c.fLeft * kDeg;
        pAircraft->m_fRAngleAttack = c.fRight * kDeg;
        FreshPage();
        Panel().AngleAttack();
        pMain->FrameRate(); // drawn after the panel, as in the flight's frame
        // Each number as drawn alone at its place: the end of its wing line, shortened under the
        // frame-rate line, the number moved into the band above the base line.
        struct Number {
            int nPivotX, nSide;
            float fAngle;
            int nHoriz;
        };
        std::vector<Number> numbers;
        if (c.nDisplay == 2)
            numbers = {{100, -1, c.fLeft * kDeg, 2}, {100, 1, c.fRight * kDeg, 0}};
        else
            numbers = {{5, 1, std::max(c.fLeft, c.fRight) * kDeg, 0}};
        for (const Number &n : numbers) {
            double fRadius = 45.0;
            if (50 - fRadius * std::sin(n.fAngle) < InstrumentPanel::ATTACK_TOP)
                fRadius = (50 - InstrumentPanel::ATTACK_TOP) / std::sin(n.fAngle);
            int nX = 0, nY = 0;
            InstrumentPanel::AttackNumberAt(static_cast<int>(n.nPivotX + n.nSide * fRadius * std::cos(n.fAngle)),
                                            static_cast<int>(50 - fRadius * std::sin(n.fAngle)), nX, nY);
            char text[32];
            std::snprintf(text, sizeof text, "% 3.1f\370", n.fAngle / kDeg);
            const auto pixels = TextPixels(nX, nY, 4, text, n.nHoriz, 0);
            ASSERT_FALSE(pixels.empty());
            EXPECT_EQ(TextPixelsShown(pixels, [&](int x, int y) { return Pixel(x, y) == 14; }), pixels.size())
                << "the number whole, in yellow: " << text;
            int x1 = 640, y1 = 350, x2 = -1, y2 = -1;
            for (const auto &[x, y] : pixels) {
                x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
            }
            EXPECT_EQ(Count(0, x1, y1, x2, y2) + Count(14, x1, y1, x2, y2), (x2 - x1 + 1) * (y2 - y1 + 1))
                << "its box holds no other colour: " << text;
        }
    }
}

TEST_F(InstrumentPanelTest, RollReadsFromMinus180To180AndNoNumberReadsMinusZero)
{
    Panel().m_bVisibleMainInstruments = 1;
    Panel().m_bVisibleThrust = Panel().m_bVisibleInputFeedback = 0;
    Panel().m_bVisibleArtificialHorizon = 1;
    pAircraft->m_fThrust = 0.0f;
    // A 2.8 degree bank to the left reads -2.8; level flight a hair below every zero reads 0.
    Flying(-0.3f, Vector(-10.0f, -0.04f, 0.0f));
    pAircraft->m_vAirVelCM = Vector(-10.0f, -0.0001f, 0.0f);
    pAircraft->m_mSys.AssignRotationMatrix(Vector(0.0f, -kPi / 2.0f, 0.0f));
    Matrix33 bank;
    bank.AssignRotationMatrix(Vector(0.0f, 0.0f, 2.8f * kPi / 180.0f));
    pAircraft->m_mSys = bank * pAircraft->m_mSys;
    const std::string shown = Texts([&] { Panel().Tick(); });
    EXPECT_NE(shown.find("Roll -2.8\370"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("-0"), std::string::npos) << shown;
    EXPECT_NE(shown.find("   0m"), std::string::npos) << shown;
    EXPECT_NE(shown.find("+0.0"), std::string::npos) << shown;
    EXPECT_NE(shown.find("VelAngle 0.00"), std::string::npos) << shown;
    struct Case {
        float fRollDeg;
        const char *strShown;
    } cases[] = {{90.0f, "Roll  90.0"}, {179.0f, "Roll  179.0"}, {-179.0f, "Roll -179.0"}, {-90.0f, "Roll -90.0"}};
    for (const Case &c : cases) {
        Flying(20.0f, Vector(-10.0f, 0.0f, 0.0f));
        pAircraft->m_mSys.AssignRotationMatrix(Vector(0.0f, -kPi / 2.0f, 0.0f));
        bank.AssignRotationMatrix(Vector(0.0f, 0.0f, -c.fRollDeg * kPi / 180.0f));
        pAircraft->m_mSys = bank * pAircraft->m_mSys;
        const std::string text = Texts([&] { Panel().DrawArtificialHorizon(); });
        EXPECT_NE(text.find(c.strShown), std::string::npos) << c.fRollDeg << ": " << text;
    }
}

TEST_F(InstrumentPanelTest, TheStickDisplaysMarksAreNamedAboveItsBox)
{
    GraphicsOn();
    Panel().m_bVisibleMainInstruments = 0;
    FreshPage();
    Panel().Tick();
    const struct {
        int nX, nColour;
        const char *strLabel;
    } legend[] = {{482, 15, "+ stick"}, {530, 9, "+ centre"}, {588, 3, "- trim"}};
    for (const auto &l : legend) {
        SCOPED_TRACE(l.strLabel);
        const auto pixels = TextPixels(l.nX, InstrumentPanel::LEGEND_Y, 4, l.strLabel, 0, 1);
        EXPECT_EQ(TextPixelsShown(pixels, [&](int x, int y) { return Pixel(x, y) == l.nColour; }), pixels.size());
    }
}

} // namespace
