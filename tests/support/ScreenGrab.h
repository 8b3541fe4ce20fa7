// Reading the real screen of the test's X server.
#pragma once
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

namespace testx {

inline QImage grabScreen(int x, int y, int w, int h)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, x, y, w, h).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace testx
