#include "input/InputDiagnostic.h"

#include "core/Assert.h"
#include "core/Main.h"
#include "graphics/Graph2D.h"
#include "input/ControllerOption.h"
#include "input/Input.h"
#include "platform/Platform.h"

#include <cstdio>
#include <new>

bool InputDiagnostic::Handles(const std::string &strWhat) { return strWhat == "input" || strWhat == "joystick"; }

int InputDiagnostic::Run(const std::string &strWhat)
{
    AssertFile(Handles(strWhat) ? 1L : 0L, __FILE__, __LINE__);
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
            else
                g_pMain->m_pInput->m_pJoystick->Test();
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
