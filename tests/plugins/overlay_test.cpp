/*
 * Tests an overlay window over a patterned screen: a subclass records its mouse callbacks, a
 * helper gives it a 20 x 20 red picture whose mask is opaque on the left half, and each test
 * places it at a global position, shows it with UpdateShow and reads the screen back by grabbing
 * pixels. Opaque pixels must read red and clear ones the pattern beneath. The tests also check
 * that showing leaves the keyboard focus on another window, that mouse positions arrive relative
 * to the overlay, and that destroying the object takes its window off the screen.
 */
#include "framework/Stacking.h"
#include "framework/Window.h"
#include "plugins/OverlayMBS.h"
#include "support/Handled.h"
#include "support/PatternWindow.h"
#include "support/ScreenGrab.h"
#include "support/Wait.h"
#include "support/X11Input.h"

#include <QApplication>
#include <QWindow>
#include <gtest/gtest.h>
#include <vector>

namespace {

// One recorded callback: kind 'D' for a press and 'M' for a drag, with x and y exactly as the
// callback received them.
struct Event { char kind; int x, y; };

class RecordingOverlay : public OverlayMBS {
public:
    using OverlayMBS::OverlayMBS;
    std::vector<Event> events;
    // Appends in arrival order, so the tests can check events[0] as the press and the entries
    // after it as drags.
    bool MouseDown(int x, int y, int) override
    {
        events.push_back({ 'D', x, y });
        return true;
    }
    bool MouseDragged(int x, int y, int) override
    {
        events.push_back({ 'M', x, y });
        return true;
    }
};

// A 20 x 20 red picture whose mask is black (opaque) on the left half, white on the right half.
void giveHalfMaskedPicture(OverlayMBS& o)
{
    o.Pict = std::make_shared<fw::Picture>(20, 20);
    o.Pict->mutableImage().fill(QColor(255, 0, 0));
    o.Mask = std::make_shared<fw::Picture>(20, 20);
    QImage& m = o.Mask->mutableImage();
    m.fill(Qt::white);
    // Columns 0 to 9 black and 10 to 19 white, so the 20-wide window shows red for x < 10 and the
    // pattern for x >= 10.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x)
            m.setPixel(x, y, qRgb(0, 0, 0));
}

using OverlayTest = testx::PatternTest;

} // namespace

TEST_F(OverlayTest, ShowsItsPictureThroughItsMaskAtAGlobalPosition)
{
    RecordingOverlay o(0, 0, 20, 20, false, true);
    giveHalfMaskedPicture(o);
    // Having a picture and a mask does not show it; only UpdateShow does.
    EXPECT_FALSE(o.isShown());
    o.setLeft(300);
    o.setTop(200);
    o.UpdateShow();
    EXPECT_EQ(o.Left(), 300);
    EXPECT_EQ(o.Top(), 200);
    auto opaqueAndClear = [&](int left, int top) {
        const QImage shot = testx::grabScreen(left, top, 20, 20);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                // At left 300 and top 200, pixel (12, 3) lies under the white mask half, so it
                // must equal patternColor(312, 203).
                const fw::Color want = x < 10 ? fw::rgb(255, 0, 0) : testx::patternColor(left + x, top + y);
                if (fw::fromQRgb(shot.pixel(x, y)) != want)
                    return false;
            }
        return true;
    };
    // Retried through waitUntil because the window reaches the screen some time after UpdateShow
    // returns.
    EXPECT_TRUE(testx::waitUntil([&] { return opaqueAndClear(300, 200); }));

    // Moving a shown overlay moves it at once; hiding takes it off and keeps its place.
    o.setLeft(420);
    // Only setLeft, with no further UpdateShow, is enough to move a shown overlay.
    EXPECT_TRUE(testx::waitUntil([&] { return opaqueAndClear(420, 200); }));
    o.Hide();
    EXPECT_FALSE(o.isShown());
    EXPECT_TRUE(testx::waitUntil([&] {
        // (425, 205) is offset (5, 5) from the overlay, inside its opaque half, so seeing the
        // pattern there means the window is gone.
        return fw::fromQRgb(testx::grabScreen(425, 205, 1, 1).pixel(0, 0)) == testx::patternColor(425, 205);
    }));
    EXPECT_EQ(o.Left(), 420);
}

