#pragma once
// A window destroyed under the program on X11 (XDestroyWindow, as `xdotool windowclose` does, or a
// window manager that kills windows) ends the run as closing it does. Xlib's default error handler
// would end the program with status 1 and a raw "X Error of failed request: BadWindow" at the next
// request SDL makes on the window; while a window is watched, an error about it (and any error
// after it, when every request on the window's resources fails) marks it gone instead, and other
// errors go to the handler there was before. Nothing happens on other video drivers.

struct SDL_Window;

namespace plat {

class X11WindowWatch {
public:
    // Watches this window (again after SDL made it anew); its errors are taken from now on.
    static void Watch(SDL_Window *pWindow);
    // After SDL has destroyed the window: the errors its requests make on a gone window are taken
    // now (SDL puts Xlib's own handler back before it closes the display).
    static void Settle();
    // The window is closed: the handler before is put back.
    static void Stop();
    // True once the watched window is gone; asking clears it, so that it is reported once.
    static bool TakeGone();
};

} // namespace plat
