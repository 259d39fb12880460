#pragma once
// A window's joystick as events of the event queue: its arrival (with its name, GUID and counts),
// its axes and buttons as they change, its removal. The backends read the device at every pump and
// hand the reading here; the program then reads the device from the queue's state, so that the
// journal holds it. The changes are those from what the queue holds of the device, so that a queue
// whose devices went back to an earlier moment (a rewind) learns the device as it is now.

#include "platform/DeviceReadings.h"

namespace plat {

class EventQueue;

class JoystickChanges {
public:
    // The changes of the joystick (unit 0) or of the second joystick (unit 1).
    explicit JoystickChanges(int nUnit = 0) : m_nUnit(nUnit) {}
    // bAttached: the chosen device is there, read as device and raw.
    void Push(bool bAttached, const JoystickDevice &device, const RawJoystickReading &raw, EventQueue &queue);

private:
    int m_nUnit;
};

} // namespace plat
