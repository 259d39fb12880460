#include "support/XWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <thread>

namespace xwin {

namespace {

int IgnoreErrors(Display *, XErrorEvent *) { return 0; }

// The window's title, whether set as a Latin-1 or a UTF-8 string (as SDL's message box sets it).
std::string Title(Display *d, Window w)
{
    XTextProperty property;
    if (!XGetWMName(d, w, &property) || !property.value)
        return "";
    // The bytes as they are: the titles looked for are ASCII, the same in either encoding.
    std::string title;
    if (property.format == 8)
        title.assign(reinterpret_cast<const char *>(property.value), property.nitems);
    XFree(property.value);
    return title;
}

// Depth-first search of the window tree for the title.
Window Search(Display *d, Window w, const std::string &title)
{
    if (Title(d, w) == title)
        return w;
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < n && !found; ++i)
        found = Search(d, children[i], title);
    if (children)
        XFree(children);
    return found;
}

} // namespace

unsigned long FindWindow(const std::string &display, const std::string &title, double timeoutSeconds)
{
    Display *d = XOpenDisplay(display.c_str());
    if (!d)
        return 0;
    XSetErrorHandler(IgnoreErrors);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    Window found = 0;
    while (!found) {
        found = Search(d, DefaultRootWindow(d), title);
        if (found) {
            // Mapped and viewable, so that keys and screenshots reach it.
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(d, found, &attributes) || attributes.map_state != IsViewable)
                found = 0;
        }
        if (found || std::chrono::steady_clock::now() > deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    XCloseDisplay(d);
    return found;
}

bool Exists(const std::string &display, unsigned long window)
{
    Display *d = XOpenDisplay(display.c_str());
    if (!d)
        return false;
    XSetErrorHandler(IgnoreErrors);
    XWindowAttributes attributes;
    bool exists = XGetWindowAttributes(d, window, &attributes) != 0;
    XCloseDisplay(d);
    return exists;
}

bool SendDeleteWindow(const std::string &display, unsigned long window)
{
    Display *d = XOpenDisplay(display.c_str());
    if (!d)
        return false;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, window, False, NoEventMask, &e);
    XFlush(d);
    XCloseDisplay(d);
    return true;
}

} // namespace xwin
