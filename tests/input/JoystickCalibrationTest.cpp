#include "input/Joystick.h"

#include "graphics/Graph2D.h"
#include "support/FakeBackend.h"
#include "input/Input.h"
#include "support/InputTestDir.h"
#include "screen/Screen.h"
#include "support/PartialMain.h"
#include "support/FileText.h"
#include "support/CalibrationField.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <array>
#include <map>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What the calibration needs around it: graphics mode, Main with its 2D layer, and the pilot's
// keyboard in Main's input aggregate. Each shown page ends one pass of a calibration step (read,
// draw, flip, wait); the test says which counts the port gives after a page (so from the next
// pass on) and which keys are tapped while a page is shown.
class JoystickCalibrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        main.WithGraph2D().WithKeyboard();
        main->m_pGraph2D->InitGraph(9, 1);
        main->m_pInput->m_pKeyboard->Init();
        backend.onPresent = [this](int page) {
            auto c = counts.find(page);
            if (c != counts.end())
                for (int i = 0; i < 4; ++i)
                    backend.joystick.axis[i] = c->second[i];
            auto k = keys.find(page);
            if (k != keys.end())
                for (unsigned char code : k->second)
                    backend.TapKey(code);
        };
    }
    // The 32 bytes of a record given as its sixteen fields.
    static std::vector<unsigned char> Record(const std::array<uint16_t, 16> &fields)
    {
        std::vector<unsigned char> bytes;
        for (uint16_t f : fields) {
            bytes.push_back(static_cast<unsigned char>(f & 0xFF));
            bytes.push_back(static_cast<unsigned char>(f >> 8));
        }
        return bytes;
    }

    testinput::InputTestDir dir;
    FakeBackend backend;
    PartialMain main; // Graph2D and the pilot's keyboard
    std::map<int, std::array<int, 4>> counts; // after this page, the port gives these counts
    std::map<int, std::vector<unsigned char>> keys; // keys tapped while this page is shown
};

constexpr unsigned char kEnter = 0x1C, kSpace = 0x39, kEscape = 0x01;

TEST_F(JoystickCalibrationTest, TwoStepsEndOnEnterOnlyAndSaveMaximumPlusATenthOfTheRange)
{
    Joystick j;
    j.SetType(CENTRED, CENTRED, NO_AXIS, WHEEL, 4);
    backend.joystick.axis[0] = 200;
    backend.joystick.axis[1] = 190;
    backend.joystick.axis[3] = 150;
    int start = backend.Presents();
    // Centre step: pages 1-3 (Space and Escape on page 1 do not end it, Enter on page 3 does).
    keys[start + 1] = {kSpace, kEscape};
    keys[start + 3] = {kEnter};
    // Extremes step: pages 4-7, the sticks all the way round; Space on page 5, Enter on page 7.
    counts[start + 3] = {50, 340, 0, 40};
    counts[start + 4] = {350, 60, 0, 300};
    counts[start + 5] = {220, 200, 0, 250};
    keys[start + 5] = {kSpace};
    keys[start + 7] = {kEnter};
    j.Calibrate();
    EXPECT_EQ(backend.Presents() - start, 7);
    EXPECT_EQ(j.m_bCalibrating, 0);

    const Joystick::stCalibrateParams &p = j.m_CalibrateParams;
    EXPECT_EQ(p.m_nCentreAx, 200);
    EXPECT_EQ(p.m_nCentreAy, 190);
    EXPECT_EQ(p.m_nCentreBy, 192); // a wheel has no centre: the previous one stays
    EXPECT_EQ(p.m_nMinAx, 50);
    EXPECT_EQ(p.m_nDiffMaxMinAx, 300);
    EXPECT_EQ(p.m_nMaxAx, 350 + 30);
    EXPECT_EQ(p.m_nMinAy, 60);
    EXPECT_EQ(p.m_nDiffMaxMinAy, 280);
    EXPECT_EQ(p.m_nMaxAy, 340 + 28);
    EXPECT_EQ(p.m_nMinBy, 40);
    EXPECT_EQ(p.m_nDiffMaxMinBy, 260);
    EXPECT_EQ(p.m_nMaxBy, 300 + 26);

    std::vector<unsigned char> bytes = ReadBytes(dir.path / "config" / "volantor" / "joystick.cal");
    ASSERT_EQ(bytes.size(), 32u);
    const uint16_t expected[16] = {50, 380, 200, 300, 60, 368, 190, 280, 191, 193 + 28, 192, 288, 40, 326, 192, 260};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(CalibrationField(bytes, i), expected[i]) << "field " << i;

    // The calibrated limits are in use at once.
    backend.joystick.axis[0] = 350;
    ASSERT_EQ(j.Update(), 1);
    EXPECT_FLOAT_EQ(j.m_fAx, 1.0f);
}

