#include "support/X11Input.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace testx {

namespace {
Display* dpy()
{
    static Display* d = XOpenDisplay(nullptr);
    return d;
}

void sync()
{
    XSync(dpy(), False);
}

// The first window, depth first from w (a few levels down: frames hold the clients), that matches.
unsigned long search(Display* d, Window w, const std::function<bool(Window)>& matches, int depth = 0)
{
    if (matches(w))
        return w;
    if (depth > 3)
        return 0;
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n))
        return 0;
    unsigned long found = 0;
    for (unsigned int i = 0; i < n && !found; ++i)
        found = search(d, children[i], matches, depth + 1);
    if (children)
        XFree(children);
    return found;
}
} // namespace

bool waitForWindowManager(int timeoutMs)
{
    Display* d = dpy();
    if (!d)
        return false;
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        Atom type;
        int format;
        unsigned long n, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format, &n,
                               &after, &data) == Success && data) {
            XFree(data);
            if (n == 1)
                return true;
        }
        QThread::msleep(20);
    }
    return false;
}

void movePointer(int x, int y)
{
    XTestFakeMotionEvent(dpy(), -1, x, y, CurrentTime);
    sync();
}

void buttonDown(int button)
{
    XTestFakeButtonEvent(dpy(), button, True, CurrentTime);
    sync();
}

void buttonUp(int button)
{
    XTestFakeButtonEvent(dpy(), button, False, CurrentTime);
    sync();
}

static void key(const char* name, bool down)
{
    const KeySym sym = XStringToKeysym(name);
    const KeyCode code = XKeysymToKeycode(dpy(), sym);
    XTestFakeKeyEvent(dpy(), code, down ? True : False, CurrentTime);
    sync();
}

void keyDown(const char* keysymName) { key(keysymName, true); }
void keyUp(const char* keysymName) { key(keysymName, false); }
void tapKey(const char* keysymName)
{
    key(keysymName, true);
    key(keysymName, false);
}

namespace {
// A client message about the window, sent to `to` (the window itself or, for the window manager,
// the root window).
void sendClientMessage(unsigned long window, const char* type, long data0, Window to, long mask)
{
    Display* d = dpy();
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = window;
    ev.xclient.message_type = XInternAtom(d, type, False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = data0;
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, to, False, mask, &ev);
    sync();
}
} // namespace

void requestClose(unsigned long window)
{
    sendClientMessage(window, "WM_PROTOCOLS", long(XInternAtom(dpy(), "WM_DELETE_WINDOW", False)), window,
                      NoEventMask);
}

unsigned long focusedWindow()
{
    Window w = 0;
    int revert = 0;
    XGetInputFocus(dpy(), &w, &revert);
    return w;
}

unsigned long findWindowByName(const QString& name)
{
    Display* d = dpy();
    const QByteArray wanted = name.toUtf8();
    return search(d, DefaultRootWindow(d), [&](Window w) {
        char* wmName = nullptr;
        if (!XFetchName(d, w, &wmName) || !wmName)
            return false;
        const bool same = wanted == wmName;
        XFree(wmName);
        return same;
    });
}

unsigned long findWindowByPid(long long pid)
{
    Display* d = dpy();
    const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", False);
    return search(d, DefaultRootWindow(d), [&](Window w) {
        Atom type;
        int format;
        unsigned long n, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) != Success
            || !data)
            return false;
        const long long found = n == 1 ? (long long)(*reinterpret_cast<unsigned long*>(data)) : -1;
        XFree(data);
        XWindowAttributes attrs;
        return found == pid && XGetWindowAttributes(d, w, &attrs) && attrs.map_state == IsViewable
            && !attrs.override_redirect;
    });
}

QRect geometryOnScreen(unsigned long window)
{
    Display* d = dpy();
    Window root, child;
    int x, y;
    unsigned int w, h, border, depth;
    if (!XGetGeometry(d, window, &root, &x, &y, &w, &h, &border, &depth))
        return QRect();
    int rx = 0, ry = 0;
    XTranslateCoordinates(d, window, root, 0, 0, &rx, &ry, &child);
    return QRect(rx, ry, int(w), int(h));
}

void activateWindow(unsigned long window)
{
    // As a pager asks: the window manager obeys at once.
    sendClientMessage(window, "_NET_ACTIVE_WINDOW", 2, DefaultRootWindow(dpy()),
                      SubstructureRedirectMask | SubstructureNotifyMask);
}

} // namespace testx
