// The window of a desktop run: SDL's.
#include "app/WindowBackend.h"

#include "platform/sdl/SdlBackend.h"

#include <cstdlib>

namespace app {

// Without DISPLAY or WAYLAND_DISPLAY there is no display to probe for; asking SDL only adds its
// drivers' complaints (XDG_RUNTIME_DIR not set) to the output.
bool WindowDisplayAvailable()
{
    return (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) && plat::SdlBackend::HasDisplay();
}

std::unique_ptr<plat::Backend> MakeWindowBackend() { return std::make_unique<plat::SdlBackend>(); }

} // namespace app
