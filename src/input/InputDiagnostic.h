#pragma once
// The input diagnostics of the command line: the program starts as usual (window, devices,
// calibration when there is none), switches to the controller of --controller when one is given,
// then shows one diagnostic screen and ends. "input": every axis and button slot live on the
// console until Escape is held (the window stays open to take the keys); "joystick": the
// joystick's test picture in the window until Escape is typed. A joystick is read only while a
// joystick controller is chosen (--controller joystick-N), as in flight.

#include <string>

class InputDiagnostic {
public:
    static bool Handles(const std::string &strWhat);
    // Returns the exit status.
    static int Run(const std::string &strWhat);
};
