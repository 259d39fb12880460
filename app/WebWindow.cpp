// The window of a run in a browser: the page's canvas.
#include "app/WindowBackend.h"

#include "platform/web/WebBackend.h"

namespace app {

bool WindowDisplayAvailable() { return true; }

std::unique_ptr<plat::Backend> MakeWindowBackend() { return std::make_unique<plat::WebBackend>(); }

} // namespace app
