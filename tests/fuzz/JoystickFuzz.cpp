// A joystick.cal file loaded, and readings over the whole count range turned into values with it.
#include "FuzzInput.h"

#include "support/FakeBackend.h"
#include "input/Joystick.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The calibration is read from the configuration folder below the scratch directory; the
    // working directory stays where it is (the corpus paths are relative to it), so it must not
    // hold a joystick.cal of its own, which would be read first.
    static const bool bReady = [] {
        if (std::filesystem::exists("joystick.cal")) {
            std::fprintf(stderr, "JoystickFuzz: run it in a folder without joystick.cal\n");
            std::exit(1);
        }
        setenv("XDG_CONFIG_HOME", fuzz::ScratchDir().c_str(), 1);
        return true;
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
