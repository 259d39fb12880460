#include "input/Joystick.h"

#include "core/Assert.h"
#include "sim/Main.h"
#include "graphics/Graph2D.h"
#include "input/Input.h"
#include "input/Keyboard.h"
#include "input/PilotKeyboard.h"
#include "input/JoystickRawBars.h"
#include "platform/Backend.h"
#include "platform/DataFiles.h"
#include "platform/DeviceReadings.h"
#include "devices/JoystickMapping.h"
#include "devices/PpmChannels.h"
#include "platform/Pump.h"
#include "screen/Screen.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace {
constexpr uint16_t kDefaultMin = 48, kDefaultMax = 336, kDefaultCentre = 192, kDefaultRange = 288;
// The whole count range of the platform's game port, given to an axis that never answered during a
// calibration.
constexpr uint16_t kNominalMin = 0, kNominalCentre = 192, kNominalMax = 384;
// The sound-card transmitter without a ppm.cal: pulses of 1000-2000 us are the full travel (the
// counts of JoystickMapping for those widths), with the headroom a calibration adds.
constexpr int kPpmLowMicros = 1000, kPpmHighMicros = 2000;

// The record as the file holds it: sixteen unsigned 16-bit little-endian counts.
void FieldsOf(Joystick::stCalibrateParams &p, uint16_t *fields[16])
{
    uint16_t *all[16] = {&p.m_nMinAx, &p.m_nMaxAx, &p.m_nCentreAx, &p.m_nDiffMaxMinAx,
                         &p.m_nMinAy, &p.m_nMaxAy, &p.m_nCentreAy, &p.m_nDiffMaxMinAy,
                         &p.m_nMinBx, &p.m_nMaxBx, &p.m_nCentreBx, &p.m_nDiffMaxMinBx,
                         &p.m_nMinBy, &p.m_nMaxBy, &p.m_nCentreBy, &p.m_nDiffMaxMinBy};
    for (int i = 0; i < 16; ++i)
        fields[i] = all[i];
}
} // namespace

Joystick::Joystick()
    : m_nAx(0), m_nAy(0), m_nBx(0), m_nBy(0), m_nAverageNumber(5), m_bExists(0), m_bCalibrating(1),
      m_nHaveButtons(0), m_enAxisTypeAx(NO_AXIS), m_enAxisTypeAy(NO_AXIS), m_enAxisTypeBx(NO_AXIS),
      m_enAxisTypeBy(NO_AXIS), m_ucBitsToTest(0)
{
    for (int i = 0; i < 4; ++i) {
        AxisRef a = Axis(i);
        a.min = kDefaultMin;
        a.max = kDefaultMax;
        a.centre = kDefaultCentre;
        a.range = kDefaultRange;
    }
}

Joystick::AxisRef Joystick::Axis(int i)
{
    stCalibrateParams &p = m_CalibrateParams;
    switch (i) {
    case 0: return {p.m_nMinAx, p.m_nMaxAx, p.m_nCentreAx, p.m_nDiffMaxMinAx, m_enAxisTypeAx, m_nAx, m_fAx};
    case 1: return {p.m_nMinAy, p.m_nMaxAy, p.m_nCentreAy, p.m_nDiffMaxMinAy, m_enAxisTypeAy, m_nAy, m_fAy};
    case 2: return {p.m_nMinBx, p.m_nMaxBx, p.m_nCentreBx, p.m_nDiffMaxMinBx, m_enAxisTypeBx, m_nBx, m_fBx};
    default: return {p.m_nMinBy, p.m_nMaxBy, p.m_nCentreBy, p.m_nDiffMaxMinBy, m_enAxisTypeBy, m_nBy, m_fBy};
    }
}

