#include "plugins/ScreenshotRectMBS.h"

#include "framework/Numbers.h"
#include "framework/X11.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
// The X server's pixels per screen unit.
double pixelRatio()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

// Reads the screen straight from the X server in one request at most: a grab through the toolkit
// costs several round trips and copies. The desktop's extent is the toolkit's, which follows the
// screens' changes: no request for it.
bool grab(QImage& into, int left, int top, int width, int height, QRect* changed = nullptr)
{
    if (width <= 0 || height <= 0)
        return false;
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->virtualGeometry() : QRect();
    const double ratio = pixelRatio();
    if (ratio == 1.0)
        return fw::x11::grabScreenArea(into, left, top, width, height, desktop, changed);
    auto px = [ratio](int v) { return fw::toInt32(v * ratio); };
    const QRect desktopPixels(px(desktop.x()), px(desktop.y()), px(desktop.width()), px(desktop.height()));
    return fw::x11::grabScreenArea(into, px(left), px(top), px(width), px(height), desktopPixels, changed);
}
} // namespace

fw::PicturePtr ScreenshotRectMBS(int left, int top, int width, int height)
{
    QImage img;
    if (!grab(img, left, top, width, height))
        return nullptr;
    return std::make_shared<fw::Picture>(img);
}

bool ScreenshotRectInto(fw::Picture& into, int left, int top, int width, int height, QRect* changed)
{
    return grab(into.mutableImage(), left, top, width, height, changed);
}

QPoint ScreenshotPixelOf(int left, int top, int x, int y)
{
    const double ratio = pixelRatio();
    if (ratio == 1.0)
        return QPoint(x - left, y - top);
    return QPoint(fw::toInt32(x * ratio) - fw::toInt32(left * ratio), fw::toInt32(y * ratio) - fw::toInt32(top * ratio));
}
