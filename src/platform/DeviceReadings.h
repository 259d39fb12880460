#pragma once
// What the backends read from the mouse and the joysticks.

#include <string>

namespace plat {

struct MouseReading {
    int dx = 0, dy = 0;   // mickeys (1/200 inch) since the last reading
    int buttons = 0;      // bit 0 left, bit 1 right, bit 2 middle
    int x = 0, y = 0;     // cursor position, clamped to the screen
};
struct JoystickReading {
    int axis[4] = {0, 0, 0, 0};      // counts 0..384 of Ax, Ay, Bx, By
    bool button[4] = {false, false, false, false}; // A1, A2, B1, B2
};

// A joystick device as the platform sees it, before its axes and buttons are mapped onto the game
// port (JoystickMapping): positions -32768..32767, buttons 1 while pressed.
constexpr int kMaxRawAxes = 16;
constexpr int kMaxRawButtons = 32;
struct RawJoystickReading {
    int axes = 0, buttons = 0; // how many the device has (at most the maxima above are read)
    int axis[kMaxRawAxes] = {};
    bool button[kMaxRawButtons] = {};
};
struct JoystickDevice {
    int index = 0;     // the number --joystick takes
    std::string name;
    std::string guid;  // 32 hexadecimal digits, the key of joysticks.conf
    int axes = 0, buttons = 0;
};
// True when the device is the one --joystick chose: its index, or a name containing the text
// (without regard to case); the first device when nothing was chosen.
bool IsChosenJoystick(const JoystickDevice &device, const std::string &choice);

} // namespace plat
