#include "support/X11Input.h"

#include "support/Wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <functional>
#include <optional>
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

// The process id of the window's client (_NET_WM_PID), or -1.
long long pidOf(Display* d, Window w)
{
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &type, &format, &n,
                           &after, &data) != Success
        || !data)
        return -1;
    const long long pid = n == 1 ? (long long)(*reinterpret_cast<unsigned long*>(data)) : -1;
    XFree(data);
    return pid;
}

// The window's name as the desktop reads it: its _NET_WM_NAME (UTF-8) when it has one, else its
// WM_NAME decoded by the property's type. A client writes WM_NAME in its locale's way: STRING is
// Latin-1 (what Xlib writes for "Länge" when the client's locale exists), COMPOUND_TEXT needs
// Xlib's conversion, UTF8_STRING stands as it is. No value when the window has no name.
std::optional<QString> nameOf(Display* d, Window w)
{
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), 0, 1 << 16, False, utf8, &type, &format, &n,
                           &after, &data) == Success) {
        std::optional<QString> name;
        if (data && type == utf8 && format == 8)
            name = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(n));
        if (data)
            XFree(data);
        if (name)
            return name;
    }
    XTextProperty text{};
    if (!XGetWMName(d, w, &text) || !text.value)
        return std::nullopt;
    std::optional<QString> name;
    const char* bytes = reinterpret_cast<const char*>(text.value);
    if (text.format == 8 && text.encoding == XA_STRING) {
        name = QString::fromLatin1(bytes, qsizetype(text.nitems));
    } else if (text.format == 8 && text.encoding == utf8) {
        name = QString::fromUtf8(bytes, qsizetype(text.nitems));
    } else {
        char** list = nullptr;
        int count = 0;
        // Success, or the number of characters that had no equivalent; below it, no conversion.
        if (Xutf8TextPropertyToTextList(d, &text, &list, &count) >= Success && list) {
            name = QString();
            for (int i = 0; i < count; ++i)
                name->append(QString::fromUtf8(list[i]));
            XFreeStringList(list);
        }
    }
    XFree(text.value);
    return name;
}

bool isSplash(Display* d, Window w)
{
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_WINDOW_TYPE", False), 0, 16, False, XA_ATOM, &type, &format,
                           &n, &after, &data) != Success
        || !data)
        return false;
    const Atom splash = XInternAtom(d, "_NET_WM_WINDOW_TYPE_SPLASH", False);
    const Atom* types = reinterpret_cast<const Atom*>(data);
    const bool found = std::find(types, types + n, splash) != types + n;
    XFree(data);
    return found;
}

// A new window that the window manager takes in (maps inside a frame of its own) within the time.
bool managesANewWindow(Display* d, int timeoutMs)
{
    const Window root = DefaultRootWindow(d);
    const Window probe = XCreateSimpleWindow(d, root, 0, 0, 10, 10, 0, 0, 0);
    XMapWindow(d, probe);
    XSync(d, False);
    QElapsedTimer t;
    t.start();
    bool managed = false;
    while (!managed && t.elapsed() < timeoutMs) {
        Window r = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        XWindowAttributes attrs;
        if (XQueryTree(d, probe, &r, &parent, &children, &n)) {
            if (children)
                XFree(children);
            managed = parent != root && XGetWindowAttributes(d, probe, &attrs) && attrs.map_state == IsViewable;
        }
        if (!managed)
            QThread::msleep(10);
    }
    XDestroyWindow(d, probe);
    XSync(d, False);
    return managed;
}

int ignoreErrors(Display*, XErrorEvent*) { return 0; }

} // namespace

long long windowPid(unsigned long window)
{
    // A window gone meanwhile has no process: its error is ignored.
    Display* d = dpy();
    XSync(d, False);
    const auto previous = XSetErrorHandler(ignoreErrors);
    const long long pid = pidOf(d, window);
    XSync(d, False);
    XSetErrorHandler(previous);
    return pid;
}

bool waitForWindowManager(int timeoutMs)
{
    Display* d = dpy();
    if (!d)
        return false;
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    QElapsedTimer t;
    t.start();
    bool announced = false;
    while (!announced && t.elapsed() < timeoutMs) {
        Atom type;
        int format;
        unsigned long n, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format, &n,
                               &after, &data) == Success && data) {
            XFree(data);
            announced = n == 1;
        }
        if (!announced)
            QThread::msleep(20);
    }
    // Announced is not yet ready: a window mapped during the manager's own start can be left
    // unmapped for good. The manager is ready once it takes in a new window; a probe that it has
    // not taken in soon is replaced by another.
    while (announced && t.elapsed() < timeoutMs) {
        if (managesANewWindow(d, 500))
            return true;
    }
    return false;
}

