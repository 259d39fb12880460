/*
 * Sends joystick reads, by one file-wide setting, either to the backend or to the event queue's
 * PPM channels. A device read passes straight through and fails when there is no backend; a PPM
 * read takes the raw axes first and then puts them through the mapping. The second joystick is
 * read from the backend whatever the setting.
 */
#include "platform/JoystickSource.h"

#include "devices/JoystickConfig.h"
#include "platform/Backend.h"
#include "record/EventQueue.h"

namespace plat {

namespace {
JoystickSource g_source = JoystickSource::DEVICE;
} // namespace

void SelectJoystickSource(JoystickSource source) { g_source = source; }
JoystickSource CurrentJoystickSource() { return g_source; }

bool ReadRawJoystick(JoystickDevice &device, RawJoystickReading &raw)
{
    if (g_source == JoystickSource::DEVICE)
        return HasBackend() && Current().ReadRawJoystick(device, raw);
    const PpmChannels &ppm = Events().Devices().ppm;
    device = ppm.Device();
    return ppm.Read(raw);
}

void ChooseSecondJoystick(const std::string &choice)
{
    if (HasBackend())
        Current().ChooseSecondJoystick(choice);
}

bool ReadSecondJoystick(JoystickDevice &device, JoystickReading &reading)
{
    return HasBackend() && Current().ReadSecondJoystick(device, reading);
}

const PpmChannels &PpmState() { return Events().Devices().ppm; }
bool PpmSignalLost() { return PpmState().Lost(); }

bool ReadJoystick(JoystickReading &reading)
{
    if (g_source == JoystickSource::DEVICE)
        return HasBackend() && Current().ReadJoystick(reading);
    JoystickDevice device;
    RawJoystickReading raw;
    if (!ReadRawJoystick(device, raw))
        return false;
    // The backend's ReadJoystick fills the reading itself, so only the PPM source reaches this
    // mapping.
    Joysticks().Map(device, raw, reading);
    return true;
}

} // namespace plat
