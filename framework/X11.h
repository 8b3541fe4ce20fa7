// The program's only contact with Xlib, behind plain C++ (Xlib's macros clash with Qt's headers).
#pragma once
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

class QImage;

namespace fw::x11 {

bool displayReachable(QString* why);
// The window manager's frame around the window (left, top, right, bottom), as the window manager
// last announced it; false when it has announced none (the window is not framed yet).
bool frameExtents(unsigned long window, int& left, int& top, int& right, int& bottom);
// The frame that the window manager will give the program's window, not shown yet: asked of it
// (_NET_REQUEST_FRAME_EXTENTS) and awaited up to `timeoutMs`. False when no window manager that
// answers such a question runs, or when it has not answered in time.
bool requestFrameExtents(unsigned long window, int& left, int& top, int& right, int& bottom, int timeoutMs);
// Tests: the window manager answers no such question in time, as a busy one may not.
void setFrameRequestsUnansweredForTests(bool unanswered);

// The pointer's position and the keymap at one moment, asked of the server together: the question
// goes out when the glance is made, and the answer is awaited when first read, so that other work
// with the server can go on meanwhile. One exchange with the server for both.
class Glance {
public:
    Glance();
    ~Glance();
    Glance(const Glance&) = delete;
    Glance& operator=(const Glance&) = delete;
    // The pointer's position on the root window, in the server's pixels; false when the pointer is
    // on another X screen or the server cannot be asked.
    bool pointer(int& x, int& y);
    // Bit i is set when the i-th of the virtual key codes 123 to 126 (arrow keys) is held down.
    uint32_t keysDown(std::initializer_list<int> virtualKeyCodes);

private:
    void take();
    bool asked_ = false, taken_ = false;
    unsigned int pointerRequest_ = 0, keymapRequest_ = 0;
    bool pointerKnown_ = false;
    int x_ = 0, y_ = 0;
    char keys_[32] = {};
};
// Copies the screen's area (x, y, width, height), in the X server's pixels, into `into` as 32-bit
// RGB, reusing its storage when it already has that size; parts outside `screenArea` (the part of
// the root window that the screens show) come black. One request to the server, none when the
// area lies wholly outside. False when the size is empty or the server gives no picture.
// `changed`, when given, receives the bounding rectangle of the pixels of `into` that differ from
// what it held before (all of it when its storage was made anew; empty when nothing changed).
bool grabScreenArea(QImage& into, int x, int y, int width, int height, const QRect& screenArea,
                    QRect* changed = nullptr);

// The calls below work on the program's own windows, through the connection that Qt uses, so that
// they keep their order with what Qt asks of the server. Windows are given by their X ids
// (QWindow::winId()); without an X display they do nothing.

// The window shows the colour rgb wherever it is not painted: the server fills it, so the window
// needs no picture of its own.
void setBackgroundColour(unsigned long window, uint32_t rgb);

// Whether the window takes the pointer where it shows: a window that does not lets presses, moves
// and releases through to the windows below it.
void setTakesPointer(unsigned long window, bool takes);

// Asks the window manager to give the window a title and a border and let it be moved (and resized,
// closed, where asked), but never minimised or maximised.
void setDialogFunctions(unsigned long window, bool resizable, bool closable);

// Tells the window manager that the window, not yet shown, is a splash screen: no frame, no place
// in the task bar, placed where the program puts it.
void setSplashType(unsigned long window);

// Stacks the windows, given top first, together: directly below the lowest of the frames of the
// windows `under` (those that are shown), or above every other window when there is none.
void stackTogether(const std::vector<unsigned long>& topFirst, const std::vector<unsigned long>& under);

// Invisible windows that take the pointer over an area of the screen: a press, the moves with a
// button held, the release, in coordinates inside the area. They float like the program's overlays
// and are stacked with stackTogether.
struct PointerEvent {
    enum Kind { Press, Move, Release } kind;
    int x, y;
    int modifiers;  // Qt's keyboard modifiers
};
using PointerHandler = std::function<void(const PointerEvent&)>;
unsigned long createInputArea(PointerHandler handler);
void destroyInputArea(unsigned long area);
// Where the area lies (global coordinates) and the part of it that takes the pointer.
void placeInputArea(unsigned long area, const QRect& geometry, const std::vector<QRect>& shape);
void showInputArea(unsigned long area, bool shown);

} // namespace fw::x11