TEST_F(JoystickCalibrationTest, CentreAtAnEndOfTheCountRangeStillGivesARange)
{
    // Stick A's x held at count 0 when Enter takes the centre and moved as the key goes down; the
    // throttle's centre (kept from the file) at the top of the 16-bit range. The extremes step
    // starts from just inside the counts, not from limits wrapped round to the other end.
    Joystick j;
    j.SetType(CENTRED, CENTRED, NO_AXIS, WHEEL, 4);
    j.m_CalibrateParams.m_nCentreBy = 0xFFFF;
    backend.joystick.axis[0] = 0;
    backend.joystick.axis[1] = 192;
    backend.joystick.axis[3] = 100;
    int start = backend.Presents();
    keys[start + 1] = {kEnter};
    counts[start + 1] = {200, 192, 0, 100};
    counts[start + 2] = {384, 192, 0, 100};
    keys[start + 3] = {kEnter};
    j.Calibrate();
    EXPECT_EQ(backend.Presents() - start, 3);
    const Joystick::stCalibrateParams &p = j.m_CalibrateParams;
    EXPECT_EQ(p.m_nCentreAx, 0);
    EXPECT_EQ(p.m_nMinAx, 0);
    EXPECT_EQ(p.m_nDiffMaxMinAx, 384);
    EXPECT_EQ(p.m_nMaxAx, 384 + 38);
    EXPECT_EQ(p.m_nMinBy, 100);
    EXPECT_EQ(p.m_nDiffMaxMinBy, 0xFFFF - 100);
}

TEST_F(JoystickCalibrationTest, WheelsOnlySkipTheCentreStepAndNoAxesSkipBoth)
{
    {
        Joystick j;
        j.SetType(NO_AXIS, NO_AXIS, NO_AXIS, WHEEL, 2);
        int start = backend.Presents();
        keys[start + 1] = {kEnter};
        j.Calibrate();
        EXPECT_EQ(backend.Presents() - start, 1);
        EXPECT_EQ(j.m_CalibrateParams.m_nMinBy, 0); // the port gave 0 for By
    }
    {
        Joystick j;
        j.SetType(NO_AXIS, NO_AXIS, NO_AXIS, NO_AXIS, 2);
        int start = backend.Presents();
        j.Calibrate();
        EXPECT_EQ(backend.Presents() - start, 0);
        EXPECT_EQ(j.m_CalibrateParams.m_nMaxAx, 336 + 28);
        EXPECT_TRUE(fs::exists(dir.path / "config" / "volantor" / "joystick.cal"));
    }
}

// No counts were ever read: every axis gets the whole count range 0 ... 384 with the headroom, so
// that a joystick plugged in later reads its centred sticks as 0 and a throttle at mid travel as 0.5.
TEST_F(JoystickCalibrationTest, WithoutAJoystickTheCalibrationGivesTheWholeCountRange)
{
    backend.joystickPresent = false;
    Joystick j;
    j.SetType(CENTRED, CENTRED, NO_AXIS, WHEEL, 4);
    int start = backend.Presents();
    keys[start + 1] = {kEnter};
    keys[start + 2] = {kEnter};
    j.Calibrate();
    EXPECT_EQ(backend.Presents() - start, 2);
    const Joystick::stCalibrateParams &p = j.m_CalibrateParams;
    const uint16_t limits[4][4] = {{p.m_nMinAx, p.m_nCentreAx, p.m_nMaxAx, p.m_nDiffMaxMinAx},
                                   {p.m_nMinAy, p.m_nCentreAy, p.m_nMaxAy, p.m_nDiffMaxMinAy},
                                   {p.m_nMinBx, p.m_nCentreBx, p.m_nMaxBx, p.m_nDiffMaxMinBx},
                                   {p.m_nMinBy, p.m_nCentreBy, p.m_nMaxBy, p.m_nDiffMaxMinBy}};
    for (const auto &axis : limits) {
        EXPECT_EQ(axis[0], 0);
        EXPECT_EQ(axis[1], 192);
        EXPECT_EQ(axis[2], 384 + 38);
        EXPECT_EQ(axis[3], 384);
    }
    backend.joystickPresent = true;
    backend.joystick.axis[0] = backend.joystick.axis[1] = backend.joystick.axis[3] = 192;
    ASSERT_EQ(j.Update(), 1);
    EXPECT_NEAR(j.m_fAx, 0.0f, 0.05f);
    EXPECT_NEAR(j.m_fAy, 0.0f, 0.05f);
    EXPECT_NEAR(j.m_fBy, 0.5f, 0.05f);
}

