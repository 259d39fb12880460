// A headless-run script text parsed into its events, which are then all played onto the devices.
// The parser is called directly: it refuses a bad text with a reason but prints nothing, so a run
// does not fill standard error with the refusals that loading a script file reports.
#include "FuzzInput.h"

#include "record/Script.h"
#include "platform/KeyDelivery.h"
#include "record/ScriptPlayer.h"
#include "devices/TransmitterInput.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Keys go to a handler that drops them (without one they would queue up run after run).
    plat::SetKeyHandler([](unsigned char) {});
    std::vector<plat::ScriptEvent> events;
    int nBadLine = 0;
    std::string why;
    if (!plat::Script::Parse(std::string(reinterpret_cast<const char *>(data), size), events, nBadLine, why))
        return 0;
    plat::ScriptPlayer player(std::move(events));
    plat::EventQueue queue;
    player.PushDue(UINT64_MAX, queue);
    // A quit event ends the run as it would the program's.
    fuzz::Refusable([&] {
        queue.Pump(UINT64_MAX);
        queue.Pump(UINT64_MAX); // a release held over from the pump of its press
    });
    plat::SimTransmitterInput() = plat::TransmitterInput();
    return 0;
}
