// A joysticks.conf text read, and every entry it holds used to map readings of devices with from
// none to all of the axes and buttons the entries may name; then a mapping set and the text
// written, which must read back the same.
#include "FuzzInput.h"

#include "devices/JoystickConfig.h"
#include "platform/DeviceReadings.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    plat::JoystickConfig config;
    const size_t nIgnored = config.Parse(std::string(reinterpret_cast<const char *>(data), size), "joysticks.conf").size();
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
    // What is written reads back the same: the pilot's lines kept (the ignored ones too), and a
    // mapping the program sets found again.
    const std::string guid = "0123456789abcdef0123456789abcdef";
    plat::JoystickMapping mapping;
    mapping.axis[0] = 7;
    mapping.reversed[0] = true;
    config.Set(guid, "set by the program", mapping);
    const std::string text = config.Text();
    plat::JoystickConfig again;
    if (again.Parse(text, "joysticks.conf").size() != nIgnored || again.Text() != text)
        __builtin_trap();
    const plat::JoystickConfig::Entry *e = again.Find(guid);
    if (!e || e->mapping.Text() != mapping.Text())
        __builtin_trap();
    return 0;
}