TEST_F(OverlayTest, ShowingDoesNotTakeTheKeyboardFocus)
{
    // A main window: the overlay floats above it.
    fw::Window main;
    fw::Stacking::LeaveOut(&main);
    main.setWindowTitle(QStringLiteral("FocusHolder"));
    main.setGeometry(600, 100, 200, 150);
    main.show();
    main.activateWindow();
    // The window id, compared later with the window the display reports as focused.
    const unsigned long focus = main.winId();
    ASSERT_TRUE(testx::waitUntil([&] {
        return QApplication::activeWindow() == &main && testx::focusedWindow() == focus;
    }));

    RecordingOverlay o(0, 0, 20, 20, false, true);
    giveHalfMaskedPicture(o);
    o.setLeft(650);
    o.setTop(150);
    o.UpdateShow();
    ASSERT_TRUE(testx::waitUntil([&] {
        return fw::fromQRgb(testx::grabScreen(652, 152, 1, 1).pixel(0, 0)) == fw::rgb(255, 0, 0);
    })) << "the overlay is not on the screen";
    // A focus change that the showing caused reaches the program before a key typed now.
    ASSERT_TRUE(testx::inputHandled());
    EXPECT_EQ(QApplication::activeWindow(), &main);
    EXPECT_EQ(testx::focusedWindow(), focus);
}

TEST_F(OverlayTest, ReportsMouseDownAndDragsInsideTheWindow)
{
    RecordingOverlay o(0, 0, 20, 20, false, true);
    giveHalfMaskedPicture(o);
    o.setLeft(500);
    o.setTop(300);
    o.UpdateShow();
    ASSERT_TRUE(testx::waitUntil([&] {
        return fw::fromQRgb(testx::grabScreen(503, 305, 1, 1).pixel(0, 0)) == fw::rgb(255, 0, 0);
    }));
    // Offset (3, 5) from the overlay at (500, 300), inside the opaque half; the press must be
    // reported as (3, 5).
    testx::movePointer(503, 305);
    testx::buttonDown();
    ASSERT_TRUE(testx::waitUntil([&] { return !o.events.empty(); }));
    // Each move is awaited before the next, so every position produces its own drag event; (506,
    // 312) must arrive as (6, 12).
    testx::movePointer(506, 312);
    ASSERT_TRUE(testx::waitUntil([&] { return o.events.size() >= 2; }));
    testx::movePointer(509, 318);
    ASSERT_TRUE(testx::waitUntil([&] { return o.events.size() >= 3; }));
    testx::buttonUp();
    EXPECT_EQ(o.events[0].kind, 'D');
    EXPECT_EQ(o.events[0].x, 3);
    EXPECT_EQ(o.events[0].y, 5);
    EXPECT_EQ(o.events[1].kind, 'M');
    EXPECT_EQ(o.events[1].x, 6);
    EXPECT_EQ(o.events[1].y, 12);
    // The wait only required three or more events, so just the last is checked, against the final
    // move's offset (9, 18).
    EXPECT_EQ(o.events.back().x, 9);
    EXPECT_EQ(o.events.back().y, 18);
    // No drag without the button.
    const size_t n = o.events.size();
    // The wait returns once the move has been handled, so an unchanged count means no drag was
    // reported, not a late one.
    ASSERT_TRUE(testx::movePointerHandled(505, 306));
    EXPECT_EQ(o.events.size(), n);
}

TEST_F(OverlayTest, ReleasingTheObjectClosesItsWindow)
{
    auto o = std::make_unique<RecordingOverlay>(0, 0, 20, 20, false, true);
    giveHalfMaskedPicture(*o);
    o->setLeft(200);
    o->setTop(600);
    o->UpdateShow();
    ASSERT_TRUE(testx::waitUntil([&] {
        return fw::fromQRgb(testx::grabScreen(202, 602, 1, 1).pixel(0, 0)) == fw::rgb(255, 0, 0);
    }));
    // Destroying the object must remove the window; the opaque point (202, 602) then shows the
    // pattern again.
    o.reset();
    EXPECT_TRUE(testx::waitUntil([&] {
        return fw::fromQRgb(testx::grabScreen(202, 602, 1, 1).pixel(0, 0)) == testx::patternColor(202, 602);
    }));
}
