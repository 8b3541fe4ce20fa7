// Real input on the test's X server through XTest, and a few questions to the server.
#pragma once
#include <QRect>
#include <QString>
#include <cstdint>

namespace testx {

bool waitForWindowManager(int timeoutMs);
// The X server has the extension ("MIT-SHM", "XTEST", ...).
bool hasExtension(const char* name);

void movePointer(int x, int y);
void buttonDown(int button = 1);
void buttonUp(int button = 1);
// Keys by X keysym name ("Left", "Up", "o", "Control_L").
void keyDown(const char* keysymName);
void keyUp(const char* keysymName);
void tapKey(const char* keysymName);
// Presses a shortcut as the menus write it ("Cmd+O", "Option+D", "Cmd+,", "F1") on the real
// keyboard: "Cmd" is Control, "Option" is Alt.
void pressShortcut(const QString& shortcut);

// Asks the window manager to close the window, as its close box does (WM_DELETE_WINDOW).
void requestClose(unsigned long window);
// The focused window of the X server.
unsigned long focusedWindow();
// Takes the keyboard focus away from every window (to the root).
void releaseFocus();
// A top-level window whose name (title), read as the desktop reads it (see windowName), is exactly
// that, a shown one first; splash screens, which have no title bar, aside.
unsigned long findWindowByName(const QString& name);
// A mapped top-level window of the process with that id (_NET_WM_PID), its splash screen aside,
// or 0.
unsigned long findWindowByPid(long long pid);
// The topmost shown pop-up window (a menu: override-redirect) of the process, or 0.
unsigned long findPopupByPid(long long pid);
// How many shown pop-up windows (override-redirect: menus, markers) of the process cover the point.
int popupsByPidAt(long long pid, const QPoint& at);
// The process id of the window's client (_NET_WM_PID); -1 when it has none or is gone.
long long windowPid(unsigned long window);
// The window says it is a splash screen (_NET_WM_WINDOW_TYPE).
bool isSplashWindow(unsigned long window);
// The window's name (title) as the desktop reads it: _NET_WM_NAME, else WM_NAME decoded by its type
// (Latin-1, compound text or UTF-8, whichever the client's locale wrote); empty when it has none.
QString windowName(unsigned long window);
// The window is mapped and so are all its ancestors.
bool isViewable(unsigned long window);
// Where the X server has the window: its position relative to the root and its size.
QRect geometryOnScreen(unsigned long window);
// The same for the window with the window manager's frame around it (title bar and borders).
QRect frameOnScreen(unsigned long window);
// Whether the window asks the window manager for a place of its own (a position in its size hints,
// which the window manager keeps to rather than placing it).
bool asksForPlace(unsigned long window);
// Where the window stands among the screen's windows: the place, counted from the bottom, of the
// root's child that holds it (its frame when the window manager framed it); -1 when it is gone.
int stackingPlace(unsigned long window);
// Tells the window that it has that geometry, as a window manager does (a synthetic configure
// notice), whatever the X server has.
void reportGeometry(unsigned long window, const QRect& geometry);
// Asks the window manager to move the window, its frame's corner to that point, as a pager or the
// user does: the program did not place it.
void moveFrameTo(unsigned long window, int left, int top);
// Asks the window manager to activate the window and give it the keyboard focus.
void activateWindow(unsigned long window);
// Asks for that until the X server has given the window the keyboard focus, again now and then (a
// request made while the window is still being mapped, or while another goes away, can be lost);
// false when it has not by the time-out.
bool giveFocus(unsigned long window, int timeoutMs = 5000);

} // namespace testx
