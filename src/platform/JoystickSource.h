#pragma once
// Where the joystick's game port is read from: the chosen joystick device (--joystick), or the
// sound-card transmitter (--controller ppm), which is read as a joystick device of its own through
// the same mapping (joysticks.conf, keyed "ppm") and a calibration of its own (ppm.cal). Every
// reader of the game port and of the device's own axes goes through here.

#include "devices/PpmChannels.h"
#include "platform/DeviceReadings.h"

#include <string>

namespace plat {

enum class JoystickSource { DEVICE, PPM };

void SelectJoystickSource(JoystickSource source);
JoystickSource CurrentJoystickSource();

// The game-port reading of the source; false when it does not answer (no device; the sound-card
// transmitter before its first frame).
bool ReadJoystick(JoystickReading &reading);
// The source's device and its own axes before the mapping; false as above.
bool ReadRawJoystick(JoystickDevice &device, RawJoystickReading &raw);
// The second joystick (a buddy box's second pilot): its device from now on (as --joystick names
// one; empty: none), and its game-port reading; false when it does not answer.
void ChooseSecondJoystick(const std::string &choice);
bool ReadSecondJoystick(JoystickDevice &device, JoystickReading &reading);
// The sound-card transmitter's channels as the event queue holds them, and whether its signal is
// lost (no valid frame for 100 ms, or none yet).
const PpmChannels &PpmState();
bool PpmSignalLost();

} // namespace plat
