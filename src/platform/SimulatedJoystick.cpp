/*
 * Holds the raw axis and button state of a scripted joystick and answers reads from it. Settings
 * given as game-port values go backwards through the device's mapping to the raw state, and
 * ReadPort takes that state forwards through the same mapping.
 */
#include "platform/SimulatedJoystick.h"

#include "platform/JoystickConfig.h"

#include <algorithm>

namespace plat {

const char *const SimulatedJoystick::kName = "Volantor simulated joystick";
const char *const SimulatedJoystick::kGuid = "00000000766f6c616e746f7273696d00";

void SimulatedJoystick::Connect()
{
    // Counts changes from unplugged to plugged: two Connects in a row are one arrival.
    if (!m_bConnected)
        ++m_nArrivals;
    m_bConnected = true;
}

// Axes and buttons keep their positions, so they read the same after the next Connect.
void SimulatedJoystick::Disconnect() { m_bConnected = false; }

void SimulatedJoystick::SetRawAxis(int i, int position)
{
    if (i >= 0 && i < kAxes)
        m_nAxis[i] = std::clamp(position, -32768, 32767);
}

void SimulatedJoystick::SetRawButton(int i, bool down)
{
    if (i >= 0 && i < kButtons)
        m_bButton[i] = down;
}

void SimulatedJoystick::SetPortAxis(int i, int count)
{
    const JoystickMapping m = Joysticks().MappingFor(Device());
    // The mapping says which device axis feeds port axis i; SetRawAxis ignores an index outside
    // the device's axes.
    SetRawAxis(m.axis[i], m.PositionFor(i, count));
}

void SimulatedJoystick::SetPortButton(int i, bool down) { SetRawButton(Joysticks().MappingFor(Device()).button[i], down); }

// Answers while unplugged too, so the mapping can be looked up before Connect.
JoystickDevice SimulatedJoystick::Device() const
{
    JoystickDevice d;
    d.index = 0;
    d.name = kName;
    d.guid = kGuid;
    d.axes = kAxes;
    d.buttons = kButtons;
    return d;
}

void SimulatedJoystick::Read(RawJoystickReading &raw) const
{
    raw.axes = kAxes;
    raw.buttons = kButtons;
    for (int i = 0; i < kAxes; ++i)
        raw.axis[i] = m_nAxis[i];
    for (int i = 0; i < kButtons; ++i)
        raw.button[i] = m_bButton[i];
}

bool SimulatedJoystick::ReadPort(JoystickReading &reading) const
{
    // The caller's reading is left untouched.
    if (!m_bConnected)
        return false;
    RawJoystickReading raw;
    Read(raw);
    Joysticks().Map(Device(), raw, reading);
    return true;
}

} // namespace plat
