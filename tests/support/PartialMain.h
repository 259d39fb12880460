#pragma once
// A partial application object for tests, benchmarks and fuzz targets: a Main that holds only the
// members asked for, each made as Main::Create makes it and not started (Init starts them: the
// test calls it where it needs the started object), on the data of a folder (the source tree's by
// default). While it lives it is g_pMain and the data directory is that folder. It owns what it
// holds: the destructor closes it as the program does (Main::Close), puts away the parallel ports
// that its input made and puts the previous g_pMain and data directory back.

#include "sim/Main.h"
#include "support/FreshPorts.h"

#include <string>

class PartialMain {
public:
    explicit PartialMain(const std::string &dataDir = VOLANTOR_DATA_DIR);
    ~PartialMain();
    PartialMain(const PartialMain &) = delete;
    PartialMain &operator=(const PartialMain &) = delete;

    // The two visual lists, 250 visuals each (as Main::Init3DGraph sizes them).
    PartialMain &WithVisualLists();
    // The 2D graphics object, not in graphics mode: its texts go to the console.
    PartialMain &WithGraph2D();
    // The input aggregate with no devices; InputBase::Init makes and starts all four.
    PartialMain &WithInput();
    // Instead of the four devices: the pilot's keyboard, or the mouse, alone in the input
    // aggregate (made when there is none), not started.
    PartialMain &WithKeyboard();
    PartialMain &WithMouse();
    PartialMain &WithWeather();
    PartialMain &WithCameraShips();
    // The aircraft, read from Def\Trainer.def (its reports on standard output).
    PartialMain &WithAircraft();

    Main &operator*() const { return *m_pMain; }
    Main *operator->() const { return m_pMain; }
    Main *Get() const { return m_pMain; }

private:
    FreshPorts m_ports; // first: put away after Main is closed
    Main *m_pMain;
    Main *m_pSavedMain;
    std::string m_strSavedDataDir;
};
