/*
 * Reads the primary screen's width in screen units and in device pixels, and hands both to a
 * display mode on request.
 */
#include "plugins/CGDisplayMBS.h"

#include "framework/Numbers.h"

#include <QGuiApplication>
#include <QScreen>

std::shared_ptr<CGDisplayMBS> CGDisplayMBS::MainDisplay()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return nullptr;
    const int width = screen->geometry().width();
    // Pixels are units times the device pixel ratio: 1440 units at ratio 2 give 2880.
    const int pixels = fw::toInt32(width * screen->devicePixelRatio());
    return std::make_shared<CGDisplayMBS>(pixels, width);
}

std::shared_ptr<CGDisplayModeMBS> CGDisplayMBS::DisplayMode() const
{
    // A width of zero or less gives no mode.
    if (width_ <= 0)
        return nullptr;
    return std::make_shared<CGDisplayModeMBS>(pixelWidth_, width_);
}
