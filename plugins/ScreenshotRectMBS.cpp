#include "plugins/ScreenshotRectMBS.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace {
QImage grab(int left, int top, int width, int height)
{
    if (width <= 0 || height <= 0)
        return QImage();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QImage();
    return screen->grabWindow(0, left, top, width, height).toImage().convertToFormat(QImage::Format_RGB32);
}
} // namespace

fw::PicturePtr ScreenshotRectMBS(int left, int top, int width, int height)
{
    QImage img = grab(left, top, width, height);
    if (img.isNull())
        return nullptr;
    return std::make_shared<fw::Picture>(img);
}

bool ScreenshotRectInto(fw::Picture& into, int left, int top, int width, int height)
{
    QImage img = grab(left, top, width, height);
    if (img.isNull())
        return false;
    into.mutableImage() = std::move(img);
    return true;
}
