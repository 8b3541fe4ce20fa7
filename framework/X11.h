// The program's only contact with Xlib, behind plain C++ (Xlib's macros clash with Qt's headers).
#pragma once
#include <QString>

class QImage;

namespace fw::x11 {

bool displayReachable(QString* why);
// The virtual key codes 123 to 126 (arrow keys) read from the server's keymap.
bool keyDown(int virtualKeyCode);
// Copies the screen's area (x, y, width, height), in the X server's pixels, into `into` as 32-bit
// RGB, reusing its storage when it already has that size; parts outside the screen come black.
// One request to the server. False when the size is empty or the server gives no picture.
bool grabScreenArea(QImage& into, int x, int y, int width, int height);

} // namespace fw::x11
