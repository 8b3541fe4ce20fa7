// A window covering the whole screen whose every pixel's colour encodes its own screen
// coordinates, so that a capture can be checked pixel for pixel.
#pragma once
#include "framework/Color.h"

#include <QPainter>
#include <QWidget>

namespace testx {

// Red and green the low bytes of x and y, blue their high bits.
inline fw::Color patternColor(int x, int y)
{
    return fw::rgb(x & 255, y & 255, ((x >> 8) << 4) | ((y >> 8) & 15));
}

class PatternWindow : public QWidget {
public:
    PatternWindow()
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setGeometry(0, 0, 1280, 800);
        image_ = QImage(1280, 800, QImage::Format_RGB32);
        for (int y = 0; y < 800; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
            for (int x = 0; x < 1280; ++x)
                line[x] = 0xFF000000u | patternColor(x, y);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(0, 0, image_);
    }

private:
    QImage image_;
};

} // namespace testx
