#pragma once
// The input aggregate that the application object owns: InputBase with the PC devices, closed when
// it is destroyed, and the mouse driver's own cursor position as two diagnostic values.

#include "input/InputBase.h"
#include "input/Hitec.h"
#include "input/Joystick.h"
#include "input/KeyboardController.h"
#include "input/Mouse.h"

class Input : public InputBase {
public:
    ~Input();

    // The driver's cursor mapped to about -1 ... +1 (x to the right, y up).
    float fMouseXNorm();
    float fMouseYNorm();
};
