#include "input/JoystickMapper.h"

#include "core/Assert.h"
#include "sim/Main.h"
#include "graphics/Graph2D.h"
#include "input/Joystick.h"
#include "input/JoystickRawBars.h"
#include "input/Keyboard.h"
#include "input/PilotKeyboard.h"
#include "platform/Backend.h"
#include "platform/DeviceReadings.h"
#include "platform/JoystickSource.h"
#include "devices/JoystickConfig.h"
#include "platform/Pump.h"
#include "screen/Screen.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr int kReturn = 13, kEscape = 27, kSpace = 32;

// A mapping from the device axes feeding Ax, Ay, Bx, By.
plat::JoystickMapping Axes(int ax, int ay, int bx, int by)
{
    plat::JoystickMapping m;
    m.axis[0] = ax;
    m.axis[1] = ay;
    m.axis[2] = bx;
    m.axis[3] = by;
    return m;
}

// Aileron feeds Ax, elevator Ay, rudder Bx, throttle By. A transmitter's channels come in its
// channel order; a pad's sticks are axes 0/1 (left x/y) and 2/3 (right x/y).
const JoystickMapper::Preset kPresetTable[JoystickMapper::kPresets] = {
    {"AETR", Axes(0, 1, 3, 2)},
    {"TAER", Axes(1, 2, 3, 0)},
    {"mode 1", Axes(2, 1, 0, 3)},
    {"mode 2", Axes(2, 3, 0, 1)},
};

struct Question {
    const char *strPrompt;
    int nPortAxis;
    bool bHighCount; // the asked-for position gives the port a high count when not reversed
};
// Stick right reads positive on Ax and Bx at a high count; stick forward reads positive on Ay at a
// low count (Ay is inverted), full throttle reads 1 on By at a low count.
const Question kQuestions[4] = {
    {"Move the aileron stick to the right, then Return", 0, true},
    {"Push the elevator stick forward, then Return", 1, false},
    {"Move the throttle to full, then Return", 3, false},
    {"Move the rudder stick to the right, then Return", 2, true},
};

// One pass of the screen: the texts, the bars, the page shown, a short wait; the typed key or 0.
int Pass(const plat::JoystickDevice &device, const char *strPrompt, const char *strNote,
         const plat::JoystickMapping &mapping, int nDone, bool &bBlink)
{
    plat::Screen &s = plat::GetScreen();
    char text[200];
    s.SetTextStyle(2, 0, 5);
    s.SetColor(11);
    std::snprintf(text, sizeof text, "Joystick mapping: %s", device.name.empty() ? "(no device)" : device.name.c_str());
    s.OutTextXY(0, 0, text);
    bBlink = !bBlink;
    s.SetColor(bBlink ? 15 : 14);
    s.OutTextXY(0, 40, strPrompt);
    s.SetColor(12);
    s.OutTextXY(0, 64, strNote);
    s.SetColor(7);
    for (int i = 0; i < nDone; ++i) {
        const int p = kQuestions[i].nPortAxis;
        std::snprintf(text, sizeof text, "%s: device axis %d%s", plat::JoystickMapping::AxisName(p), mapping.axis[p],
                      mapping.reversed[p] ? " reversed" : "");
        s.OutTextXY(0, 100 + 16 * i, text);
    }
    s.OutTextXY(0, 200, "Keys 1 AETR, 2 TAER, 3 mode 1, 4 mode 2: a preset instead of moving the sticks");
    s.OutTextXY(0, 216, "Space skips a question (a device without that axis), Escape leaves without saving");
    // The bars name the port axes answered so far.
    plat::JoystickMapping shown = mapping;
    for (int i = nDone; i < 4; ++i)
        shown.axis[kQuestions[i].nPortAxis] = -1;
    JoystickRawBars::Draw(60, 300, &shown);
    g_pMain->m_pGraph2D->Flip();
    plat::Delay(50);
    Keyboard &keyboard = PilotKeyboard();
    return keyboard.Kbhit() ? keyboard.Getch() : 0;
}

bool ReadRaw(plat::JoystickDevice &device, plat::RawJoystickReading &raw)
{
    return plat::ReadRawJoystick(device, raw);
}

} // namespace

