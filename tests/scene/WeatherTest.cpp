/*
 * Follows the wind from the keys to what is shown and felt. SetWind or a held key changes speed,
 * direction and vertical part, Tick brings the arrows, the text and the thermal's mark up to date,
 * and AirAt adds thermals and turbulence to the mean wind. Speeds are metres a second inside and
 * km/h in the text; direction 0 blows towards -z and 90 towards +x. The first fixture runs without
 * graphics mode, so the text can be caught from stdout; the second opens the screen and counts
 * pixels by colour.
 */
#include "scene/Weather.h"

#include "graphics/Graph2D.h"
#include "input/KeyCodes.h"
#include "screen/Screen.h"
#include "scene/Anemoscope.h"
#include "support/SceneWorld.h"

#include <cmath>

namespace {


class WeatherTest : public SceneWorld {
protected:
    void SetUp() override
    {
        SceneWorld::SetUp();
        testing::internal::CaptureStdout();
        ASSERT_TRUE(weather.Init());
        weather.AddVisual(&MainList());
        testing::internal::GetCapturedStdout();
    }
    // A held key acts once in each Tick, so nFrames is the number of steps taken.
    void HoldFor(int nKey, int nFrames)
    {
        Press(nKey);
        for (int i = 0; i < nFrames; i++)
            weather.Tick();
        Release(nKey);
    }
    Weather weather;
};

TEST_F(WeatherTest, StartsWithFiveKilometresAnHourTowardsPlusX)
{
    EXPECT_FLOAT_EQ(weather.m_vWind.x, 1.3888888f);
    EXPECT_EQ(weather.m_vWind.y, 0.0f);
    // Only near 0, since the cosine of 90 degrees is not exactly 0 in floating point.
    EXPECT_NEAR(weather.m_vWind.z, 0.0f, 1e-6f);
    float fSpeed, fDir, fVert;
    weather.GetWind(&fSpeed, &fDir, &fVert);
    EXPECT_EQ(fSpeed, 1.3888888f);
    EXPECT_EQ(fDir, 90.0f);
    EXPECT_EQ(fVert, 0.0f);
    EXPECT_EQ(weather.m_bShowWindSpeed, 0);
}

TEST_F(WeatherTest, DirectionZeroBlowsTowardsMinusZ)
{
    weather.SetWind(2.0f, 0.0f, 0.5f);
    EXPECT_NEAR(weather.m_vWind.x, 0.0f, 1e-6f);
    EXPECT_EQ(weather.m_vWind.y, 0.5f);
    EXPECT_FLOAT_EQ(weather.m_vWind.z, -2.0f);
    weather.SetWind(2.0f, 180.0f, 0.0f);
    EXPECT_FLOAT_EQ(weather.m_vWind.z, 2.0f);
}

// Speed stops at 0 and 50 km/h, the vertical part at 10 km/h either way. Direction goes in steps
// of 5 and stays within 0 to 359: D from 355 gives 0, while S lands on 359 whenever it would pass
// below 0, from 0 as from 4, and then goes on to 354.
TEST_F(WeatherTest, KeysChangeTheWindWithinTheirLimits)
{
    struct Case {
        int nKey, nFrames;
        float fSpeed, fDir, fVert;       // before
        float fSpeedAfter, fDirAfter, fVertAfter;
    } cases[] = {
        {kKeyX, 100, 1.3888888f, 90, 0, 13.888889f, 90, 0}, // 50 km/h
        {kKeyZ, 3, 0.5f, 90, 0, 0.0f, 90, 0},
        {kKeyM, 50, 0, 90, 0, 0, 90, 2.7777777f},
        {kKeyN, 50, 0, 90, 0, 0, 90, -2.7777777f},
        {kKeyD, 1, 0, 355, 0, 0, 0, 0},   // not 360
        {kKeyD, 2, 0, 350, 0, 0, 0, 0},
        {kKeyS, 1, 0, 0, 0, 0, 359, 0},   // not 355
        {kKeyS, 1, 0, 4, 0, 0, 359, 0},
        {kKeyS, 2, 0, 0, 0, 0, 354, 0},
    };
    for (const Case &c : cases) {
        // Each case starts from its own wind, so the order of the cases does not matter.
        weather.SetWind(c.fSpeed, c.fDir, c.fVert);
        HoldFor(c.nKey, c.nFrames);
        float fSpeed, fDir, fVert;
        weather.GetWind(&fSpeed, &fDir, &fVert);
        EXPECT_EQ(fSpeed, c.fSpeedAfter) << c.nKey;
        EXPECT_EQ(fDir, c.fDirAfter) << c.nKey;
        EXPECT_EQ(fVert, c.fVertAfter) << c.nKey;
        // The vector follows every change.
        float d = fDir * 3.14159265f / 180.0f;
        EXPECT_NEAR(weather.m_vWind.x, fSpeed * std::sin(d), 1e-5f);
        EXPECT_NEAR(weather.m_vWind.y, fVert, 1e-6f);
        EXPECT_NEAR(weather.m_vWind.z, -fSpeed * std::cos(d), 1e-5f);
    }
}

TEST_F(WeatherTest, FullWindReadsFiftyKilometresAnHour)
{
    HoldFor(kKeyX, 100);
    // Keeps the speed the key reached, 13.888889 * 3.6 = 50.0 km/h, and sets the vertical part to
    // -2.7777777 * 3.6 = -10.0.
    weather.SetWind(weather.m_fWindHorizontalSpeed, 355.0f, -2.7777777f);
    testing::internal::CaptureStdout(); // without graphics mode the text goes to the console
    weather.Draw();
    std::string text = testing::internal::GetCapturedStdout();
    EXPECT_NE(text.find("Wind"), std::string::npos) << text;
    EXPECT_NE(text.find("Horizontal 50.0km/h"), std::string::npos) << text;
    EXPECT_NE(text.find("Vertical   -10.0km/h"), std::string::npos) << text;
    // Octal 370 is the degree sign in the PC's code page 437, not in Latin-1 or UTF-8.
    EXPECT_NE(text.find("Direction  355\370"), std::string::npos) << text;
}

TEST_F(WeatherTest, OnlyTheFirstHeldKeyActs)
{
    weather.SetWind(1.0f, 90.0f, 0.0f);
    Press(kKeyX);
    Press(kKeyD);
    weather.Tick();
    float fSpeed, fDir, fVert;
    weather.GetWind(&fSpeed, &fDir, &fVert);
    // One step of X is 1 km/h: 1 + 1 / 3.6 = 1.2777778. D is down as well, yet the direction stays
    // at 90.
    EXPECT_FLOAT_EQ(fSpeed, 1.2777778f);
    EXPECT_EQ(fDir, 90.0f);
}

TEST_F(WeatherTest, WTogglesTheTextOnceHoweverLongItIsHeld)
{
    // The second round starts with the text switched on by the first, so both ways of the toggle
    // are covered.
    for (int nPumps : {1, 50}) {
        int bBefore = weather.m_bShowWindSpeed;
        Press(kKeyW);
        // Armed before the ticks because the release has to come while Tick runs: 50 pumps within
        // three ticks mean that Tick itself pumps until the key is up.
        ReleaseAfterPumps::Arm(backend, kKeyW, nPumps);
        testing::internal::CaptureStdout(); // the text goes to the console without graphics
        weather.Tick();
        weather.Tick();
        weather.Tick();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(ReleaseAfterPumps::s_nPumpsSeen, nPumps);
        EXPECT_EQ(weather.m_bShowWindSpeed, !bBefore);
    }
}

TEST_F(WeatherTest, ArrowsShowTheWindAndItsGroundPart)
{
    // Straight up: the top arrow points up, the ground arrow has no length.
    weather.SetWind(0.0f, 90.0f, 2.7777777f);
    // SetWind changes only the wind; the arrows take it over in Tick.
    weather.Tick();
    Anemoscope &a = *weather.m_pAnemoscope;
    EXPECT_TRUE(a.m_force.m_vPos == Vector(-6.0f, 1.0f, -4.0f));
    EXPECT_TRUE(a.m_forceShadow.m_vPos == Vector(-6.0f, 0.0f, -4.0f));
    // The third axis of the arrow's matrix runs along the arrow; its length is divided out to
    // leave the direction.
    Vector vAlong = a.m_force.m_mSys.v3;
    vAlong.Normalize(nullptr);
    EXPECT_NEAR(vAlong.y, 1.0f, 1e-6f);
    // Magnitudes cannot be negative, so a sum of 0 means that all three axes are 0 and the arrow
    // has shrunk to nothing.
    EXPECT_EQ(a.m_forceShadow.m_mSys.v1.Magnitude() + a.m_forceShadow.m_mSys.v2.Magnitude() +
                  a.m_forceShadow.m_mSys.v3.Magnitude(),
              0.0f);
    // A slanting wind: the ground arrow is its horizontal part.
    weather.SetWind(2.0f, 90.0f, 1.0f);
    weather.Tick();
    EXPECT_TRUE(a.m_force.m_vDir == weather.m_vWind);
    EXPECT_EQ(a.m_forceShadow.m_vDir.y, 0.0f);
    EXPECT_EQ(a.m_forceShadow.m_vDir.x, weather.m_vWind.x);
}

TEST_F(WeatherTest, AddsThePoleAndTwoArrowsAndRemovesThem)
{
    Anemoscope &a = *weather.m_pAnemoscope;
    ASSERT_NE(Anemoscope::ms_pFigPole, nullptr);
    const Visual &pole = MainList().m_pVisual[a.m_nPoleVisualID];
    EXPECT_EQ(pole.m_pFig, Anemoscope::ms_pFigPole);
    // The pole shares the top arrow's position by pointer, so the two cannot drift apart.
    EXPECT_EQ(pole.m_pvPos, &a.m_force.m_vPos);
    EXPECT_EQ(MainList().m_pVisual[a.m_nVisualForceID].m_nColor, 10);
    EXPECT_EQ(MainList().m_pVisual[a.m_nVisualForceShadowID].m_nColor, 8);
    weather.RemoveVisual();
    // Goes through every slot, since a slot is free when its figure is null. Nothing else may be
    // in the main list for this to hold.
    for (int i = 0; i < MainList().m_nMaxVisual; i++)
        EXPECT_EQ(MainList().m_pVisual[i].m_pFig, nullptr) << i;
}

TEST_F(WeatherTest, TheAirIsTheMeanWindAloneUntilTurbulenceOrThermalsAreChosen)
{
    weather.SetWind(3.0f, 45.0f, 0.5f);
    for (int i = 0; i < 100; ++i)
        weather.Tick();
    for (const Vector &p : {Vector(0.0f, 0.3f, 0.0f), Vector(120.0f, 80.0f, -40.0f)})
        EXPECT_TRUE(weather.AirAt(p) == weather.m_vWind);
    // A thermal adds its rising air.
    weather.SetAir(Turbulence::OFF, Thermals::FEW);
    // Has to follow SetAir, because PlaceOnly refuses while thermals are off. The thermal is 60 s
    // old and so fully grown, with 2 m/s at its core.
    ASSERT_TRUE(weather.m_thermals.PlaceOnly({Vector(10.0f, 0.0f, 10.0f), 2.0f, 30.0f, 60.0f, 200.0f}));
    const Vector vAir = weather.AirAt(Vector(10.0f, 100.0f, 10.0f));
    EXPECT_EQ(vAir.x, weather.m_vWind.x);
    EXPECT_NEAR(vAir.y, weather.m_vWind.y + 2.0f * Thermals::AtHeight(100.0f), 1e-5f);
    // Turbulence moves it on from frame to frame.
    weather.SetAir(Turbulence::MODERATE, Thermals::OFF);
    weather.Tick();
    const Vector a = weather.AirAt(Vector(0.0f, 50.0f, 0.0f));
    weather.Tick();
    EXPECT_FALSE(a == weather.AirAt(Vector(0.0f, 50.0f, 0.0f)));
    EXPECT_FALSE(a == weather.m_vWind);
}

TEST_F(WeatherTest, WMarksTheNearestThermalOnTheGround)
{
    weather.SetWind(0.0f, 0.0f, 0.0f); // the thermal stays where it is put
    weather.SetAir(Turbulence::OFF, Thermals::FEW);
    ASSERT_TRUE(weather.m_thermals.PlaceOnly({Vector(50.0f, 0.0f, -30.0f), 2.0f, 30.0f, 60.0f, 200.0f}));
    // Counts the visuals of colour 14 at the thermal's centre. The figure is tested first, so
    // m_pvPos is followed only for a slot in use.
    auto Marks = [&] {
        int n = 0;
        for (int i = 0; i < MainList().m_nMaxVisual; i++) {
            const Visual &v = MainList().m_pVisual[i];
            n += v.m_pFig != nullptr && v.m_nColor == 14 && v.m_pvPos->ApproxEqual(Vector(50.0f, 0.0f, -30.0f));
        }
        return n;
    };
    testing::internal::CaptureStdout();
    weather.Tick();
    EXPECT_EQ(Marks(), 0) << "not without the wind text";
    weather.m_bShowWindSpeed = 1;
    weather.Tick();
    // A second Tick must keep the one mark and not add another.
    weather.Tick();
    const std::string text = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Marks(), 1);
    // The centre is sqrt(50 * 50 + 30 * 30) = 58.3 m from the origin, shown as 58.
    EXPECT_NE(text.find("Thermal    58m 2.0m/s"), std::string::npos) << text;
    weather.m_bShowWindSpeed = 0;
    weather.Tick();
    EXPECT_EQ(Marks(), 0);
}

