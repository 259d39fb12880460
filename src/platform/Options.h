#pragma once
// The program's settings, as the command line gave them (app/CommandLine reads argv into them).

#include <string>
#include <vector>

namespace plat {

struct Options {
    std::string dataDir;          // --data
    bool fullscreen = false;      // --fullscreen
    bool headless = false;        // --headless
    double dt = 1.0 / 60.0;       // --dt
    std::string script;           // --script
    long frames = 0;              // --frames (0: no limit)
    double seconds = 0.0;         // --seconds (0: no limit)
    struct Shot { long page; std::string file; };
    std::vector<Shot> screenshots; // --screenshot N:FILE
    std::string trace;            // --trace
    bool noRender = false;        // --no-render: headless, the flight steps without drawing
    bool simTransmitter = false;  // --transmitter sim
    std::string controller;       // --controller
    std::string diagnose;         // --diagnose
    bool demo = false;            // --demo
    std::string joystick;         // --joystick N|NAME (empty: the first)
    bool mapJoystick = false;     // --map-joystick
    int mouseDpi = 800;           // --mouse-dpi
    bool virtualJoystick = false; // --virtual-joystick (tests): the script's joystick as an SDL virtual one
    std::string record;           // --record FILE: the run's journal
    std::string replay;           // --replay FILE: the journal played
    bool flightRecorder = false;  // --flight-recorder: headless runs keep last-run.journal too
    bool errorBox = false;        // --error-box: a fatal error is also shown in a message box
};
// The settings of this run.
Options &Opt();

} // namespace plat
