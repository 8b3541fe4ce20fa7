// Reading the real screen of the test's X server.
#pragma once
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace testx {

inline QImage grabScreen(int x, int y, int w, int h)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, x, y, w, h).toImage().convertToFormat(QImage::Format_RGB32);
}

// How many pixels of the window's content differ on the screen from what the window draws.
inline int differencesFromItsOwnPixels(QWidget& w)
{
    const QImage own = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint at = w.mapToGlobal(QPoint(0, 0));
    const QImage screen = grabScreen(at.x(), at.y(), own.width(), own.height());
    int diff = 0;
    for (int y = 0; y < own.height(); ++y)
        for (int x = 0; x < own.width(); ++x)
            diff += (own.pixel(x, y) & 0xFFFFFF) != (screen.pixel(x, y) & 0xFFFFFF);
    return diff;
}

} // namespace testx