void Joystick::SelectSource(plat::JoystickSource source)
{
    if (source == m_enSource)
        return;
    const int from = m_enSource == plat::JoystickSource::PPM ? 1 : 0, to = 1 - from;
    m_SourceParams[from] = m_CalibrateParams;
    m_bSourceParams[from] = true;
    m_enSource = source;
    plat::SelectJoystickSource(source);
    if (m_bSourceParams[to]) {
        m_CalibrateParams = m_SourceParams[to];
        return;
    }
    if (LoadCalibrationData() || source != plat::JoystickSource::PPM)
        return;
    const uint16_t low = static_cast<uint16_t>(plat::JoystickMapping::Count(plat::PpmChannels::Position(kPpmLowMicros)));
    const uint16_t high = static_cast<uint16_t>(plat::JoystickMapping::Count(plat::PpmChannels::Position(kPpmHighMicros)));
    for (int i = 0; i < 4; ++i) {
        AxisRef a = Axis(i);
        a.min = low;
        a.centre = static_cast<uint16_t>((low + high) / 2);
        a.range = static_cast<uint16_t>(high - low);
        a.max = static_cast<uint16_t>(high + a.range / 10);
    }
}

bool Joystick::UseSecond(const std::string &strChoice)
{
    m_nUnit = 1;
    plat::ChooseSecondJoystick(strChoice);
    // The first reading names the device, whose GUID finds its calibration.
    if (!SetType(CENTRED, CENTRED, CENTRED, WHEEL, 4))
        return false;
    if (!LoadCalibrationData())
        Calibrate();
    return Update() != 0;
}

unsigned char Joystick::Init()
{
    SetType(CENTRED, CENTRED, NO_AXIS, WHEEL, 4);
    m_bCalibrating = 0;
    if (!LoadCalibrationData())
        Calibrate();
    return Update();
}

void Joystick::StoreTypes(enAxisType enAxisTypeAx, enAxisType enAxisTypeAy, enAxisType enAxisTypeBx,
                          enAxisType enAxisTypeBy)
{
    m_enAxisTypeAx = enAxisTypeAx;
    m_enAxisTypeAy = enAxisTypeAy;
    m_enAxisTypeBx = enAxisTypeBx;
    m_enAxisTypeBy = enAxisTypeBy;
    m_ucBitsToTest = 0;
    for (int i = 0; i < 4; ++i)
        if (Axis(i).type != NO_AXIS)
            m_ucBitsToTest |= static_cast<unsigned char>(1 << i);
}

unsigned char Joystick::SetType(enAxisType enAxisTypeAx, enAxisType enAxisTypeAy, enAxisType enAxisTypeBx,
                                enAxisType enAxisTypeBy, int nHaveButtons)
{
    StoreTypes(enAxisTypeAx, enAxisTypeAy, enAxisTypeBx, enAxisTypeBy);
    m_nHaveButtons = nHaveButtons;
    m_bExists = 1;
    m_bCalibrating = 1;
    m_bExists = Update();
    m_bCalibrating = 0;
    return m_bExists;
}

unsigned char Joystick::Update()
{
    // The platform's game port gives the four pulse lengths of one measurement at once; an axis
    // whose bit is not tested is not measured. No joystick: the measurement times out.
    plat::JoystickReading reading;
    if (!(m_nUnit == 1 ? plat::ReadSecondJoystick(m_device, reading) : plat::ReadJoystick(reading))) {
        m_bExists = 0;
        return 0;
    }
    for (int i = 0; i < 4; ++i) {
        AxisRef a = Axis(i);
        a.count = (m_ucBitsToTest & (1 << i)) ? reading.axis[i] : 0;
    }
    m_bA1 = reading.button[0] ? 1 : 0;
    m_bA2 = reading.button[1] ? 1 : 0;
    m_bB1 = reading.button[2] ? 1 : 0;
    m_bB2 = reading.button[3] ? 1 : 0;

    for (int i = 0; i < 4; ++i) {
        AxisRef a = Axis(i);
        if (!m_bCalibrating) {
            unsigned count = static_cast<unsigned>(a.count);
            if (count < a.min)
                count = a.min;
            if (count > a.max)
                count = a.max;
            a.count = static_cast<int>(count);
        }
        if (a.type == NO_AXIS)
            continue;
        // Loading and calibration keep every range non-zero.
        AssertFile(a.range != 0, __FILE__, __LINE__);
        float fromMin = static_cast<float>(static_cast<uint16_t>(a.count - a.min));
        if (a.type == CENTRED)
            a.value = 2.0f * fromMin / static_cast<float>(a.range) - 1.0f;
        else
            a.value = 1.0f - fromMin / static_cast<float>(a.range);
    }
    m_fAy = -m_fAy; // stick A forward reads positive
    m_bExists = 1;
    return 1;
}

