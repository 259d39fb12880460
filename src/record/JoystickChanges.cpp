/*
 * Compares a device reading with what the event queue already holds for the same unit and pushes
 * just the differences: a detach, or an attach and then the axes and buttons that changed. No
 * reading is kept here, so a repeated call with an unchanged device pushes nothing once the queue
 * holds it.
 */
#include "record/JoystickChanges.h"

#include "record/EventQueue.h"

namespace plat {

void JoystickChanges::Push(bool bAttached, const JoystickDevice &device, const RawJoystickReading &raw,
                           EventQueue &queue)
{
    const SimulatedJoystick &held = m_nUnit == 1 ? queue.Devices().device2 : queue.Devices().device;
    ScriptEvent e;
    e.unit = m_nUnit;
    if (!bAttached) {
        if (held.Connected()) {
            e.kind = ScriptEvent::DEV_DETACH;
            queue.Push(e);
        }
        return;
    }
    RawJoystickReading told;
    held.Read(told);
    const JoystickDevice heldDevice = held.Device();
    // A new count of axes or buttons under the same GUID also counts as a new arrival.
    if (!held.Connected() || heldDevice.guid != device.guid || told.axes != raw.axes || told.buttons != raw.buttons) {
        e.kind = ScriptEvent::DEV_ATTACH;
        e.a = raw.axes;
        e.b = raw.buttons;
        e.guid = device.guid;
        e.name = device.name;
        queue.Push(e);
        told = RawJoystickReading(); // attached centred, every button up
    }
    for (int i = 0; i < raw.axes; ++i)
        if (raw.axis[i] != told.axis[i]) {
            e.kind = ScriptEvent::DEV_AXIS;
            e.a = i;
            e.b = raw.axis[i];
            queue.Push(e);
        }
    for (int i = 0; i < raw.buttons; ++i)
        if (raw.button[i] != told.button[i]) {
            e.kind = ScriptEvent::DEV_BUTTON;
            e.a = i;
            e.down = raw.button[i];
            queue.Push(e);
        }
}

} // namespace plat