TEST_F(JoystickCalibrationTest, InitCalibratesWhenTheFileIsMissingOrDamaged)
{
    struct Case {
        const char *what;
        bool bWriteFile;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"no file", false, {}},
        {"zero ranges", true, std::vector<unsigned char>(32, 0)},
        {"all 0xFF", true, std::vector<unsigned char>(32, 0xFF)},
        // min 0, max 1, centre 0, range 1 on every axis, as a start without a joystick once wrote
        {"centre on the minimum", true, Record({0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1})},
        {"Ax's minimum above its maximum", true,
         Record({300, 100, 200, 200, 48, 336, 192, 288, 48, 336, 192, 288, 48, 336, 192, 288})},
        {"Ay's centre above its maximum", true,
         Record({48, 336, 192, 288, 48, 336, 400, 288, 48, 336, 192, 288, 48, 336, 192, 288})},
        {"By's minimum equal to its maximum", true,
         Record({48, 336, 192, 288, 48, 336, 192, 288, 48, 336, 192, 288, 200, 200, 192, 288})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(dir.path / "joystick.cal");
        if (c.bWriteFile)
            std::ofstream(dir.path / "joystick.cal", std::ios::binary)
                .write(reinterpret_cast<const char *>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
        backend.joystick.axis[0] = 192;
        backend.joystick.axis[1] = 192;
        backend.joystick.axis[3] = 192;
        int start = backend.Presents();
        keys.clear();
        counts.clear();
        keys[start + 1] = {kEnter};
        counts[start + 1] = {0, 384, 0, 0};
        counts[start + 2] = {384, 0, 0, 384};
        keys[start + 3] = {kEnter};
        Joystick j;
        EXPECT_EQ(j.Init(), 1);
        EXPECT_EQ(backend.Presents() - start, 3);
        fs::path written = c.bWriteFile ? dir.path / "joystick.cal" : dir.path / "config" / "volantor" / "joystick.cal";
        std::vector<unsigned char> bytes = ReadBytes(written);
        ASSERT_EQ(bytes.size(), 32u);
        EXPECT_EQ(CalibrationField(bytes, 0), 0);       // min Ax
        EXPECT_EQ(CalibrationField(bytes, 1), 422);     // max Ax: 384 + 38
        EXPECT_EQ(CalibrationField(bytes, 3), 384);     // range Ax
        EXPECT_EQ(CalibrationField(bytes, 15), 384);    // range By
        EXPECT_FLOAT_EQ(j.m_fAx, 1.0f);      // the last counts read with the new limits
        EXPECT_FLOAT_EQ(j.m_fBy, 0.0f);
    }
}

TEST_F(JoystickCalibrationTest, DrawTestPosShowsTheSquaresMarkersAndButtons)
{
    Joystick j;
    j.SetType(CENTRED, CENTRED, NO_AXIS, WHEEL, 4);
    backend.joystick.axis[0] = 192;
    backend.joystick.axis[1] = 192;
    backend.joystick.axis[3] = 48;
    backend.joystick.button[0] = true;
    j.Update();
    plat::Screen &s = plat::GetScreen();
    s.ClearDevice();
    j.DrawTestPos();
    int page = s.ActivePage();
    EXPECT_EQ(s.Pixel(page, 25, 200), 14);  // left side of stick A's square
    EXPECT_EQ(s.Pixel(page, 615, 200), 14); // right side of stick B's square
    // Raw marker of A at (192 + 25, 192 + 50), both axes: long strokes.
    EXPECT_EQ(s.Pixel(page, 217, 242 + 5), 1);
    EXPECT_EQ(s.Pixel(page, 217 + 5, 242), 1);
    // Raw marker of B: Bx absent (short vertical stroke), By present (long horizontal stroke).
    EXPECT_EQ(s.Pixel(page, 345 + 48 + 5, 50 + 48), 1);
    EXPECT_EQ(s.Pixel(page, 345 + 48, 50 + 48 + 5), 0);
    EXPECT_EQ(s.Pixel(page, 345 + 48, 50 + 48 + 2), 1);
    // Button boxes: A1 pressed (red), A2 not (blue).
    EXPECT_EQ(s.Pixel(page, 25, 335), 4);
    EXPECT_EQ(s.Pixel(page, 45, 335), 1);
}

TEST_F(JoystickCalibrationTest, TestScreenRunsUntilEscape)
{
    Joystick j;
    j.SetType(CENTRED, CENTRED, NO_AXIS, WHEEL, 4);
    int start = backend.Presents();
    keys[start + 2] = {kSpace};
    keys[start + 4] = {kEscape};
    j.Test();
    EXPECT_EQ(backend.Presents() - start, 4);
    EXPECT_TRUE(Graph2D::ms_bInGraphicMode); // it was on before and stays on
}

} // namespace
