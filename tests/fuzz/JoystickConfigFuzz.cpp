// A joysticks.conf text read, and every entry it holds used to map readings of devices with from
// none to all of the axes and buttons the entries may name.
#include "FuzzInput.h"

#include "devices/JoystickConfig.h"
#include "platform/DeviceReadings.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    plat::JoystickConfig config;
    config.Parse(std::string(reinterpret_cast<const char *>(data), size), "joysticks.conf");
    plat::RawJoystickReading raw;
    for (int i = 0; i < plat::kMaxRawAxes; ++i)
        raw.axis[i] = i * 4096 - 32768;
    for (const plat::JoystickConfig::Entry &e : config.Entries()) {
        for (int n : {0, 4, plat::kMaxRawAxes}) {
            plat::JoystickDevice device;
            device.guid = e.guid;
            device.axes = raw.axes = n;
            device.buttons = raw.buttons = 2 * n;
            plat::JoystickReading reading;
            config.Map(device, raw, reading);
            for (int i = 0; i < plat::JoystickMapping::kPortAxes; ++i)
                if (reading.axis[i] < 0 || reading.axis[i] > plat::JoystickMapping::kMaxCount)
                    __builtin_trap();
        }
    }
    const std::string text = config.Text();
    plat::JoystickConfig again;
    if (!again.Parse(text, "joysticks.conf").empty() || again.Text() != text)
        __builtin_trap(); // what is written reads back the same
    return 0;
}
