#include "framework/X11.h"

#include <QImage>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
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

} // namespace fw::x11
