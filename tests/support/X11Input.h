// Real input on the test's X server through XTest, and a few questions to the server.
#pragma once
#include <QRect>
#include <QString>
#include <cstdint>

namespace testx {

bool waitForWindowManager(int timeoutMs);

void movePointer(int x, int y);
void buttonDown(int button = 1);
void buttonUp(int button = 1);
// Keys by X keysym name ("Left", "Up", "o", "Control_L").
void keyDown(const char* keysymName);
void keyUp(const char* keysymName);
void tapKey(const char* keysymName);

// Asks the window manager to close the window, as its close box does (WM_DELETE_WINDOW).
void requestClose(unsigned long window);
// The focused window of the X server.
unsigned long focusedWindow();
// Top-level windows whose name (title) is exactly that.
unsigned long findWindowByName(const QString& name);
// The window's area as the X server has it, in root coordinates (empty when there is none).
QRect windowGeometry(unsigned long window);

} // namespace testx
