#pragma once
// The joystick of scripted runs: an eight-axis, eight-button device that a script plugs in, moves
// and unplugs. Its axes are set either before the mapping ("joystick raw-axis") or as the game-port
// count the mapping is to give ("joystick axis", through the device's joysticks.conf entry).

#include "platform/Platform.h"

namespace plat {

class SimulatedJoystick {
public:
    static constexpr int kAxes = 8, kButtons = 8;
    static const char *const kName;
    static const char *const kGuid;

    void Connect();
    void Disconnect();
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
    bool m_bConnected = false;
    unsigned m_nArrivals = 0;
    int m_nAxis[kAxes] = {};
    bool m_bButton[kButtons] = {};
};

} // namespace plat
