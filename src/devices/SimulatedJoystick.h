#pragma once
#include "platform/DeviceReadings.h"
// A joystick as the event queue holds it. By default the joystick of scripted runs: an eight-axis,
// eight-button device that a script plugs in, moves and unplugs, its axes set either before the
// mapping ("joystick raw-axis") or as the game-port count the mapping is to give ("joystick axis",
// through the device's joysticks.conf entry). The window's real joystick is held the same way, with
// that device's name, GUID and counts ("joystick device ..." events), so that it is journaled and
// replayed as the scripted one is.

#include <string>

namespace plat {

class SimulatedJoystick {
public:
    static constexpr int kAxes = 8, kButtons = 8;
    static const char *const kName;
    static const char *const kGuid;
    // The second scripted joystick ("joystick2 ..."), device 1.
    static const char *const kSecondName;
    static const char *const kSecondGuid;

    SimulatedJoystick() = default;
    // A joystick that is device index of its run, with this name and GUID until it is attached as
    // another device.
    SimulatedJoystick(int index, const char *strName, const char *strGuid)
        : m_nIndex(index), m_strName(strName), m_strGuid(strGuid)
    {
    }

    void Connect();
    void Disconnect();
    // Connects as this device (name, GUID and counts, at most kMaxRawAxes axes and kMaxRawButtons
    // buttons), every axis centred and every button up.
    void Attach(const JoystickDevice &device);
    bool Connected() const { return m_bConnected; }
    unsigned Arrivals() const { return m_nArrivals; }

    void SetRawAxis(int i, int position);
    void SetRawButton(int i, bool down);
    // Sets the device axis or button that feeds game-port axis (button) i.
    void SetPortAxis(int i, int count);
    void SetPortButton(int i, bool down);

    JoystickDevice Device() const;
    void Read(RawJoystickReading &raw) const;
    // The game-port reading through the mapping; false while unplugged.
    bool ReadPort(JoystickReading &reading) const;

private:
    int m_nIndex = 0;
    bool m_bConnected = false;
    unsigned m_nArrivals = 0;
    std::string m_strName = kName, m_strGuid = kGuid;
    int m_nAxes = kAxes, m_nButtons = kButtons;
    int m_nAxis[kMaxRawAxes] = {};
    bool m_bButton[kMaxRawButtons] = {};
};

} // namespace plat
