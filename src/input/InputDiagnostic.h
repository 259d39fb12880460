#pragma once
// The input diagnostics of the command line: the program starts as usual (window, devices,
// calibration when there is none), switches to the controller of --controller when one is given,
// then shows one diagnostic screen and ends. "input": every axis and button slot live on the
// console until Escape is held (the window stays open to take the keys); "joystick": the
// joystick's test picture in the window until Escape is typed. A joystick is read only while a
// joystick controller is chosen (--controller joystick-N), as in flight. "transmitter": the
// transmitter interface's channel bars in the window (their numbers on the console) until Escape,
// D and U switching its power; "transmitter-signal": the raw data line as a trace, row by row,
// until Escape. "transmitter-pulses": the pulse-timing interface's intervals on the console, in
// text mode without the rest of the program, until Escape is typed. The transmitter diagnostics
// say on standard error why the port is not there, when it is not.

#include <string>

class InputDiagnostic {
public:
    static bool Handles(const std::string &strWhat);
    // Returns the exit status.
    static int Run(const std::string &strWhat);
};