bool hasExtension(const char* name)
{
    int opcode = 0, event = 0, error = 0;
    return dpy() && XQueryExtension(dpy(), name, &opcode, &event, &error);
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

void releaseFocus()
{
    XSetInputFocus(dpy(), PointerRoot, RevertToPointerRoot, CurrentTime);
    sync();
}

unsigned long findWindowByName(const QString& name)
{
    Display* d = dpy();
    // Qt names a window without a title after the application: a hidden one of this process, or a
    // splash screen, which the desktop shows without a title bar, would be taken for the window
    // titled so.
    const auto named = [&](Window w) { return nameOf(d, w) == name && !isSplash(d, w); };
    const unsigned long shown = search(d, DefaultRootWindow(d), [&](Window w) {
        XWindowAttributes attrs;
        return named(w) && XGetWindowAttributes(d, w, &attrs) && attrs.map_state == IsViewable;
    });
    return shown ? shown : search(d, DefaultRootWindow(d), named);
}

bool isSplashWindow(unsigned long window) { return isSplash(dpy(), window); }

unsigned long findWindowByPid(long long pid)
{
    Display* d = dpy();
    return search(d, DefaultRootWindow(d), [&](Window w) {
        XWindowAttributes attrs;
        return pidOf(d, w) == pid && XGetWindowAttributes(d, w, &attrs) && attrs.map_state == IsViewable
            && !attrs.override_redirect && !isSplash(d, w);
    });
}

unsigned long findPopupByPid(long long pid)
{
    Display* d = dpy();
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n))
        return 0;
    unsigned long found = 0;
    // Pop-ups are children of the root; the list goes from the bottom to the top.
    for (unsigned int i = n; i-- > 0 && !found;) {
        XWindowAttributes attrs;
        if (XGetWindowAttributes(d, children[i], &attrs) && attrs.override_redirect
            && attrs.map_state == IsViewable && pidOf(d, children[i]) == pid)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

int popupsByPidAt(long long pid, const QPoint& at)
{
    Display* d = dpy();
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n))
        return 0;
    int found = 0;
    for (unsigned int i = 0; i < n; ++i) {
        XWindowAttributes attrs;
        if (XGetWindowAttributes(d, children[i], &attrs) && attrs.override_redirect && attrs.map_state == IsViewable
            && QRect(attrs.x, attrs.y, attrs.width, attrs.height).contains(at) && pidOf(d, children[i]) == pid)
            ++found;
    }
    if (children)
        XFree(children);
    return found;
}

QString windowName(unsigned long window)
{
    return window ? nameOf(dpy(), window).value_or(QString()) : QString();
}

bool isViewable(unsigned long window)
{
    XWindowAttributes attrs;
    return window && XGetWindowAttributes(dpy(), window, &attrs) && attrs.map_state == IsViewable;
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

namespace {
// The window manager's frame: the ancestor that is a child of the root window (or the window
// itself); 0 when the window is gone.
Window frameOf(Display* d, Window w)
{
    for (;;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(d, w, &root, &parent, &children, &n))
            return 0;
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            return w;
        w = parent;
    }
}
} // namespace

int stackingPlace(unsigned long window)
{
    Display* d = dpy();
    const Window frame = window ? frameOf(d, window) : 0;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    if (!frame || !XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n))
        return -1;
    int place = -1;
    // The root's children go from the bottom to the top.
    for (unsigned int i = 0; i < n && place < 0; ++i)
        if (children[i] == frame)
            place = int(i);
    if (children)
        XFree(children);
    return place;
}

QRect frameOnScreen(unsigned long window)
{
    Display* d = dpy();
    const Window w = frameOf(d, window);
    if (!w)
        return QRect();
    // A child of the root: its position is on the root, its border around its size.
    Window root = 0;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(d, w, &root, &x, &y, &width, &height, &border, &depth))
        return QRect();
    return QRect(x, y, int(width + 2 * border), int(height + 2 * border));
}

bool asksForPlace(unsigned long window)
{
    XSizeHints hints{};
    long supplied = 0;
    return XGetWMNormalHints(dpy(), window, &hints, &supplied) && (hints.flags & (USPosition | PPosition));
}

void reportGeometry(unsigned long window, const QRect& geometry)
{
    XEvent ev{};
    ev.xconfigure.type = ConfigureNotify;
    ev.xconfigure.event = window;
    ev.xconfigure.window = window;
    ev.xconfigure.x = geometry.x();
    ev.xconfigure.y = geometry.y();
    ev.xconfigure.width = geometry.width();
    ev.xconfigure.height = geometry.height();
    XSendEvent(dpy(), window, False, StructureNotifyMask, &ev);
    sync();
}

void moveFrameTo(unsigned long window, int left, int top)
{
    // As a pager asks: its frame's corner (north-west gravity), the place alone.
    Display* d = dpy();
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = window;
    ev.xclient.message_type = XInternAtom(d, "_NET_MOVERESIZE_WINDOW", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = NorthWestGravity | (1 << 8) | (1 << 9) | (2 << 12);
    ev.xclient.data.l[1] = left;
    ev.xclient.data.l[2] = top;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
    sync();
}

void activateWindow(unsigned long window)
{
    // As a pager asks: the window manager obeys at once.
    sendClientMessage(window, "_NET_ACTIVE_WINDOW", 2, DefaultRootWindow(dpy()),
                      SubstructureRedirectMask | SubstructureNotifyMask);
}

bool giveFocus(unsigned long window, int timeoutMs)
{
    return waitUntil([&] {
        activateWindow(window);
        return waitUntil([&] { return focusedWindow() == window; }, 300);
    }, timeoutMs);
}

} // namespace testx
