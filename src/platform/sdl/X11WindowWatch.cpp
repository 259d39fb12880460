/*
 * Catches X errors about one watched window through a process-wide Xlib handler and turns them
 * into a flag. Watch installs the handler, OnXError sets g_bGone, TakeGone hands it out once, and
 * Stop restores the earlier handler. Without X11 support in SDL the methods do nothing.
 */
#include "platform/sdl/X11WindowWatch.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace plat {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

using XErrorHandlerFn = int (*)(Display *, XErrorEvent *);

unsigned long g_window = 0;       // the watched window's X id, 0 when none
Display *g_pDisplay = nullptr;    // its connection
bool g_bInstalled = false;
XErrorHandlerFn g_previous = nullptr;
bool g_bGone = false;             // an error about the window has come
bool g_bReported = false;

int OnXError(Display *pDisplay, XErrorEvent *pError)
{
    // Once the window is gone every error is swallowed, whatever resource it names.
    if (g_window != 0 && (g_bGone || pError->resourceid == g_window)) {
        g_bGone = true;
        return 0;
    }
    return g_previous ? g_previous(pDisplay, pError) : 0;
}

} // namespace

void X11WindowWatch::Watch(SDL_Window *pWindow)
{
    SDL_SysWMinfo info;
    // SDL reads the caller's version here and fails the query without it.
    SDL_VERSION(&info.version);
    if (!pWindow || !SDL_GetWindowWMInfo(pWindow, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    // Errors already queued belong to what came before the watch.
    XSync(info.info.x11.display, False);
    g_window = info.info.x11.window;
    g_pDisplay = info.info.x11.display;
    g_bGone = false;
    g_bReported = false;
    // Installing twice would save OnXError as its own predecessor, and a forwarded error would
    // then recurse endlessly.
    if (!g_bInstalled) {
        g_previous = XSetErrorHandler(OnXError);
        g_bInstalled = true;
    }
}

void X11WindowWatch::Settle()
{
    // X errors arrive asynchronously; the round trip delivers the outstanding ones now.
    if (g_bInstalled && g_pDisplay)
        XSync(g_pDisplay, False);
}

void X11WindowWatch::Stop()
{
    if (g_bInstalled)
        XSetErrorHandler(g_previous);
    g_bInstalled = false;
    g_previous = nullptr;
    g_window = 0;
    g_pDisplay = nullptr;
    g_bGone = false;
}

bool X11WindowWatch::TakeGone()
{
    if (!g_bGone || g_bReported)
        return false;
    g_bReported = true;
    return true;
}

#else

void X11WindowWatch::Watch(SDL_Window *) {}
void X11WindowWatch::Settle() {}
void X11WindowWatch::Stop() {}
bool X11WindowWatch::TakeGone() { return false; }

#endif

} // namespace plat
