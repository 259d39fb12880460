// A headless-run script file loaded into its events, which are then all played onto the devices.
#include "FuzzInput.h"

#include "platform/Script.h"
#include "platform/ScriptPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Keys go to a handler that drops them (without one they would queue up run after run).
    plat::SetKeyHandler([](unsigned char) {});
    const std::string path = fuzz::WriteInput("Input.script", data, size);
    fuzz::Refusable([&] {
        plat::ScriptPlayer player(plat::Script::Load(path));
        plat::MouseReading mouse;
        plat::MickeyCounter mickeys;
        plat::SimulatedJoystick joystick;
        player.ApplyDue(UINT64_MAX, {mouse, mickeys, joystick});
    });
    plat::SimTransmitterInput() = plat::TransmitterInput();
    return 0;
}
