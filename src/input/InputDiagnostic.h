#pragma once
// The input diagnostics of the command line: the program starts as usual (window, devices,
// calibration when there is none), switches to the controller of --controller when one is given,
// then shows one diagnostic screen and ends. "input": every axis and button slot live on the
// console until Escape is held (the window stays open to take the keys); "joystick": the
// joystick's test picture in the window, with the device's own axes as bars, until Escape is typed;
// "joystick-devices": the attached joystick devices in the window and on standard output until
// Escape is typed; "map-joystick" (--map-joystick): the mapping screen, then the calibration. A
// joystick is read in flight only while a joystick controller is chosen (--controller joystick-N).
// "transmitter": the transmitter interface's channel bars in the window (their numbers on the
// console) until Escape, D and U switching its power; "transmitter-signal": the raw data line as a
// trace, row by row, until Escape. "transmitter-pulses": the pulse-timing interface's intervals on
// the console, in text mode without the rest of the program, until Escape is typed. The
// transmitter diagnostics say on standard error why the port is not there, when it is not.
// "ppm": the sound-card transmitter's signal (PpmDiagnostic); "latency": the input doctor for the
// controller in use (InputCheckScreen).

#include <string>

class InputDiagnostic {
public:
    static bool Handles(const std::string &strWhat);
    // Returns the exit status.
    static int Run(const std::string &strWhat);
};
