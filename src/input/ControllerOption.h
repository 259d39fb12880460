#pragma once
// The controller of --controller TYPE: the aircraft's preset selected and the devices switched
// as the controller menu's choice of that type does, so that a pilot can start straight into a
// joystick flight. The names: mouse, mouse-rudder, joystick-2, joystick-2-rudder, joystick-3,
// joystick-3-rudder, joystick-4, rc, rc-rudder, and ppm: the sound-card transmitter, its capture
// opened and the joystick read from it (a four-axis joystick); when no capture opens, the notice
// "Sound Card Transmitter Not Detected" and the mouse instead.

#include <string>

class ControllerOption {
public:
    // The name of a controller type (enControllerType), nullptr for a value that is none.
    static const char *Name(int nType);
    // Applies the named controller to Main's aircraft and input aggregate; false for an unknown
    // name (nothing is changed then).
    static bool Apply(const std::string &strName);
};
