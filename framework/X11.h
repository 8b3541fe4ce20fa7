// The program's only contact with Xlib, behind plain C++ (Xlib's macros clash with Qt's headers).
#pragma once
#include <QString>

namespace fw::x11 {

bool displayReachable(QString* why);
// The virtual key codes 123 to 126 (arrow keys) read from the server's keymap.
bool keyDown(int virtualKeyCode);

} // namespace fw::x11
