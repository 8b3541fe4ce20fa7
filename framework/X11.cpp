#include "framework/X11.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QImage>
#include <map>
#include <xcb/xcb.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>
#include <algorithm>
#include <cstdlib>
#include <sys/ipc.h>
#include <sys/shm.h>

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

namespace {

// Copies rows of a 32-bit or other ZPixmap image into `into` at (dx, dy).
void copyRows(const XImage* img, QImage& into, int dx, int dy)
{
    const bool direct = img->bits_per_pixel == 32 && img->red_mask == 0xFF0000 && img->green_mask == 0xFF00
        && img->blue_mask == 0xFF && img->byte_order == LSBFirst;
    auto channel = [](unsigned long p, unsigned long mask) {
        if (!mask)
            return 0u;
        int shift = 0;
        while (!((mask >> shift) & 1))
            ++shift;
        return unsigned(((p & mask) >> shift) * 255 / (mask >> shift));
    };
    for (int row = 0; row < img->height; ++row) {
        auto* dst = reinterpret_cast<uint32_t*>(into.scanLine(dy + row)) + dx;
        if (direct) {
            const auto* src = reinterpret_cast<const uint32_t*>(img->data + size_t(row) * img->bytes_per_line);
            for (int col = 0; col < img->width; ++col)
                dst[col] = 0xFF000000u | src[col];
        } else {
            for (int col = 0; col < img->width; ++col) {
                const unsigned long p = XGetPixel(const_cast<XImage*>(img), col, row);
                dst[col] = 0xFF000000u | (channel(p, img->red_mask) << 16) | (channel(p, img->green_mask) << 8)
                    | channel(p, img->blue_mask);
            }
        }
    }
}

// A shared-memory segment the server writes captures into (MIT-SHM): no picture travels through
// the socket. Grown as needed; unusable on a remote display, where plain requests are used.
struct SharedCapture {
    XShmSegmentInfo info{};
    size_t size = 0;
    bool unavailable = false;
    bool attached = false;
};

// Turns the X errors of the requests made meanwhile into a flag instead of ending the process. A
// request with a reply reports its error before returning; others need XSync first.
class ErrorTrap {
public:
    ErrorTrap()
    {
        failed_ = false;
        previous_ = XSetErrorHandler(note);
    }
    ~ErrorTrap() { XSetErrorHandler(previous_); }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;
    bool failed() const { return failed_; }

private:
    static int note(Display*, XErrorEvent*)
    {
        failed_ = true;
        return 0;
    }
    int (*previous_)(Display*, XErrorEvent*) = nullptr;
    static inline bool failed_ = false;
};

void release(Display* d, SharedCapture& s)
{
    if (s.attached) {
        XShmDetach(d, &s.info);
        XSync(d, False);
    }
    if (s.info.shmaddr && s.info.shmaddr != reinterpret_cast<char*>(-1))
        shmdt(s.info.shmaddr);
    s.info = XShmSegmentInfo{};
    s.attached = false;
    s.size = 0;
}

bool reserve(Display* d, SharedCapture& s, size_t bytes)
{
    if (s.unavailable)
        return false;
    if (s.attached && s.size >= bytes)
        return true;
    release(d, s);
    if (!XShmQueryExtension(d)) {
        s.unavailable = true;
        return false;
    }
    s.info.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (s.info.shmid < 0) {
        s.unavailable = true;
        return false;
    }
    s.info.shmaddr = static_cast<char*>(shmat(s.info.shmid, nullptr, 0));
    s.info.readOnly = False;
    if (s.info.shmaddr == reinterpret_cast<char*>(-1)) {
        shmctl(s.info.shmid, IPC_RMID, nullptr);
        s.info = XShmSegmentInfo{};
        s.unavailable = true;
        return false;
    }
    // The server refuses the segment when it runs elsewhere.
    ErrorTrap trap;
    XShmAttach(d, &s.info);
    XSync(d, False);
    const bool refused = trap.failed();
    // Marked for removal now: it goes when both sides have detached, even if we crash.
    shmctl(s.info.shmid, IPC_RMID, nullptr);
    if (refused) {
        shmdt(s.info.shmaddr);
        s.info = XShmSegmentInfo{};
        s.unavailable = true;
        return false;
    }
    s.attached = true;
    s.size = bytes;
    return true;
}

bool grabShared(Display* d, int screen, int x, int y, int w, int h, QImage& into, int dx, int dy)
{
    static SharedCapture shared;
    Visual* visual = DefaultVisual(d, screen);
    const int depth = DefaultDepth(d, screen);
    XImage* img = XShmCreateImage(d, visual, unsigned(depth), ZPixmap, nullptr, &shared.info, unsigned(w),
                                  unsigned(h));
    if (!img)
        return false;
    const size_t bytes = size_t(img->bytes_per_line) * size_t(h);
    bool ok = reserve(d, shared, bytes);
    if (ok) {
        img->data = shared.info.shmaddr;
        ErrorTrap trap;
        ok = XShmGetImage(d, RootWindow(d, screen), img, x, y, AllPlanes) && !trap.failed();
        if (ok)
            copyRows(img, into, dx, dy);
    }
    img->data = nullptr;
    XDestroyImage(img);
    return ok;
}

} // namespace

