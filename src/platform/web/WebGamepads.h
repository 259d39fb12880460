#pragma once
// The game port of a run in a browser: the Gamepad API's gamepads (USB transmitters among them),
// the one --joystick chose read through its joysticks.conf mapping, as the window's joystick of a
// desktop run is. A gamepad's GUID, the key of its joysticks.conf entry and of its calibration's
// device, is made from its id text (GuidOfId), so the same gamepad keeps its mapping in the same
// browser. Gamepads may come and go; when the chosen one is gone, the next one that arrives and
// matches the choice is taken. A browser shows a gamepad to a page only once a button or stick of
// it has been moved while the page was open.

#include "platform/DeviceReadings.h"
#include "record/JoystickChanges.h"

#include <string>
#include <vector>

namespace plat {

class EventQueue;

class WebGamepads {
public:
    explicit WebGamepads(std::string strChoice);

    // The connected gamepads, numbered from 0 in the browser's order.
    std::vector<JoystickDevice> Devices();
    // The chosen gamepad's reading before the mapping; false when it is not connected.
    bool ReadRaw(JoystickDevice &device, RawJoystickReading &raw);
    // Gamepads connected since the page opened (each arrival counts once).
    unsigned Arrivals() const;
    // The chosen gamepad's changes since the last pump as events of the queue.
    void PushChanges(EventQueue &queue);

    // 32 hexadecimal digits made from a gamepad's id (two 64-bit FNV-1a hashes of it).
    static std::string GuidOfId(const std::string &id);
    // A gamepad's axis position (-1 ... 1) as a device position -32768..32767.
    static int AxisPosition(double value);

private:
    // One connected gamepad: its browser slot, device and reading.
    struct Pad {
        int slot = -1;
        JoystickDevice device;
        RawJoystickReading raw;
    };
    std::vector<Pad> ReadAll() const;

    std::string m_strChoice;
    int m_nSlot = -1; // the browser slot of the gamepad flown, -1 while none is
    JoystickChanges m_changes;
};

} // namespace plat