bool JoystickMapper::Run(Joystick &joystick)
{
    AssertFile(g_pMain && g_pMain->m_pGraph2D && Graph2D::ms_bInGraphicMode, __FILE__, __LINE__);
    PilotKeyboard().EmptyBuffer();
    bool bBlink = false;
    plat::JoystickDevice device;
    plat::RawJoystickReading raw;
    plat::JoystickMapping mapping;

    // A device first: it may be plugged in now.
    while (!ReadRaw(device, raw)) {
        if (Pass(device, "Plug in the joystick", "", mapping, 0, bBlink) == kEscape)
            return false;
    }
    if (const plat::JoystickConfig::Entry *e = plat::Joysticks().Find(device.guid))
        mapping = e->mapping; // the buttons are kept; the axes are asked for

    bool bPreset = false;
    bool bUsed[plat::kMaxRawAxes] = {};
    for (int q = 0; q < 4 && !bPreset; ++q) {
        // The ends each axis reached since the question came up.
        int nLow[plat::kMaxRawAxes], nHigh[plat::kMaxRawAxes];
        ReadRaw(device, raw);
        for (int i = 0; i < plat::kMaxRawAxes; ++i)
            nLow[i] = nHigh[i] = raw.axis[i];
        const char *strNote = "";
        for (;;) {
            const int key = Pass(device, kQuestions[q].strPrompt, strNote, mapping, q, bBlink);
            if (!ReadRaw(device, raw))
                strNote = "The joystick is not attached";
            for (int i = 0; i < plat::kMaxRawAxes; ++i) {
                nLow[i] = std::min(nLow[i], raw.axis[i]);
                nHigh[i] = std::max(nHigh[i], raw.axis[i]);
            }
            if (key == kEscape)
                return false;
            if (key == kSpace)
                break; // skipped: this port axis keeps the device axis it had
            if (key >= '1' && key < '1' + kPresets) {
                const plat::JoystickMapping &preset = kPresetTable[key - '1'].mapping;
                for (int i = 0; i < plat::JoystickMapping::kPortAxes; ++i) {
                    mapping.axis[i] = preset.axis[i];
                    mapping.reversed[i] = false;
                }
                bPreset = true;
                break;
            }
            if (key != kReturn)
                continue;
            // The axis that moved most since the question, among those not yet taken; it is held at
            // the asked-for end, so the half of its travel it is in gives the sense.
            int nBest = -1, nMotion = 0;
            for (int i = 0; i < raw.axes && i < plat::kMaxRawAxes; ++i)
                if (!bUsed[i] && nHigh[i] - nLow[i] > nMotion) {
                    nBest = i;
                    nMotion = nHigh[i] - nLow[i];
                }
            if (nBest < 0 || nMotion < kMinMotion) {
                strNote = "No axis moved far enough: move the stick all the way, then Return";
                continue;
            }
            const bool bAtHighEnd = 2L * raw.axis[nBest] > static_cast<long>(nLow[nBest]) + nHigh[nBest];
            const int p = kQuestions[q].nPortAxis;
            mapping.axis[p] = nBest;
            mapping.reversed[p] = bAtHighEnd != kQuestions[q].bHighCount;
            bUsed[nBest] = true;
            break;
        }
    }

    const std::string strResult = mapping.Text();
    for (;;) {
        const int key = Pass(device, ("Return saves " + strResult).c_str(), "then the calibration follows",
                             mapping, 4, bBlink);
        if (key == kEscape)
            return false;
        if (key == kReturn)
            break;
    }
    plat::JoystickConfig &config = plat::Joysticks();
    config.Set(device.guid, device.name, mapping);
    const std::string path = plat::JoystickConfigPath();
    std::string strWhy = "there is no configuration folder";
    if (plat::JoystickConfigRecorded()) {
        // A replay: the journal's mappings stand in for the file, which is left alone.
    } else if (!path.empty() && config.Save(path, strWhy)) {
        std::printf("%s: %s %s\n", path.c_str(), device.guid.c_str(), strResult.c_str());
    } else {
        std::printf("joysticks.conf cannot be written (%s); the mapping holds for this run only\n", strWhy.c_str());
    }
    std::fflush(stdout);

    joystick.SetType(CENTRED, CENTRED, CENTRED, WHEEL, 4);
    joystick.Calibrate();
    return true;
}