bool grabScreenArea(QImage& into, int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    Display* d = connection();
    if (!d)
        return false;
    const int screen = DefaultScreen(d);
    // The screen's size now (it may have changed since the connection was made).
    Window root = 0;
    int rx = 0, ry = 0;
    unsigned int screenW = 0, screenH = 0, border = 0, rootDepth = 0;
    if (!XGetGeometry(d, RootWindow(d, screen), &root, &rx, &ry, &screenW, &screenH, &border, &rootDepth))
        return false;
    // Only the part on the screen is asked for (the server refuses a rectangle that leaves it).
    const long long left = std::max(x, 0);
    const long long top = std::max(y, 0);
    const long long right = std::min<long long>(static_cast<long long>(x) + width, screenW);
    const long long bottom = std::min<long long>(static_cast<long long>(y) + height, screenH);

    if (into.width() != width || into.height() != height || into.format() != QImage::Format_RGB32)
        into = QImage(width, height, QImage::Format_RGB32);
    if (into.isNull())
        return false;
    const bool inside = left < right && top < bottom;
    if (!inside || left != x || top != y || right - x != width || bottom - y != height)
        into.fill(Qt::black);
    if (!inside)
        return true;

    const int w = int(right - left), h = int(bottom - top);
    const int dx = int(left - x), dy = int(top - y);
    if (grabShared(d, screen, int(left), int(top), w, h, into, dx, dy))
        return true;
    ErrorTrap trap;
    XImage* img = XGetImage(d, RootWindow(d, screen), int(left), int(top), unsigned(w), unsigned(h), AllPlanes,
                            ZPixmap);
    if (!img || trap.failed()) {
        if (img)
            XDestroyImage(img);
        return false;
    }
    copyRows(img, into, dx, dy);
    XDestroyImage(img);
    return true;
}

// The program's own windows ------------------------------------------------------------------

namespace {

// Qt's connection to the server (Xlib over its xcb connection): requests sent here keep their
// order with Qt's own.
Display* qtDisplay()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

// The window's ancestor that is a child of the root: the window manager's frame around it, or the
// window itself. None when the window is gone.
Window frameOf(Display* d, Window w)
{
    ErrorTrap trap;
    for (;;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(d, w, &root, &parent, &children, &n) || trap.failed())
            return 0;
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            return w;
        w = parent;
    }
}

unsigned long pixelOf(Display* d, Window w, uint32_t rgb)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a))
        return 0;
    XColor c{};
    c.red = uint16_t(((rgb >> 16) & 0xFF) * 257);
    c.green = uint16_t(((rgb >> 8) & 0xFF) * 257);
    c.blue = uint16_t((rgb & 0xFF) * 257);
    c.flags = DoRed | DoGreen | DoBlue;
    return XAllocColor(d, a.colormap, &c) ? c.pixel : 0;
}

// Passes the pointer's events on the input areas to their handlers.
class InputAreas : public QAbstractNativeEventFilter {
public:
    static InputAreas& get()
    {
        static InputAreas* areas = [] {
            auto* a = new InputAreas;
            QCoreApplication::instance()->installNativeEventFilter(a);
            return a;
        }();
        return *areas;
    }
    std::map<unsigned long, PointerHandler> handlers;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* ev = static_cast<const xcb_generic_event_t*>(message);
        const uint8_t kind = ev->response_type & 0x7F;
        if (kind != XCB_BUTTON_PRESS && kind != XCB_BUTTON_RELEASE && kind != XCB_MOTION_NOTIFY)
            return false;
        // Presses, releases and moves share their layout.
        const auto* b = static_cast<const xcb_button_press_event_t*>(message);
        auto it = handlers.find(b->event);
        if (it == handlers.end())
            return false;
        if (kind != XCB_MOTION_NOTIFY && b->detail != 1)
            return true;  // only the main button drags
        PointerEvent e{ kind == XCB_BUTTON_PRESS ? PointerEvent::Press
                            : kind == XCB_BUTTON_RELEASE ? PointerEvent::Release
                                                         : PointerEvent::Move,
                        b->event_x, b->event_y, modifiersOf(b->state) };
        // A copy: the handler may destroy its own area.
        const PointerHandler handler = it->second;
        handler(e);
        return true;
    }

