#include "support/X11Input.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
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

unsigned long searchByName(Display* d, Window w, const QByteArray& name, int depth)
{
    char* wmName = nullptr;
    if (XFetchName(d, w, &wmName) && wmName) {
        const bool same = name == wmName;
        XFree(wmName);
        if (same)
            return w;
    }
    if (depth > 3)
        return 0;
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n))
        return 0;
    unsigned long found = 0;
    for (unsigned int i = 0; i < n && !found; ++i)
        found = searchByName(d, children[i], name, depth + 1);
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

void requestClose(unsigned long window)
{
    Display* d = dpy();
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = window;
    ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, window, False, NoEventMask, &ev);
    sync();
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
    return searchByName(dpy(), DefaultRootWindow(dpy()), name.toUtf8(), 0);
}

namespace {
unsigned long searchByPid(Display* d, Window w, long long pid, int depth)
{
    const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) == Success
        && data) {
        const long long found = n == 1 ? (long long)(*reinterpret_cast<unsigned long*>(data)) : -1;
        XFree(data);
        XWindowAttributes attrs;
        if (found == pid && XGetWindowAttributes(d, w, &attrs) && attrs.map_state == IsViewable
            && !attrs.override_redirect)
            return w;
    }
    if (depth > 3)
        return 0;
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count))
        return 0;
    unsigned long result = 0;
    for (unsigned int i = 0; i < count && !result; ++i)
        result = searchByPid(d, children[i], pid, depth + 1);
    if (children)
        XFree(children);
    return result;
}
} // namespace

unsigned long findWindowByPid(long long pid)
{
    return searchByPid(dpy(), DefaultRootWindow(dpy()), pid, 0);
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
    Display* d = dpy();
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = window;
    ev.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = 2;  // from a pager: the window manager obeys at once
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
    sync();
}

} // namespace testx
