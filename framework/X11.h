// The program's only contact with Xlib, behind plain C++ (Xlib's macros clash with Qt's headers).
#pragma once
#include <QString>
#include <cstdint>
#include <initializer_list>

class QImage;
class QRect;

namespace fw::x11 {

bool displayReachable(QString* why);
// The window manager's frame around the window (left, top, right, bottom), as the window manager
// last announced it; false when it has announced none (the window is not framed yet).
bool frameExtents(unsigned long window, int& left, int& top, int& right, int& bottom);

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

} // namespace fw::x11
