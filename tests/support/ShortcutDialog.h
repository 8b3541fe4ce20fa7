// A window that a command shows modally (the preferences dialog, the about box, the documentation
// prompt), opened with the command's shortcut on the real keyboard from a window of the program.
#pragma once
#include "framework/Window.h"

#include <QString>
#include <functional>

namespace testx {

// Gives `from` the keyboard focus and presses the shortcut; `script` runs once the dialog has the
// keyboard focus, as the user's would (a window manager that keeps the focus where it was is asked
// for it), and should leave the dialog. Returns once the command has ended and the dialog is gone
// from the screen; a script that does not leave it fails the test (the dialog is closed at the
// time-out instead of hanging it).
void withShortcutDialog(QWidget& from, fw::Window& dialog, const QString& shortcut, const std::function<void()>& script);

} // namespace testx
