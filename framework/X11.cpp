#include "framework/X11.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <cstdlib>

namespace fw::x11 {

namespace {
Display* connection()
{
    // One connection of our own for keymap queries, opened on first use.
    static Display* d = XOpenDisplay(nullptr);
    return d;
}

KeySym keysymFor(int code)
{
    switch (code) {
    case 123: return XK_Left;
    case 124: return XK_Right;
    case 125: return XK_Down;
    case 126: return XK_Up;
    default: return NoSymbol;
    }
}
} // namespace

bool displayReachable(QString* why)
{
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) {
        if (why)
            *why = QStringLiteral("no X display: the DISPLAY variable is not set");
        return false;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        if (why)
            *why = QStringLiteral("cannot open the X display %1").arg(QString::fromLocal8Bit(name));
        return false;
    }
    XCloseDisplay(d);
    return true;
}

bool keyDown(int virtualKeyCode)
{
    Display* d = connection();
    const KeySym sym = keysymFor(virtualKeyCode);
    if (!d || sym == NoSymbol)
        return false;
    const KeyCode kc = XKeysymToKeycode(d, sym);
    if (kc == 0)
        return false;
    char keys[32];
    XQueryKeymap(d, keys);
    return (keys[kc / 8] >> (kc % 8)) & 1;
}

} // namespace fw::x11
