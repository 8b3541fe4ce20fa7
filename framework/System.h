// What the program asks of the desktop: the pointer, the keyboard's state, the main screen, the
// beep, and opening web addresses and documents.
#pragma once
#include <QPoint>
#include <QString>
#include <functional>

namespace fw {

namespace System {
// Pointer position in global screen units.
int MouseX();
int MouseY();
// Both at once, in one question to the display.
QPoint MousePosition();
// True when the X display can be reached (the program says so plainly when it cannot).
bool displayReachable(QString* why = nullptr);
// Hands a web address to the user's browser; an empty address opens nothing.
void ShowURL(const QString& url);
// Tests put an opener of their own in place of the desktop's (an empty one restores it).
void setURLOpenerForTests(std::function<void(const QString&)> opener);
// Hands a local file to the desktop, which opens it with the user's default application for its
// kind (xdg-open); false when the desktop could not take it.
bool OpenDocument(const QString& path);
// Tests put an opener of their own in place of the desktop's (an empty one restores it); its
// result is the one OpenDocument gives.
void setDocumentOpenerForTests(std::function<bool(const QString&)> opener);
} // namespace System

namespace Keyboard {
// Virtual key codes the program asks about.
enum KeyCode { KeyLeft = 123, KeyRight = 124, KeyDown = 125, KeyUp = 126 };
// True while the key with that virtual key code is held down, whichever window has the focus.
bool AsyncKeyDown(int keyCode);
} // namespace Keyboard

namespace Screen {
// The main screen's area less panels and docks, and its colour depth.
int AvailableLeft();
int AvailableTop();
int AvailableWidth();
int AvailableHeight();
int Width();
int Height();
int Depth();
} // namespace Screen

void Beep();
int beepCount();

} // namespace fw
