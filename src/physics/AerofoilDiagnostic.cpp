#include "physics/AerofoilDiagnostic.h"

#include "graphics/Graph2D.h"
#include "physics/Aerofoil.h"
#include "platform/Console.h"
#include "platform/Exit.h"
#include "platform/Options.h"
#include "platform/Pump.h"

#include <cstdio>
#include <string>

namespace {

const char strPrefix[] = "aerofoil:";

// The file of the data directory's Aerofoil folder that the name names; a name with a folder in
// it is no such file (the command line and a journal refuse it before, this keeps it so).
std::string FileToRead(const std::string &strName)
{
    return plat::IsPlainFileName(strName) ? "Aerofoil\\" + strName : "";
}

} // namespace

bool AerofoilDiagnostic::Handles(const std::string &strWhat) { return strWhat.rfind(strPrefix, 0) == 0; }

int AerofoilDiagnostic::Run(const std::string &strWhat)
{
    const std::string strFile = FileToRead(strWhat.substr(sizeof strPrefix - 1));
    if (strFile.empty()) {
        std::printf("Give the name of a file of the data directory's Aerofoil folder: --diagnose aerofoil:NAME\n");
        return 2;
    }
    Graph2D graph;
    Aerofoil *pAerofoil = nullptr;
    int nStatus = 0;
    try {
        pAerofoil = CreateAerofoil(strFile.c_str());
        graph.InitGraph(9, 1);
        pAerofoil->DrawShape();
        pAerofoil->DrawCoefficients();
        graph.SetTextStyle(2, 0, 4);
        graph.SetTextJustify(0, 2);
        graph.SetColor(7);
        graph.PrintStringAt(10, 336, "Press a key to end");
        graph.MakeBackBufferVissible();
        while (!plat::ConsoleKbhit())
            plat::PumpIdle();
        plat::ConsoleGetch();
    } catch (const plat::ProgramExit &e) {
        nStatus = e.quit ? 0 : e.status;
    }
    if (Graph2D::ms_bInGraphicMode)
        graph.CloseGraph();
    if (pAerofoil != nullptr)
        pAerofoil->Release();
    std::fflush(stdout);
    return nStatus;
}
