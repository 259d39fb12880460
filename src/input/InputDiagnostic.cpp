#include "input/InputDiagnostic.h"

#include "core/Assert.h"
#include "sim/Main.h"
#include "graphics/Graph2D.h"
#include "input/ControllerOption.h"
#include "input/Hitec.h"
#include "input/HitecInt.h"
#include "input/InputCheckScreen.h"
#include "input/Input.h"
#include "input/Joystick.h"
#include "input/JoystickMapper.h"
#include "input/PpmDiagnostic.h"
#include "input/Keyboard.h"
#include "platform/Backend.h"
#include "platform/DeviceReadings.h"
#include "platform/Exit.h"
#include "platform/Options.h"
#include "devices/ParallelPort.h"
#include "platform/Pump.h"
#include "screen/Screen.h"

#include <cstdio>
#include <new>
#include <string>
#include <vector>

bool InputDiagnostic::Handles(const std::string &strWhat)
{
    return strWhat == "input" || strWhat == "joystick" || strWhat == "joystick-devices" ||
           strWhat == "map-joystick" || strWhat == "transmitter" || strWhat == "transmitter-signal" ||
           strWhat == "transmitter-pulses" || strWhat == "ppm" || strWhat == "latency";
}

namespace {
// Says on standard error why the transmitter's port is not there, if it is not.
void ReportTransmitterPort()
{
    std::string strProblem = plat::GetParallelPort(plat::kTransmitterPort).Problem();
    if (!strProblem.empty())
        std::fprintf(stderr, "volantor: parallel port %d: %s\n", plat::kTransmitterPort, strProblem.c_str());
}

// The pulse-timing interface's test, in text mode without the rest of the program.
int RunPulses()
{
    ReportTransmitterPort();
    HitecInt hitecInt;
    try {
        // Headless the script is the keyboard; in the window's run nobody may be at a terminal,
        // and the end of standard input ends it.
        hitecInt.Test1(!plat::Opt().headless);
    } catch (const plat::ProgramExit &e) {
        if (hitecInt.m_bInitialised)
            hitecInt.Close();
        std::printf("\n");
        return e.quit ? 0 : e.status;
    }
    hitecInt.Close();
    std::printf("\n");
    return 0;
}

std::string DeviceLine(const plat::JoystickDevice &d)
{
    char text[300];
    std::snprintf(text, sizeof text, "Joystick %d: %s, GUID %s, %d axes, %d buttons", d.index, d.name.c_str(),
                  d.guid.c_str(), d.axes, d.buttons);
    return text;
}

// The attached devices, in the window and on standard output (again whenever they change), until
// Escape is typed.
void ListDevices()
{
    AssertFile(g_pMain && g_pMain->m_pGraph2D && g_pMain->m_pInput && g_pMain->m_pInput->m_pKeyboard, __FILE__,
               __LINE__);
    Keyboard &keyboard = *g_pMain->m_pInput->m_pKeyboard;
    plat::Screen &s = plat::GetScreen();
    std::vector<std::string> printed;
    bool bFirst = true;
    for (;;) {
        std::vector<std::string> lines, shown; // on standard output, and in the window (two lines a device)
        for (const plat::JoystickDevice &d : plat::Current().JoystickDevices()) {
            lines.push_back(DeviceLine(d));
            // The last match is taken because a device name is free text and might hold the same
            // words. "Joystick 0: Pad, GUID 03, 4 axes" gives "Joystick 0: Pad" and, past the
            // comma and space, "GUID 03, 4 axes".
            const size_t comma = lines.back().rfind(", GUID ");
            shown.push_back(lines.back().substr(0, comma));
            shown.push_back("    " + lines.back().substr(comma + 2));
        }
        if (lines.empty())
            lines.push_back("No joystick device attached");
        if (shown.empty())
            shown = lines;
        if (bFirst || lines != printed) {
            for (const std::string &line : lines)
                std::printf("%s\n", line.c_str());
            // The loop can run for a long time, so a reader on a pipe would otherwise wait for the
            // buffer to fill.
            std::fflush(stdout);
            printed = lines;
            bFirst = false;
        }
        s.ClearDevice();
        s.SetTextStyle(2, 0, 5);
        s.SetColor(11);
        s.OutTextXY(0, 0, "Joystick devices (Escape ends)");
        s.SetColor(15);
        for (size_t i = 0; i < shown.size(); ++i)
            s.OutTextXY(0, 30 + 16 * static_cast<int>(i), shown[i].c_str());
        g_pMain->m_pGraph2D->MakeBackBufferVissible();
        plat::Delay(50);
        // Any other key is taken from the buffer and dropped.
        if (keyboard.Kbhit() && keyboard.Getch() == 27)
            break;
    }
}

} // namespace

int InputDiagnostic::Run(const std::string &strWhat)
{
    AssertFile(Handles(strWhat) ? 1L : 0L, __FILE__, __LINE__);
    if (strWhat == "transmitter-pulses")
        return RunPulses();
    if (strWhat.rfind("transmitter", 0) == 0)
        ReportTransmitterPort();
    int nStatus = 0;
    try {
        // Inside the try: the tanks that Main holds read their figure as it is built.
        g_pMain = new (std::nothrow) Main;
        if (!g_pMain)
            AbortMessage(__FILE__, __LINE__, "MEMORY ALLOCATION ERROR");
        if (!g_pMain->Init()) {
            std::printf("An error has occurred during Main::Init()\n");
            nStatus = 1;
        } else {
            if (!plat::Opt().controller.empty())
                ControllerOption::Apply(plat::Opt().controller);
            if (strWhat == "input")
                g_pMain->m_pInput->TestAll();
            else if (strWhat == "joystick-devices")
                ListDevices();
            else if (strWhat == "map-joystick")
                JoystickMapper::Run(*g_pMain->m_pInput->m_pJoystick);
            else if (strWhat == "joystick")
                g_pMain->m_pInput->m_pJoystick->Test();
            else if (strWhat == "transmitter")
                g_pMain->m_pInput->m_pHitec->Test();
            else if (strWhat == "ppm")
                nStatus = PpmDiagnostic::Run(*g_pMain->m_pGraph2D, *g_pMain->m_pInput, *g_pMain->m_pAircraft);
            else if (strWhat == "latency")
                InputCheckScreen::Run(*g_pMain->m_pGraph2D, *g_pMain->m_pInput, *g_pMain->m_pAircraft);
            else
                g_pMain->m_pInput->m_pHitec->TestSignal();
        }
        g_pMain->Close();
    } catch (const plat::ProgramExit &e) {
        if (e.quit && g_pMain)
            g_pMain->Close(); // the window was closed: end as the program does
        else if (!e.quit)
            nStatus = EndAfterDataError(e.status);
    }
    delete g_pMain;
    g_pMain = nullptr;
    std::fflush(stdout);
    return nStatus;
}
