#include "framework/X11.h"

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QThread>
#include <map>
#include <optional>
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace fw::x11 {

namespace {
Display* connection()
{
    // One connection of our own for the screen's captures and the keyboard's mapping, opened on
    // first use.
    static Display* d = XOpenDisplay(nullptr);
    return d;
}

// A connection of our own in the protocol's own binding, for the questions that the magnifier asks
// together at every tick: they go out in one write and their answers come back in one read.
struct XcbConnection {
    xcb_connection_t* c = nullptr;
    xcb_window_t root = 0;
};

XcbConnection& xcbConnection()
{
    static XcbConnection conn = [] {
        XcbConnection x;
        int screen = 0;
        x.c = xcb_connect(nullptr, &screen);
        if (xcb_connection_has_error(x.c)) {
            xcb_disconnect(x.c);
            x.c = nullptr;
            return x;
        }
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(x.c));
        for (int i = 0; i < screen && it.rem; ++i)
            xcb_screen_next(&it);
        if (it.rem)
            x.root = it.data->root;
        return x;
    }();
    return conn;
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

// The server's key code of a virtual key code, 0 for none. Xlib asks the keyboard mapping once and
// keeps it; the codes found in it are kept here.
KeyCode keycodeFor(Display* d, int virtualKeyCode)
{
    static KeyCode codes[4] = {};
    static bool known[4] = {};
    const KeySym sym = keysymFor(virtualKeyCode);
    if (sym == NoSymbol)
        return 0;
    const int i = virtualKeyCode - 123;
    if (!known[i]) {
        codes[i] = XKeysymToKeycode(d, sym);
        known[i] = true;
    }
    return codes[i];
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

Glance::Glance()
{
    XcbConnection& x = xcbConnection();
    if (!x.c || !x.root)
        return;
    pointerRequest_ = xcb_query_pointer(x.c, x.root).sequence;
    keymapRequest_ = xcb_query_keymap(x.c).sequence;
    xcb_flush(x.c);
    asked_ = true;
}

Glance::~Glance()
{
    if (asked_ && !taken_) {
        xcb_connection_t* c = xcbConnection().c;
        xcb_discard_reply(c, pointerRequest_);
        xcb_discard_reply(c, keymapRequest_);
    }
}

void Glance::take()
{
    if (taken_ || !asked_)
        return;
    taken_ = true;
    xcb_connection_t* c = xcbConnection().c;
    xcb_generic_error_t* error = nullptr;
    const xcb_query_pointer_cookie_t pointer{ pointerRequest_ };
    if (xcb_query_pointer_reply_t* p = xcb_query_pointer_reply(c, pointer, &error)) {
        pointerKnown_ = p->same_screen;
        x_ = p->root_x;
        y_ = p->root_y;
        std::free(p);
    }
    std::free(error);
    error = nullptr;
    const xcb_query_keymap_cookie_t keymap{ keymapRequest_ };
    if (xcb_query_keymap_reply_t* k = xcb_query_keymap_reply(c, keymap, &error)) {
        std::memcpy(keys_, k->keys, sizeof keys_);
        std::free(k);
    }
    std::free(error);
}

bool Glance::pointer(int& x, int& y)
{
    take();
    x = x_;
    y = y_;
    return pointerKnown_;
}

uint32_t Glance::keysDown(std::initializer_list<int> virtualKeyCodes)
{
    take();
    Display* d = connection();
    uint32_t held = 0;
    int i = 0;
    for (int code : virtualKeyCodes) {
        const KeyCode kc = d ? keycodeFor(d, code) : 0;
        if (kc != 0 && ((keys_[kc / 8] >> (kc % 8)) & 1) && i < 32)
            held |= 1u << i;
        ++i;
    }
    return held;
}

namespace {

// The bounding box of the pixels changed by a copy.
struct Changes {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty while right < left
    void add(int x1, int x2, int y)
    {
        if (right < left) {
            left = x1;
            right = x2;
            top = bottom = y;
            return;
        }
        left = std::min(left, x1);
        right = std::max(right, x2);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
};

// Writes the row's pixels value(first) .. value(n - 1) at dst, where `first` is the first column
// that may differ, noting the span that differs from what was there.
template <class Value>
void writeRow(uint32_t* dst, int first, int n, Value value, int dx, int y, Changes& changes)
{
    while (first < n && dst[first] == value(first))
        ++first;
    if (first == n)
        return;
    int last = n - 1;
    while (last > first && dst[last] == value(last))
        --last;
    for (int col = first; col <= last; ++col)
        dst[col] = value(col);
    changes.add(dx + first, dx + last, y);
}

// The first column whose pixel differs from the server's 0x..RRGGBB made opaque, or one before it:
// most rows of a screen that did not change are compared in blocks and left alone.
int firstDifference(const uint32_t* dst, const uint32_t* src, int n)
{
    int col = 0;
    for (; col + 8 <= n; col += 8) {
        uint32_t d = 0;
        for (int k = 0; k < 8; ++k)
            d |= dst[col + k] ^ (0xFF000000u | src[col + k]);
        if (d)
            return col;
    }
    while (col < n && dst[col] == (0xFF000000u | src[col]))
        ++col;
    return col;
}

// Copies the rows of a ZPixmap image into `into` at (dx, dy) as opaque 32-bit RGB.
void copyRows(const XImage* img, QImage& into, int dx, int dy, Changes& changes)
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
    uchar* bits = into.bits();
    const qsizetype stride = into.bytesPerLine();
    for (int row = 0; row < img->height; ++row) {
        auto* dst = reinterpret_cast<uint32_t*>(bits + (dy + row) * stride) + dx;
        if (direct) {
            const auto* src = reinterpret_cast<const uint32_t*>(img->data + size_t(row) * img->bytes_per_line);
            const int first = firstDifference(dst, src, img->width);
            auto opaque = [src](int col) { return 0xFF000000u | src[col]; };
            writeRow(dst, first, img->width, opaque, dx, dy + row, changes);
        } else {
            writeRow(
                dst, 0, img->width,
                [&](int col) {
                    const unsigned long p = XGetPixel(const_cast<XImage*>(img), col, row);
                    return 0xFF000000u | (channel(p, img->red_mask) << 16) | (channel(p, img->green_mask) << 8)
                        | channel(p, img->blue_mask);
                },
                dx, dy + row, changes);
        }
    }
}

// Black over the rectangle (x, y, w, h) of `into`: what lies beyond the screen's edges.
void blacken(QImage& into, int x, int y, int w, int h, Changes& changes)
{
    if (w <= 0 || h <= 0)
        return;
    uchar* bits = into.bits();
    const qsizetype stride = into.bytesPerLine();
    for (int row = y; row < y + h; ++row) {
        auto* dst = reinterpret_cast<uint32_t*>(bits + row * stride) + x;
        writeRow(dst, 0, w, [](int) { return 0xFF000000u; }, x, row, changes);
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

bool grabShared(Display* d, int screen, int x, int y, int w, int h, QImage& into, int dx, int dy,
                Changes& changes)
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
            copyRows(img, into, dx, dy, changes);
    }
    img->data = nullptr;
    XDestroyImage(img);
    return ok;
}

// The root window's size, asked of the server.
bool rootSize(Display* d, int screen, unsigned int& width, unsigned int& height)
{
    Window root = 0;
    int rx = 0, ry = 0;
    unsigned int border = 0, depth = 0;
    return XGetGeometry(d, RootWindow(d, screen), &root, &rx, &ry, &width, &height, &border, &depth);
}

// One try of grabScreenArea, reading only what lies in `screenArea`.
bool grabWithin(Display* d, int screen, const QRect& screenArea, QImage& into, int x, int y, int width, int height,
                Changes& changes)
{
    // Only the part on the screen is asked for (the server refuses a rectangle that leaves it).
    const long long areaRight = static_cast<long long>(screenArea.left()) + screenArea.width();
    const long long areaBottom = static_cast<long long>(screenArea.top()) + screenArea.height();
    const long long left = std::max(x, screenArea.left());
    const long long top = std::max(y, screenArea.top());
    const long long right = std::max(left, std::min(static_cast<long long>(x) + width, areaRight));
    const long long bottom = std::max(top, std::min(static_cast<long long>(y) + height, areaBottom));
    // Beyond the screen: black, above and below the part on the screen, then left and right of it.
    const int dx = int(std::min<long long>(left - x, width)), dy = int(std::min<long long>(top - y, height));
    const int w = int(right - left), h = int(bottom - top);
    blacken(into, 0, 0, width, dy, changes);
    blacken(into, 0, dy + h, width, height - dy - h, changes);
    blacken(into, 0, dy, dx, h, changes);
    blacken(into, dx + w, dy, width - dx - w, h, changes);
    if (w <= 0 || h <= 0)
        return true;
    if (grabShared(d, screen, int(left), int(top), w, h, into, dx, dy, changes))
        return true;
    ErrorTrap trap;
    XImage* img = XGetImage(d, RootWindow(d, screen), int(left), int(top), unsigned(w), unsigned(h), AllPlanes,
                            ZPixmap);
    const bool ok = img && !trap.failed();
    if (ok)
        copyRows(img, into, dx, dy, changes);
    if (img)
        XDestroyImage(img);
    return ok;
}

} // namespace

bool grabScreenArea(QImage& into, int x, int y, int width, int height, const QRect& screenArea, QRect* changed)
{
    if (changed)
        *changed = QRect();
    if (width <= 0 || height <= 0)
        return false;
    Display* d = connection();
    if (!d)
        return false;
    const int screen = DefaultScreen(d);
    Changes changes;
    if (into.width() != width || into.height() != height || into.format() != QImage::Format_RGB32) {
        into = QImage(width, height, QImage::Format_RGB32);
        if (into.isNull())
            return false;
        into.fill(Qt::black);
        changes.add(0, width - 1, 0);
        changes.add(0, width - 1, height - 1);
    }
    bool ok = grabWithin(d, screen, screenArea, into, x, y, width, height, changes);
    // The screen may have shrunk before the toolkit heard of it: read within the root window's size
    // as the server gives it, once more.
    unsigned int rootW = 0, rootH = 0;
    if (!ok && rootSize(d, screen, rootW, rootH))
        ok = grabWithin(d, screen, screenArea & QRect(0, 0, int(rootW), int(rootH)), into, x, y, width, height,
                        changes);
    if (changed && changes.right >= changes.left)
        *changed = QRect(QPoint(changes.left, changes.top), QPoint(changes.right, changes.bottom));
    return ok;
}

namespace {

// The 32-bit items of a window's property of that type (at most `most` of them); nullopt when the
// window has no such property.
std::optional<std::vector<long>> propertyItems(Display* d, Window w, Atom property, Atom type, long most)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    ErrorTrap trap;
    const int status =
        XGetWindowProperty(d, w, property, 0, most, False, type, &actualType, &format, &count, &after, &data);
    std::optional<std::vector<long>> items;
    if (status == Success && !trap.failed() && actualType == type && format == 32 && data) {
        const auto* v = reinterpret_cast<const long*>(data);
        items.emplace(v, v + count);
    }
    if (data)
        XFree(data);
    return items;
}

// The running window manager says it supports the hint (_NET_SUPPORTED on the root).
bool managerSupports(Display* d, Atom hint)
{
    const Atom supported = XInternAtom(d, "_NET_SUPPORTED", True);
    if (supported == None)
        return false;
    const auto atoms = propertyItems(d, DefaultRootWindow(d), supported, XA_ATOM, 4096);
    return atoms && std::find(atoms->begin(), atoms->end(), long(hint)) != atoms->end();
}

} // namespace

bool frameExtents(unsigned long window, int& left, int& top, int& right, int& bottom)
{
    Display* d = connection();
    if (!d || !window)
        return false;
    const Atom extents = XInternAtom(d, "_NET_FRAME_EXTENTS", True);
    if (extents == None)
        return false;
    const auto v = propertyItems(d, Window(window), extents, XA_CARDINAL, 4);
    if (!v || v->size() != 4)
        return false;
    left = int((*v)[0]);
    right = int((*v)[1]);
    top = int((*v)[2]);
    bottom = int((*v)[3]);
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

bool g_frameRequestsUnanswered = false;

} // namespace

void setFrameRequestsUnansweredForTests(bool unanswered) { g_frameRequestsUnanswered = unanswered; }

bool requestFrameExtents(unsigned long window, int& left, int& top, int& right, int& bottom, int timeoutMs)
{
    if (g_frameRequestsUnanswered)
        return false;
    Display* d = qtDisplay();
    if (!d || !window)
        return false;
    const Atom request = XInternAtom(d, "_NET_REQUEST_FRAME_EXTENTS", True);
    const Atom extents = XInternAtom(d, "_NET_FRAME_EXTENTS", False);
    if (request == None || !managerSupports(d, request))
        return false;
    // The answer is the property on the window: what it holds from an earlier framing (a window
    // manager may leave it at nothing when it lets a window go) is taken away first. Both go
    // through Qt's connection, after its making of the window.
    XDeleteProperty(d, Window(window), extents);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = Window(window);
    e.xclient.message_type = request;
    e.xclient.format = 32;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XSync(d, False);
    // Each look is a round trip to the server.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (frameExtents(window, left, top, right, bottom))
            return true;
        if (waited.elapsed() >= timeoutMs)
            return false;
        QThread::msleep(1);
    }
}

void setBackgroundColour(unsigned long window, uint32_t rgb)
{
    Display* d = qtDisplay();
    if (!d || !window)
        return;
    XSetWindowBackground(d, window, pixelOf(d, window, rgb));
    XClearWindow(d, window);
    XFlush(d);
}

void setTakesPointer(unsigned long window, bool takes)
{
    Display* d = qtDisplay();
    if (!d || !window)
        return;
    // An empty input shape takes nothing; no input shape at all takes the pointer over the whole
    // window as its bounding shape shows it.
    if (takes)
        XShapeCombineMask(d, window, ShapeInput, 0, 0, None, ShapeSet);
    else
        XShapeCombineRectangles(d, window, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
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
