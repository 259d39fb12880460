#pragma once
// The backend of a run that is not headless: the SDL window on a desktop (SdlWindow.cpp), the
// page's canvas in a browser (WebWindow.cpp). The build links one of the two.

#include "platform/Backend.h"

#include <memory>

namespace app {

// True when a window can be shown (a desktop display that is not SDL's invisible fallback; in a
// browser, always).
bool WindowDisplayAvailable();
std::unique_ptr<plat::Backend> MakeWindowBackend();

} // namespace app
