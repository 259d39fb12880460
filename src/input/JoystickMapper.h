#pragma once
// The mapping screen of --map-joystick: it asks in turn for aileron, elevator, throttle and rudder
// ("Move the aileron stick to the right, then Return"; Space skips one), takes the device axis that
// moved most since the question came up and its sense, or one of the presets (the channel orders AETR and TAER of
// transmitters, the mode 1 and mode 2 stick layouts of a two-stick pad), shows the result, saves it
// in joysticks.conf on Return, and then runs the joystick's calibration with all four axes.

#include "devices/JoystickMapping.h"

class Joystick;

class JoystickMapper {
public:
    // The smallest motion (in device positions, -32768..32767) that counts as the axis asked for.
    static constexpr int kMinMotion = 8192;

    struct Preset {
        const char *strName;
        plat::JoystickMapping mapping;
    };
    static constexpr int kPresets = 4;

    // Runs the screen (Main initialised, graphics mode on); true when a mapping was saved.
    static bool Run(Joystick &joystick);
};
