// A joystick.cal file loaded, and readings over the whole count range turned into values with it.
#include "FuzzInput.h"

#include "../support/FakeBackend.h"
#include "input/Joystick.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The calibration is read from the configuration folder below the scratch directory.
    static const bool bReady = [] {
        setenv("XDG_CONFIG_HOME", fuzz::ScratchDir().c_str(), 1);
        return std::filesystem::current_path(fuzz::ScratchDir()), true;
    }();
    (void)bReady;
    fuzz::WriteInput("volantor/joystick.cal", data, size);
    FakeBackend backend;
    backend.joystickPresent = true;
    Joystick joystick;
    joystick.SetType(CENTRED, CENTRED, WHEEL, WHEEL, 4);
    if (!joystick.LoadCalibrationData())
        return 0;
    for (int count = 0; count <= 1000; count += 37) {
        for (int &a : backend.joystick.axis)
            a = count;
        joystick.Update();
        joystick.UpdateFiltered();
    }
    return 0;
}