namespace {
// The smoothing history of UpdateFiltered, kept for the whole run: the last five readings of each
// axis and the slot written last (here rather than in the function so that ResetRunState reaches
// them).
// One history for each joystick (the first, the second).
struct Smoothing {
    float fAx[5], fAy[5], fBx[5], fBy[5];
    int nInd;
};
Smoothing g_smoothing[2];
} // namespace

void Joystick::ResetRunState()
{
    for (Smoothing &h : g_smoothing)
        h = Smoothing{};
}

int Joystick::UpdateFiltered()
{
    if (!Update())
        return 0;
    Smoothing &h = g_smoothing[m_nUnit == 1 ? 1 : 0];
    if (++h.nInd == 5)
        h.nInd = 0;
    h.fAx[h.nInd] = m_fAx;
    h.fAy[h.nInd] = m_fAy;
    h.fBx[h.nInd] = m_fBx;
    h.fBy[h.nInd] = m_fBy;
    float sAx = 0.0f, sAy = 0.0f, sBx = 0.0f, sBy = 0.0f;
    for (int i = 0; i < 5; ++i) {
        sAx += h.fAx[i];
        sAy += h.fAy[i];
        sBx += h.fBx[i];
        sBy += h.fBy[i];
    }
    m_fAx = sAx / 5.0f;
    m_fAy = sAy / 5.0f;
    m_fBx = sBx / 5.0f;
    m_fBy = sBy / 5.0f;
    return 1;
}

int Joystick::UpdateAverage()
{
    float sAx = 0.0f, sAy = 0.0f, sBx = 0.0f, sBy = 0.0f;
    for (int i = 0; i < m_nAverageNumber; ++i) {
        if (!Update())
            return 0;
        sAx += m_fAx;
        sAy += m_fAy;
        sBx += m_fBx;
        sBy += m_fBy;
    }
    float n = static_cast<float>(m_nAverageNumber);
    m_fAx = sAx / n;
    m_fAy = sAy / n;
    m_fBx = sBx / n;
    m_fBy = sBy / n;
    return 1;
}

unsigned char Joystick::LoadCalibrationData()
{
    // A FIFO, a device or a file far longer than the record is no calibration: said, and refused
    // as a damaged one is.
    std::string strBytes, strWhy;
    const bool bRead =
        m_nUnit == 1 ? plat::ReadDeviceCalibration(m_device.guid, kMaxCalibrationFileBytes, strBytes, strWhy)
                     : plat::ReadCalibration(kMaxCalibrationFileBytes, strBytes, strWhy);
    if (!bRead) {
        if (!strWhy.empty()) {
            std::printf("%s; a new calibration is asked for\n", strWhy.c_str());
            std::fflush(stdout);
        }
        return 0;
    }
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(strBytes.data());
    const size_t nRead = std::min(strBytes.size(), static_cast<size_t>(kCalibrationFileSize));

    // A short file fills only the leading fields; the others keep their values.
    stCalibrateParams params = m_CalibrateParams;
    uint16_t *fields[16];
    FieldsOf(params, fields);
    for (size_t i = 0; i < 16 && 2 * i + 1 < nRead; ++i)
        *fields[i] = static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    // A record with a zero range would divide by zero, and one whose limits are out of order (a
    // damaged file: garbage, all 0xFF bytes, a minimum above the maximum) reads a fixed or far too
    // large value: either is refused as if there were no file, so the pilot is asked for a new
    // calibration, and the limits stay as they were.
    if (!IsUsable(params))
        return 0;
    m_CalibrateParams = params;
    return 1;
}

