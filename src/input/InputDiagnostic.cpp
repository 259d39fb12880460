#include "input/InputDiagnostic.h"

#include "core/Assert.h"
#include "core/Main.h"
#include "graphics/Graph2D.h"
#include "input/ControllerOption.h"
#include "input/Hitec.h"
#include "input/HitecInt.h"
#include "input/Input.h"
#include "platform/ParallelPort.h"
#include "platform/Platform.h"

#include <cstdio>
#include <new>

bool InputDiagnostic::Handles(const std::string &strWhat)
{
    return strWhat == "input" || strWhat == "joystick" || strWhat == "transmitter" ||
           strWhat == "transmitter-signal" || strWhat == "transmitter-pulses";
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
        hitecInt.Test1();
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
} // namespace

int InputDiagnostic::Run(const std::string &strWhat)
{
    AssertFile(Handles(strWhat) ? 1L : 0L, __FILE__, __LINE__);
    if (strWhat == "transmitter-pulses")
        return RunPulses();
    if (strWhat != "input" && strWhat != "joystick")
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
            else if (strWhat == "joystick")
                g_pMain->m_pInput->m_pJoystick->Test();
            else if (strWhat == "transmitter")
                g_pMain->m_pInput->m_pHitec->Test();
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
