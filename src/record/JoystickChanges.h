#pragma once
// A window's joystick as events of the event queue: its arrival (with its name, GUID and counts),
// its axes and buttons as they change, its removal. The backends read the device at every pump and
// hand the reading here; the program then reads the device from the queue's state, so that the
// journal holds it.

#include "platform/DeviceReadings.h"

namespace plat {

class EventQueue;

class JoystickChanges {
public:
    // bAttached: the chosen device is there, read as device and raw.
    void Push(bool bAttached, const JoystickDevice &device, const RawJoystickReading &raw, EventQueue &queue);

private:
    // What the queue was last told of the device.
    bool m_bPushedAttached = false;
    int m_nPushedAxis[kMaxRawAxes] = {};
    bool m_bPushedButton[kMaxRawButtons] = {};
};

} // namespace plat
