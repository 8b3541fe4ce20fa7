// The live magnifier's tests on the real X server: a full-screen pattern whose colours encode their
// own coordinates lies under the pointer, and each tick's picture is checked unit for unit.
#pragma once
#include "framework/System.h"
#include "magnifier/DisplayRatio.h"
#include "magnifier/ModLoupe.h"
#include "magnifier/MW.h"
#include "magnifier/Reticle.h"
#include "support/PatternWindow.h"
#include "support/Handled.h"
#include "support/ProgramState.h"
#include "support/Wait.h"
#include "support/X11Input.h"

#include <QCursor>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>

namespace testx {

constexpr fw::Color Grey = 0x7F7F7F;

inline QString expectedStatus(int mx, int my, int zoom, int dx, int dy, fw::Color c)
{
    auto d3 = [](int v) { return QString::number(v).rightJustified(3, QLatin1Char(' ')); };
    auto h2 = [](int v) { return QStringLiteral("h") + QString::number(v, 16).rightJustified(2, QLatin1Char('0')).toUpper(); };
    return QStringLiteral("X = %1, Y = %2, Zoom = %3\ndx = %4, dy = %5 , RGB(%6,%7,%8)\n      RGB(%9,%10,%11)")
        .arg(mx).arg(my).arg(zoom).arg(dx).arg(dy)
        .arg(d3(fw::red(c)), d3(fw::green(c)), d3(fw::blue(c)), h2(fw::red(c)), h2(fw::green(c)), h2(fw::blue(c)));
}

// The canvas units that do not show the screen unit whose Z x Z block they lie in, counted so that
// the centre unit trunc(W / 2), trunc(H / 2) lies in the block of (ax, ay), or grey beyond the
// screen. `screen` gives the colour on the screen (the pattern unless told); the first few wrong
// units are described in `report` when given.
inline int viewDifferences(const QImage& img, int ax, int ay, int zoom,
                           const std::function<fw::Color(int, int)>& screen = patternColor,
                           std::string* report = nullptr)
{
    const int W = img.width(), H = img.height();
    const int limitW = fw::Screen::AvailableWidth(), limitH = fw::Screen::AvailableHeight();
    const int bx = (W / 2) / zoom, by = (H / 2) / zoom;
    int bad = 0;
    for (int y = 0; y < H; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        const long long sy = static_cast<long long>(ay) + y / zoom - by;
        for (int x = 0; x < W; ++x) {
            const long long sx = static_cast<long long>(ax) + x / zoom - bx;
            const bool onScreen = sx >= 0 && sy >= 0 && sx < limitW && sy < limitH;
            const fw::Color expected = onScreen ? screen(int(sx), int(sy)) : Grey;
            const fw::Color got = fw::fromQRgb(line[x]);
            if (got != expected && bad++ < 5 && report) {
                std::ostringstream out;
                out << "canvas (" << x << ", " << y << ") shows " << std::hex << got << ", expected " << expected
                    << std::dec << (onScreen ? " from screen (" : " grey for (") << sx << ", " << sy << ")\n";
                *report += out.str();
            }
        }
    }
    return bad;
}

// Every canvas unit shows its screen unit (viewDifferences), else the test fails.
inline void expectView(const QImage& img, int ax, int ay, int zoom,
                       const std::function<fw::Color(int, int)>& screen = patternColor)
{
    std::string report;
    EXPECT_EQ(viewDifferences(img, ax, ay, zoom, screen, &report), 0)
        << "wrong canvas units, W " << img.width() << " zoom " << zoom << " at (" << ax << ", " << ay << ")\n"
        << report;
}

// The plan that the tick draws, measured with the labels' font.
inline Reticle::Plan planFor(int W, int H, int zoom, int* ascent = nullptr, int* height = nullptr)
{
    fw::Picture scratch(1, 1);
    fw::Graphics& g = scratch.graphics();
    g.setFont(Reticle::LabelFont());
    if (ascent)
        *ascent = g.TextAscent();
    if (height)
        *height = g.TextHeight();
    return Reticle::MakePlan(W, H, zoom, g.StringHeight(QStringLiteral("1"), 1000),
                             [&g](const QString& t) { return g.StringWidth(t); });
}

struct KeysUp {
    ~KeysUp()
    {
        for (const char* k : { "Left", "Right", "Up", "Down" })
            testx::keyUp(k);
    }
};

class MagnifierTest : public testx::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        DuzudBasic::CheckRetina();
        ASSERT_EQ(DuzudBasic::Ratio, 1.0);
        MW& w = MW::Instance();
        // The test runs the ticks itself unless it says otherwise.
        w.Timer1()->setEnabled(false);
        // Shown and drawn before the pattern covers it: no paint of its own comes later.
        ASSERT_TRUE(testx::waitUntil([&] { return w.windowHandle() && w.windowHandle()->isExposed(); }));
        ASSERT_TRUE(testx::postedEventsHandled());
        ASSERT_TRUE(pattern_.show()) << "the pattern does not cover the screen";
    }

    void TearDown() override
    {
        pattern_.hide();
        ProgramTest::TearDown();
    }

    static void pointTo(int x, int y)
    {
        testx::movePointer(x, y);
        ASSERT_TRUE(testx::waitUntil([&] { return QCursor::pos() == QPoint(x, y); }));
    }

    testx::ScreenPattern pattern_;
};

} // namespace testx
