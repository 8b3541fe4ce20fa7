// What the program asks of the desktop: the pointer, the keyboard's state, the main screen, the
// beep, and opening web addresses and documents.
#pragma once
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>

namespace fw {

namespace x11 {
class Glance;
}

namespace System {
// The pointer position in global screen units.
QPoint MousePosition();
// The pointer's position and the keys' state at one moment, asked of the display in one exchange.
// The question goes out when the glance is made and the answer is awaited when first read, so that
// other work with the display can go on meanwhile.
class Glance {
public:
    Glance();
    ~Glance();
    Glance(const Glance&) = delete;
    Glance& operator=(const Glance&) = delete;
    // In global screen units.
    QPoint MousePosition();
    // Bit i is set while the key with the i-th virtual key code is held down.
    uint32_t KeysDown(std::initializer_list<int> keyCodes);

private:
    std::unique_ptr<x11::Glance> glance_;
};

// True when the X display can be reached (the program says so plainly when it cannot).
bool displayReachable(QString* why = nullptr);
// From now on every large memory block (a picture) gets pages of its own, given back to the system
// when it is freed. Left to itself, the C library raises that threshold each time such a block is
// freed, and the pictures of a window that was resized then stay in the heap's free space.
void KeepLargeBlocksApart();
// The desktop's opener (xdg-open) opens what it is given with the user's program for its kind: a
// web address in the browser, a mail link in the mail program, a document in its viewer. Both
// calls below return at once: false when the opener could not be started (nothing was handed
// over). The opener's answer comes later, as it may run as long as the program it starts: when it
// ends with a failure soon after it started (no program for that kind, say), `failedLater` runs
// from the event loop, under the guard. One that ends later, whatever its status, has started the
// program that shows the target and ends with it: that program's end is no failure to open. An
// opener still running when the program quits runs on.
// An empty address opens nothing (false).
bool ShowURL(const QString& url, std::function<void()> failedLater = {});
// Tests put an opener of their own in place of the desktop's (an empty one restores it), which
// takes every address.
void setURLOpenerForTests(std::function<void(const QString&)> opener);
// Hands a local file to the desktop, as ShowURL does a web address.
bool OpenDocument(const QString& path, std::function<void()> failedLater = {});
// Tests put an opener of their own in place of the desktop's (an empty one restores it); its
// result is the one OpenDocument gives.
void setDocumentOpenerForTests(std::function<bool(const QString&)> opener);
// How long after its start the desktop's opener may end with a failure that counts (30 s); tests
// set a shorter time (0 or less restores it).
void setOpenerFailureWindowForTests(int milliseconds);
// The desktop's openers started and not yet ended (their answer not yet taken).
int openersRunning();
// Writes one line to the system's debug log (standard error, through Qt's logging). Control and
// format characters become U+FFFD, so that a text from outside can neither add lines, drive the
// terminal nor turn the line around, and the line is cut at 1,000 characters.
void DebugLog(const QString& message);
// The line that DebugLog writes for a message.
QString DebugLogLine(const QString& message);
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
// The same area as a rectangle in global screen units (the main screen need not start at 0, 0).
QRect AvailableRect();
int Width();
int Height();
int Depth();
} // namespace Screen

void Beep();
int beepCount();

} // namespace fw
