#pragma once
#include "platform/DeviceReadings.h"
// Which axes and buttons of a joystick device feed the game port: for each of the port's axes Ax,
// Ay, Bx, By the device axis and whether it is reversed, for each of the buttons A1, A2, B1, B2 the
// device button. A device axis position -32768..32767 becomes a port count 0..384 (a reversed axis
// 384 minus that), so the calibration defaults 48/192/336 fit.

#include <string>

namespace plat {

class JoystickMapping {
public:
    static constexpr int kPortAxes = 4;    // Ax, Ay, Bx, By
    static constexpr int kPortButtons = 4; // A1, A2, B1, B2
    static constexpr int kMaxCount = 384;  // a port count runs 0..kMaxCount

    // Device axes and buttons 0-3 in order, none reversed: a device without an entry.
    JoystickMapping();

    // The game-port reading of a device reading; an axis or button the device lacks reads centred
    // (count 192) or released.
    void Apply(const RawJoystickReading &raw, JoystickReading &reading) const;
    // True when every axis and button it names exists on a device of that many axes and buttons.
    bool FitsDevice(int nAxes, int nButtons) const;
    bool FitsAxes(int nAxes) const;
    // The device position that gives port axis i the count (the inverse of Apply for that axis).
    int PositionFor(int i, int count) const;

    // A device position as a port count, before any reversal.
    static int Count(int position);
    // The port names "Ax", "Ay", "Bx", "By" and "A1", "A2", "B1", "B2".
    static const char *AxisName(int i);
    static const char *ButtonName(int i);
    // "Ax=3r Ay=1 Bx=0 By=2 A1=0 A2=1 B1=2 B2=3", the form of joysticks.conf; AxesText() the first four.
    std::string Text() const;
    std::string AxesText() const;

    int axis[kPortAxes];
    bool reversed[kPortAxes];
    int button[kPortButtons];
};

} // namespace plat