// The wind text, drawn on the drawing page of a real screen.
class WeatherTextTest : public WeatherTest {
protected:
    void SetUp() override
    {
        WeatherTest::SetUp();
        pMain->m_pGraph2D->InitGraph(9, 1);
    }
    void TearDown() override
    {
        // Graphics are closed first, while the scene that owns pMain is still up.
        pMain->m_pGraph2D->CloseGraph();
        WeatherTest::TearDown();
    }
    // Pixels of colour nColor in the text's corner of the drawing page.
    int CountTextPixels(int nColor)
    {
        plat::Screen &screen = plat::GetScreen();
        int n = 0;
        for (int y = 280; y < 335; y++)
            for (int x = 0; x < 300; x++)
                n += screen.Pixel(screen.ActivePage(), x, y) == nColor;
        return n;
    }
};

// The limit itself still counts as normal: 5.0 is drawn in colour 2 and 5.0001 in colour 12.
TEST_F(WeatherTextTest, TextTurnsLightRedAboveFiveMetresASecond)
{
    struct Case {
        float fSpeed;
        int nColor;
    } cases[] = {{1.0f, 2}, {5.0f, 2}, {5.0001f, 12}, {13.888889f, 12}};
    for (const Case &c : cases) {
        // Wipes the text of the case before, whose colour would otherwise be counted as well.
        plat::GetScreen().ClearDevice();
        weather.SetWind(c.fSpeed, 90.0f, 0.0f);
        // Draw shows the text even with m_bShowWindSpeed at 0; it is Tick that looks at the flag.
        weather.Draw();
        int nOther = c.nColor == 2 ? 12 : 2;
        EXPECT_GT(CountTextPixels(c.nColor), 100) << c.fSpeed;
        EXPECT_EQ(CountTextPixels(nOther), 0) << c.fSpeed;
    }
}

TEST_F(WeatherTextTest, TextIsDrawnOnlyWhileShown)
{
    plat::GetScreen().ClearDevice();
    weather.Tick();
    EXPECT_EQ(CountTextPixels(2), 0);
    weather.m_bShowWindSpeed = 1;
    weather.Tick();
    EXPECT_GT(CountTextPixels(2), 100);
}

} // namespace