bool Joystick::IsUsable(const stCalibrateParams &params) const
{
    stCalibrateParams p = params;
    uint16_t *fields[16];
    FieldsOf(p, fields);
    const enAxisType types[4] = {m_enAxisTypeAx, m_enAxisTypeAy, m_enAxisTypeBx, m_enAxisTypeBy};
    for (int i = 0; i < 4; ++i) {
        const uint16_t min = *fields[4 * i], max = *fields[4 * i + 1], centre = *fields[4 * i + 2];
        const uint16_t range = *fields[4 * i + 3];
        if (range == 0 || min >= max)
            return false;
        // A stick's centre lies between its limits; a wheel has no centre to check.
        if (types[i] == CENTRED && (centre <= min || centre >= max))
            return false;
    }
    return true;
}

unsigned char Joystick::SaveCalibrationData()
{
    std::string bytes(kCalibrationFileSize, '\0');
    uint16_t *fields[16];
    FieldsOf(m_CalibrateParams, fields);
    for (int i = 0; i < 16; ++i) {
        bytes[2 * i] = static_cast<char>(*fields[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(*fields[i] >> 8);
    }
    // A calibration that cannot be kept would be asked for again at every start: said once, with
    // the file and why; the limits hold for this run.
    std::string strWhy;
    if (!(m_nUnit == 1 ? plat::SaveDeviceCalibration(m_device.guid, bytes, strWhy)
                       : plat::SaveCalibration(bytes, strWhy))) {
        std::fprintf(stderr, "volantor: warning: the joystick calibration cannot be saved: %s; it holds for this run "
                             "only, and the next start asks for it again\n",
                     strWhy.c_str());
        return 0;
    }
    return 1;
}

void Joystick::Close() {}

namespace {
// A marker cross: the vertical stroke is long when the marker's x axis exists, the horizontal one
// when its y axis exists; the short strokes are always there.
void DrawCross(plat::Screen &s, int x, int y, bool bXAxis, bool bYAxis)
{
    s.Line(x, y - 2, x, y + 2);
    s.Line(x - 2, y, x + 2, y);
    if (bXAxis)
        s.Line(x, y - 5, x, y + 5);
    if (bYAxis)
        s.Line(x - 5, y, x + 5, y);
}

void DrawBox(plat::Screen &s, int left, int top, int right, int bottom)
{
    s.Line(left, top, right, top);
    s.Line(right, top, right, bottom);
    s.Line(right, bottom, left, bottom);
    s.Line(left, bottom, left, top);
}
} // namespace

void Joystick::DrawTestPos()
{
    plat::Screen &s = plat::GetScreen();
    char text[200];
    bool bAx = m_enAxisTypeAx != NO_AXIS, bAy = m_enAxisTypeAy != NO_AXIS;
    bool bBx = m_enAxisTypeBx != NO_AXIS, bBy = m_enAxisTypeBy != NO_AXIS;

    // Left and top justified, as at the first start, whatever the screen before left.
    s.SetTextJustify(0, 2);
    s.SetColor(14);
    DrawBox(s, 25, 50, 295, 320);
    DrawBox(s, 345, 50, 615, 320);

    s.SetColor(1);
    DrawCross(s, m_nAx + 25, m_nAy + 50, bAx, bAy);
    DrawCross(s, m_nBx + 345, m_nBy + 50, bBx, bBy);

    s.SetColor(3);
    int nAX = static_cast<int>(m_fAx * 135.0f + 160.0f), nAY = static_cast<int>(m_fAy * 135.0f + 185.0f);
    int nBX = static_cast<int>(m_fBx * 135.0f + 480.0f), nBY = static_cast<int>(m_fBy * 135.0f + 185.0f);
    DrawCross(s, nAX, nAY, bAx, bAy);
    DrawCross(s, nBX, nBY, bBx, bBy);
    if (bAx || bAy) {
        std::snprintf(text, sizeof text, "(%2.2f,%2.2f)", m_fAx, m_fAy);
        s.OutTextXY(nAX, nAY, text);
    }

    s.SetTextStyle(2, 0, 5);
    s.SetColor(15);
    std::snprintf(text, sizeof text, "nAx=%3.3i nAy=%3.3i nBx=%3.3i nBy=%3.3i\n", m_nAx, m_nAy, m_nBx, m_nBy);
    s.OutTextXY(0, kCountsY, text);
    const stCalibrateParams &p = m_CalibrateParams;
    std::snprintf(text, sizeof text,
                  "Ax(Max=%3.3i Min=%3.3i) Ay(Max=%3.3i Min=%3.3i)  Bx(Max=%3.3i Min=%3.3i) By(Max=%3.3i Min=%3.3i)",
                  p.m_nMaxAx, p.m_nMinAx, p.m_nMaxAy, p.m_nMinAy, p.m_nMaxBx, p.m_nMinBx, p.m_nMaxBy, p.m_nMinBy);
    s.OutTextXY(0, kLimitsY, text);
    // The values beside the counts: a line of their own under the limits would run into the squares.
    std::snprintf(text, sizeof text, "fAx=% 2.2f fAy=% 2.2f  fBx=% 2.2f fBy=% 2.2f", m_fAx, m_fAy, m_fBx, m_fBy);
    s.OutTextXY(kValuesX, kCountsY, text);

    const unsigned char bPressed[4] = {m_bA1, m_bA2, m_bB1, m_bB2};
    for (int i = 0; i < 4; ++i) {
        int x = 20 + 20 * i;
        s.SetFillColor(bPressed[i] ? 4 : 1);
        s.Bar(x, 330, x + 10, 340);
    }
}

bool Joystick::CalibrationPass(const char *strPrompt, const char *strWithoutJoystick, bool &bBlink)
{
    const bool bAnswered = Update() != 0;
    DrawTestPos();
    bBlink = !bBlink;
    plat::Screen &s = plat::GetScreen();
    s.SetColor(bBlink ? 15 : 14);
    s.OutTextXY(0, 0, strPrompt);
    if (m_nUnit == 1) { // which of a buddy box's two joysticks
        s.SetTextJustify(2, 2);
        s.OutTextXY(639, 0, "Second Joystick");
        s.SetTextJustify(0, 2);
    }
    // A pilot without a joystick reads below the squares how to go on.
    s.SetColor(kWithoutJoystickColour);
    s.SetTextJustify(1, 2);
    s.OutTextXY(320, kWithoutJoystickY, strWithoutJoystick);
    s.SetTextJustify(0, 2);
    AssertFile(g_pMain->m_pGraph2D, __FILE__, __LINE__);
    g_pMain->m_pGraph2D->Flip();
    plat::Delay(100);
    return bAnswered;
}

void Joystick::Calibrate()
{
    AssertFile(Graph2D::ms_bInGraphicMode ? 1L : 0L, __FILE__, __LINE__);
    m_bCalibrating = 1;
    Keyboard &keyboard = PilotKeyboard();
    keyboard.EmptyBuffer();

    bool bAnyAxis = false, bAnyCentred = false;
    for (int i = 0; i < 4; ++i) {
        bAnyAxis = bAnyAxis || Axis(i).type != NO_AXIS;
        bAnyCentred = bAnyCentred || Axis(i).type == CENTRED;
    }
    bool bBlink = false;
    bool bAnswered = false; // a reading succeeded during the calibration
    if (bAnyAxis) {
        // The centre: every stick let go, then Enter (other keys are ignored).
        if (bAnyCentred) {
            for (;;) {
                bAnswered = CalibrationPass("Centre ALL Sticks and press ENTER",
                                            "No joystick? Press ENTER twice to fly with the mouse.", bBlink) ||
                            bAnswered;
                if (keyboard.Kbhit() && keyboard.Getch() == 13)
                    break;
            }
            for (int i = 0; i < 4; ++i) {
                AxisRef a = Axis(i);
                if (a.type == CENTRED)
                    a.centre = static_cast<uint16_t>(a.count);
            }
        }
        // Just either side of the centre; a centre at an end of the counts (a stick held at full
        // deflection, or a damaged file) keeps its limits inside them: wrapped round to the other
        // end, the first reading would set minimum and maximum alike and leave no range.
        for (int i = 0; i < 4; ++i) {
            AxisRef a = Axis(i);
            a.max = a.centre < 0xFFFF ? static_cast<uint16_t>(a.centre + 1) : a.centre;
            a.min = a.centre > 0 ? static_cast<uint16_t>(a.centre - 1) : a.centre;
        }
        // The extremes: every stick moved all the way round, then Enter.
        for (;;) {
            bAnswered = CalibrationPass("Move ALL Sticks to the extremes and then press ENTER",
                                        bAnyCentred ? "No joystick? Press ENTER once more to fly with the mouse."
                                                    : "No joystick? Press ENTER to fly with the mouse.",
                                        bBlink) ||
                        bAnswered;
            for (int i = 0; i < 4; ++i) {
                AxisRef a = Axis(i);
                if (a.type == NO_AXIS)
                    continue;
                unsigned count = static_cast<unsigned>(a.count);
                if (count > a.max)
                    a.max = static_cast<uint16_t>(count);
                if (count < a.min)
                    a.min = static_cast<uint16_t>(count);
                a.range = static_cast<uint16_t>(a.max - a.min);
                AssertFile(a.range != 0, __FILE__, __LINE__);
            }
            if (keyboard.Kbhit() && keyboard.Getch() == 13)
                break;
        }
    }
    // No device answered (none attached): the counts were never read, so every axis gets the whole
    // count range instead, and a device plugged in later flies sensibly until it is calibrated.
    if (bAnyAxis && !bAnswered) {
        for (int i = 0; i < 4; ++i) {
            AxisRef a = Axis(i);
            a.min = kNominalMin;
            a.centre = kNominalCentre;
            a.max = kNominalMax;
            a.range = static_cast<uint16_t>(kNominalMax - kNominalMin);
        }
    }
    // Headroom above the measured maximum; the range stays the measured one.
    for (int i = 0; i < 4; ++i) {
        AxisRef a = Axis(i);
        a.max = static_cast<uint16_t>(a.max + a.range / 10);
    }
    m_bCalibrating = 0;
    SaveCalibrationData();
}

void Joystick::Test()
{
    AssertFile(g_pMain, __FILE__, __LINE__);
    Graph2D *pGraph2D = g_pMain->m_pGraph2D;
    AssertFile(pGraph2D, __FILE__, __LINE__);
    Keyboard &keyboard = PilotKeyboard();
    bool bWasInGraphicMode = Graph2D::ms_bInGraphicMode;
    if (!bWasInGraphicMode)
        pGraph2D->InitGraph(0, 0);
    plat::Screen &s = plat::GetScreen();
    for (;;) {
        UpdateFiltered();
        s.ClearDevice();
        DrawTestPos();
        JoystickRawBars::Draw(100, 322); // the device's own axes, right of the buttons
        pGraph2D->MakeBackBufferVissible(); // the platform shows a page only when asked
        plat::Delay(10);
        if (keyboard.Kbhit() && keyboard.Getch() == 27)
            break;
    }
    if (!bWasInGraphicMode)
        pGraph2D->CloseGraph();
}
