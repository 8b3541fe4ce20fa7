// A pattern over the whole screen whose every pixel's colour encodes its own screen coordinates, so
// that a capture, a magnified view or what an overlay leaves see-through can be checked pixel for
// pixel: the window, the pattern put on the screen for a test, and the fixture of tests that need it.
#pragma once
#include "framework/Color.h"
#include "framework/Stacking.h"
#include "support/ScreenGrab.h"
#include "support/Wait.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>

namespace testx {

// Red and green the low bytes of x and y, blue their high bits.
inline fw::Color patternColor(int x, int y)
{
    return fw::rgb(x & 255, y & 255, ((x >> 8) << 4) | ((y >> 8) & 15));
}

// What a capture of the screen gives at (x, y) with the pattern shown: black off the screen.
inline fw::Color patternOrBlack(int x, int y)
{
    return x >= 0 && y >= 0 && x < 1280 && y < 800 ? patternColor(x, y) : 0;
}

// A colour read back from the screen, against the one drawn there: the same on a 24-bit screen;
// on a screen of fewer bits, each channel within what the screen's depth loses of it (a 16-bit
// screen keeps 5 or 6 bits of a channel).
inline bool sameOnScreen(fw::Color read, fw::Color drawn)
{
    static const int tolerance = QGuiApplication::primaryScreen()->depth() >= 24 ? 0 : 8;
    return std::abs(fw::red(read) - fw::red(drawn)) <= tolerance
        && std::abs(fw::green(read) - fw::green(drawn)) <= tolerance
        && std::abs(fw::blue(read) - fw::blue(drawn)) <= tolerance;
}

class PatternWindow : public QWidget {
public:
    PatternWindow()
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_ShowWithoutActivating);
        // It stands for the desktop and other programs' windows: the markers float above it.
        fw::Stacking::LeaveOut(this);
        setGeometry(0, 0, 1280, 800);
        image_ = QImage(1280, 800, QImage::Format_RGB32);
        for (int y = 0; y < 800; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
            for (int x = 0; x < 1280; ++x)
                line[x] = 0xFF000000u | patternColor(x, y);
        }
    }

    // How many times the window has been drawn.
    int paints() const { return paints_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(0, 0, image_);
        ++paints_;
    }

private:
    QImage image_;
    int paints_ = 0;
};

// The pattern on the screen for the time of a test. It floats above the managed windows shown
// before it (a window that the window manager maps later comes above it).
class ScreenPattern {
public:
    // Shows the pattern above everything; true once the whole screen shows it. The screen is read
    // once the window has been drawn; while something still covers part of it (a window that the
    // window manager was still stacking), the pattern is raised again. The deadline is only a
    // safety net: on a busy machine the drawing can take seconds.
    bool show()
    {
        window_.show();
        window_.raise();
        return waitUntil([&] {
            if (window_.paints() == 0)
                return false;
            if (onScreen())
                return true;
            window_.raise();
            return false;
        }, 20000);
    }
    void hide() { window_.hide(); }
    // The screen shows the pattern everywhere (every seventh pixel of every seventh row).
    static bool onScreen()
    {
        const QImage screen = grabScreen(0, 0, 1280, 800);
        for (int y = 0; y < 800; y += 7)
            for (int x = 0; x < 1280; x += 7)
                if (!sameOnScreen(fw::fromQRgb(screen.pixel(x, y)), patternColor(x, y)))
                    return false;
        return true;
    }

private:
    PatternWindow window_;
};

// The fixture of tests that need the pattern on the screen and nothing else.
class PatternTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(pattern_.show()) << "the pattern does not cover the screen"; }
    ScreenPattern pattern_;
};

} // namespace testx
