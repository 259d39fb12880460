#pragma once
// A few Xlib requests for end-to-end tests of the window: find a top-level window by its title and
// close it as a window manager does when the user clicks its close button (the WM_DELETE_WINDOW
// client message).

#include <string>

namespace xwin {

// The id of the first window below the root titled title, 0 when none appears within timeoutSeconds.
unsigned long FindWindow(const std::string &display, const std::string &title, double timeoutSeconds);
// Whether the window still exists.
bool Exists(const std::string &display, unsigned long window);
// Sends the WM_DELETE_WINDOW client message; false when the display cannot be opened.
bool SendDeleteWindow(const std::string &display, unsigned long window);

} // namespace xwin
