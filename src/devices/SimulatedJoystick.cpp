/*
 * Keeps one joystick's state in raw device units and turns it into game-port readings on request.
 * Attach and the setters write the raw axes and buttons, Read copies them out, and ReadPort passes
 * that copy through the mapping for the device. The port setters go the other way: the mapping
 * picks the raw input to write.
 */
#include "platform/DeviceReadings.h"
#include "devices/SimulatedJoystick.h"

#include "devices/JoystickConfig.h"

#include <algorithm>
#include <iterator>

namespace plat {

const char *const SimulatedJoystick::kName = "Volantor simulated joystick";
const char *const SimulatedJoystick::kGuid = "00000000766f6c616e746f7273696d00";
const char *const SimulatedJoystick::kSecondName = "Volantor simulated joystick 2";
const char *const SimulatedJoystick::kSecondGuid = "00000000766f6c616e746f7273696d02";

void SimulatedJoystick::Connect()
{
    // Only a change from unplugged to plugged counts as an arrival; attaching again while
    // connected does not.
    if (!m_bConnected)
        ++m_nArrivals;
    m_bConnected = true;
}

void SimulatedJoystick::Disconnect() { m_bConnected = false; }

void SimulatedJoystick::Attach(const JoystickDevice &device)
{
    m_strName = device.name;
    m_strGuid = device.guid;
    // Read and the raw setters index the arrays up to these counts, so the clamp keeps them within
    // bounds.
    m_nAxes = std::clamp(device.axes, 0, kMaxRawAxes);
    m_nButtons = std::clamp(device.buttons, 0, kMaxRawButtons);
    std::fill(std::begin(m_nAxis), std::end(m_nAxis), 0);
    std::fill(std::begin(m_bButton), std::end(m_bButton), false);
    Connect();
}

void SimulatedJoystick::SetRawAxis(int i, int position)
{
    if (i >= 0 && i < m_nAxes)
        m_nAxis[i] = std::clamp(position, -32768, 32767);
}

void SimulatedJoystick::SetRawButton(int i, bool down)
{
    if (i >= 0 && i < m_nButtons)
        m_bButton[i] = down;
}

void SimulatedJoystick::SetPortAxis(int i, int count)
{
    // The mapping is looked up anew for the current device, and SetRawAxis drops an axis the
    // device lacks.
    const JoystickMapping m = Joysticks().MappingFor(Device());
    SetRawAxis(m.axis[i], m.PositionFor(i, count));
}

void SimulatedJoystick::SetPortButton(int i, bool down) { SetRawButton(Joysticks().MappingFor(Device()).button[i], down); }

JoystickDevice SimulatedJoystick::Device() const
{
    JoystickDevice d;
    d.index = m_nIndex;
    d.name = m_strName;
    d.guid = m_strGuid;
    d.axes = m_nAxes;
    d.buttons = m_nButtons;
    return d;
}

void SimulatedJoystick::Read(RawJoystickReading &raw) const
{
    raw.axes = m_nAxes;
    raw.buttons = m_nButtons;
    for (int i = 0; i < m_nAxes; ++i)
        raw.axis[i] = m_nAxis[i];
    for (int i = 0; i < m_nButtons; ++i)
        raw.button[i] = m_bButton[i];
}

bool SimulatedJoystick::ReadPort(JoystickReading &reading) const
{
    if (!m_bConnected)
        return false;
    RawJoystickReading raw;
    Read(raw);
    Joysticks().Map(Device(), raw, reading);
    return true;
}

} // namespace plat
