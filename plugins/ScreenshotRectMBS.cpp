#include "plugins/ScreenshotRectMBS.h"

#include "framework/Numbers.h"
#include "framework/X11.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
// Reads the screen straight from the X server in one request: the magnifier asks twice a tick, and
// a grab through the toolkit costs several round trips and copies.
bool grab(QImage& into, int left, int top, int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    QScreen* screen = QGuiApplication::primaryScreen();
    const double ratio = screen ? screen->devicePixelRatio() : 1.0;
    if (ratio == 1.0)
        return fw::x11::grabScreenArea(into, left, top, width, height);
    return fw::x11::grabScreenArea(into, fw::toInt32(left * ratio), fw::toInt32(top * ratio),
                                   fw::toInt32(width * ratio), fw::toInt32(height * ratio));
}
} // namespace

fw::PicturePtr ScreenshotRectMBS(int left, int top, int width, int height)
{
    QImage img;
    if (!grab(img, left, top, width, height))
        return nullptr;
    return std::make_shared<fw::Picture>(img);
}

bool ScreenshotRectInto(fw::Picture& into, int left, int top, int width, int height)
{
    return grab(into.mutableImage(), left, top, width, height);
}