private:
    static int modifiersOf(uint16_t state)
    {
        int m = 0;
        if (state & XCB_MOD_MASK_SHIFT)
            m |= Qt::ShiftModifier;
        if (state & XCB_MOD_MASK_CONTROL)
            m |= Qt::ControlModifier;
        if (state & XCB_MOD_MASK_1)
            m |= Qt::AltModifier;
        return m;
    }
};

} // namespace

void setBackgroundColour(unsigned long window, uint32_t rgb)
{
    Display* d = qtDisplay();
    if (!d || !window)
        return;
    XSetWindowBackground(d, window, pixelOf(d, window, rgb));
    XClearWindow(d, window);
    XFlush(d);
}

void setDialogFunctions(unsigned long window, bool resizable, bool closable)
{
    Display* d = qtDisplay();
    if (!d || !window)
        return;
    // The Motif hints: flags, functions, decorations, input mode, status.
    enum { Functions = 1, Decorations = 2 };
    enum { FuncResize = 2, FuncMove = 4, FuncClose = 32 };
    enum { DecorBorder = 2, DecorResize = 4, DecorTitle = 8 };
    long hints[5] = { Functions | Decorations,
                      FuncMove | (resizable ? FuncResize : 0) | (closable ? FuncClose : 0),
                      DecorBorder | DecorTitle | (resizable ? DecorResize : 0), 0, 0 };
    const Atom atom = XInternAtom(d, "_MOTIF_WM_HINTS", False);
    XChangeProperty(d, window, atom, atom, 32, PropModeReplace, reinterpret_cast<unsigned char*>(hints), 5);
    XFlush(d);
}

void stackTogether(const std::vector<unsigned long>& topFirst, const std::vector<unsigned long>& under)
{
    Display* d = qtDisplay();
    if (!d || topFirst.empty())
        return;
    // The lowest frame of the windows to stay above, from the root's children (lowest first).
    Window lowest = 0;
    if (!under.empty()) {
        std::vector<Window> frames;
        for (unsigned long w : under)
            if (Window f = frameOf(d, w))
                frames.push_back(f);
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        if (!frames.empty() && XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) {
            for (unsigned int i = 0; i < n && !lowest; ++i)
                if (std::find(frames.begin(), frames.end(), children[i]) != frames.end())
                    lowest = children[i];
        }
        if (children)
            XFree(children);
    }
    std::vector<Window> order;
    if (lowest)
        order.push_back(lowest);
    else
        XRaiseWindow(d, topFirst.front());
    order.insert(order.end(), topFirst.begin(), topFirst.end());
    XRestackWindows(d, order.data(), int(order.size()));
    XFlush(d);
}

unsigned long createInputArea(PointerHandler handler)
{
    Display* d = qtDisplay();
    if (!d)
        return 0;
    XSetWindowAttributes a{};
    a.override_redirect = True;
    a.event_mask = ButtonPressMask | ButtonReleaseMask | ButtonMotionMask;
    const Window w = XCreateWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, InputOnly, CopyFromParent,
                                   CWOverrideRedirect | CWEventMask, &a);
    XFlush(d);
    InputAreas::get().handlers[w] = std::move(handler);
    return w;
}

void destroyInputArea(unsigned long area)
{
    Display* d = qtDisplay();
    InputAreas::get().handlers.erase(area);
    if (!d || !area)
        return;
    XDestroyWindow(d, area);
    XFlush(d);
}

void placeInputArea(unsigned long area, const QRect& geometry, const std::vector<QRect>& shape)
{
    Display* d = qtDisplay();
    if (!d || !area)
        return;
    XMoveResizeWindow(d, area, geometry.x(), geometry.y(), unsigned(std::max(geometry.width(), 1)),
                      unsigned(std::max(geometry.height(), 1)));
    std::vector<XRectangle> rects;
    rects.reserve(shape.size());
    for (const QRect& r : shape)
        rects.push_back({ short(r.x()), short(r.y()), (unsigned short)(r.width()), (unsigned short)(r.height()) });
    XShapeCombineRectangles(d, area, ShapeInput, 0, 0, rects.data(), int(rects.size()), ShapeSet, Unsorted);
    XFlush(d);
}

void showInputArea(unsigned long area, bool shown)
{
    Display* d = qtDisplay();
    if (!d || !area)
        return;
    if (shown)
        XMapWindow(d, area);
    else
        XUnmapWindow(d, area);
    XFlush(d);
}

void setSplashType(unsigned long window)
{
    Display* d = qtDisplay();
    if (!d || !window)
        return;
    const Atom type = XInternAtom(d, "_NET_WM_WINDOW_TYPE", False);
    Atom splash = XInternAtom(d, "_NET_WM_WINDOW_TYPE_SPLASH", False);
    XChangeProperty(d, window, type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&splash), 1);
    XFlush(d);
}

} // namespace fw::x11
