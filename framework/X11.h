// The program's only contact with Xlib, behind plain C++ (Xlib's macros clash with Qt's headers).
#pragma once
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QImage;

namespace fw::x11 {

bool displayReachable(QString* why);
// The virtual key codes 123 to 126 (arrow keys) read from the server's keymap.
bool keyDown(int virtualKeyCode);
// Copies the screen's area (x, y, width, height), in the X server's pixels, into `into` as 32-bit
// RGB, reusing its storage when it already has that size; parts outside the screen come black.
// One request to the server. False when the size is empty or the server gives no picture.
bool grabScreenArea(QImage& into, int x, int y, int width, int height);

// The calls below work on the program's own windows, through the connection that Qt uses, so that
// they keep their order with what Qt asks of the server. Windows are given by their X ids
// (QWindow::winId()); without an X display they do nothing.

// The window shows the colour rgb wherever it is not painted: the server fills it, so the window
// needs no picture of its own.
void setBackgroundColour(unsigned long window, uint32_t rgb);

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
