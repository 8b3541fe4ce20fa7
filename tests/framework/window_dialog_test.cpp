#include "framework/Controls.h"
#include "framework/Window.h"
#include "support/Wait.h"
#include "support/WindowPlace.h"
#include "support/X11Input.h"

#include <QResizeEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class CountingWindow : public fw::Window {
public:
    int activations = 0;
    void Event_Activate() override { ++activations; }
};

class ResizedWindow : public fw::Window, public fw::Implicit<ResizedWindow> {
public:
    int resizes = 0;
    QList<QSize> notices;  // the sizes of the resize events, as they came
    void Event_Resized() override { ++resizes; }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        notices << e->size();
        fw::Window::resizeEvent(e);
    }
};

// Tells the window late of another geometry, as a window manager would, until it has come. Told
// again and again: Qt passes on only the last of the notices that wait together, and the window
// manager's own about the program's size may still come.
bool tellLateSize(ResizedWindow& w, const QRect& notice)
{
    w.notices.clear();
    return testx::waitUntil([&] {
        testx::reportGeometry(w.winId(), notice);
        return testx::waitUntil([&] { return w.notices.contains(notice.size()); }, 300);
    });
}

} // namespace

TEST(WindowActivation, ShowingRunsTheActivationAtOnceWhenAsked)
{
    CountingWindow w;
    w.ActivateOnShow = true;
    w.setSize(200, 100);
    w.show();
    EXPECT_EQ(w.activations, 1);  // before any event is processed
    // The window manager's activation that follows is the same one.
    ASSERT_TRUE(testx::waitUntil([&] { return w.isActiveWindow(); })) << "the window manager did not activate it";
    EXPECT_EQ(w.activations, 1);
    w.hide();
    ASSERT_TRUE(testx::waitUntil([&] { return !w.isActiveWindow(); }));
    w.show();
    EXPECT_EQ(w.activations, 2);
    w.hide();

    // Without the flag, showing alone runs nothing.
    CountingWindow plain;
    plain.setSize(200, 100);
    plain.show();
    EXPECT_EQ(plain.activations, 0);
}

TEST(WindowActivation, ReturnPressesTheDefaultButton)
{
    fw::Window w;
    w.setSize(200, 100);
    int okPressed = 0, otherPressed = 0;
    auto* other = new fw::PushButton(&w, QStringLiteral("PBOther"));
    other->Action = [&] { ++otherPressed; };
    auto* ok = new fw::PushButton(&w, QStringLiteral("PBOk"));
    ok->Action = [&] { ++okPressed; };
    w.show();
    // No default button: nothing.
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_EQ(okPressed + otherPressed, 0);
    ok->setDefault(true);
    QTest::keyClick(&w, Qt::Key_Return);
    QTest::keyClick(&w, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(okPressed, 2);
    // With a modifier, or when the default button is disabled: nothing.
    QTest::keyClick(&w, Qt::Key_Return, Qt::ControlModifier);
    ok->setEnabled(false);
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_EQ(okPressed, 2);
    EXPECT_EQ(otherPressed, 0);
}

TEST(WindowActivation, EscPressesTheCancelButton)
{
    fw::Window w;
    w.setSize(200, 100);
    int cancelled = 0, okPressed = 0;
    auto* ok = new fw::PushButton(&w, QStringLiteral("PBOk"));
    ok->setDefault(true);
    ok->Action = [&] { ++okPressed; };
    auto* cancel = new fw::PushButton(&w, QStringLiteral("PBCancel"));
    cancel->Action = [&] { ++cancelled; };
    w.show();
    // No cancel button: nothing.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(cancelled + okPressed, 0);
    cancel->Cancel = true;
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(cancelled, 1);
    QTest::keyClick(&w, Qt::Key_Escape, Qt::ShiftModifier);
    cancel->setEnabled(false);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(okPressed, 0);
}

// A window manager may tell a window late of a size it had before the program set another (the
// size it was mapped with, on a busy desktop): a notice of a size other than the one the program
// set leaves the window at the program's size, on the X server too, and its resize handler does not
// run for a size it never kept.
TEST(WindowSize, ANoticeOfAnotherSizeLeavesTheSizeThatTheProgramSet)
{
    ResizedWindow& w = ResizedWindow::Instance();
    w.setSize(320, 240);
    w.show();
    // Placed once the window manager has taken it in, then made smaller.
    ASSERT_TRUE(testx::placeWindow(w, 100, 120, 320, 240));
    w.setSize(200, 150);
    const QRect placed(100, 120, 200, 150);
    ASSERT_TRUE(testx::waitUntil([&] { return w.geometry() == placed && testx::geometryOnScreen(w.winId()) == placed; }));
    const int resizes = w.resizes;
    ASSERT_TRUE(tellLateSize(w, QRect(placed.topLeft() + QPoint(37, 23), QSize(330, 250))))
        << "the notice did not come";
    EXPECT_TRUE(testx::waitUntil([&] {
        return w.geometry() == placed && testx::geometryOnScreen(w.winId()) == placed;
    })) << w.geometry().x() << "," << w.geometry().y() << " " << w.width() << "x" << w.height() << " (placed at "
        << placed.x() << "," << placed.y() << ")";
    EXPECT_EQ(w.resizes, resizes);
    ResizedWindow::Destroy();
}

// The same for a window that the program never placed: the window manager placed it, and it stays
// there. Asking for the size with a place would pin it at the place that the toolkit has then,
// which on a busy desktop may be the one it had before the window manager placed it (0, 0, its
// title bar off the screen).
TEST(WindowSize, ANoticeOfAnotherSizeLeavesAWindowThatTheWindowManagerPlacedAtItsPlace)
{
    ResizedWindow& w = ResizedWindow::Instance();
    w.setSize(200, 150);
    w.show();
    // Placed and framed, then given the focus, by then at its place for good.
    QRect placed;
    ASSERT_TRUE(testx::waitUntil([&] {
        placed = testx::geometryOnScreen(w.winId());
        return w.isActiveWindow() && testx::frameOnScreen(w.winId()).height() > placed.height()
            && w.geometry() == placed;
    })) << "the window manager did not place it";
    ASSERT_FALSE(testx::asksForPlace(w.winId()));
    ASSERT_TRUE(tellLateSize(w, QRect(placed.topLeft() + QPoint(37, 23), QSize(330, 250))))
        << "the notice did not come";
    // The program's size, asked for alone: the window manager keeps its place.
    EXPECT_TRUE(testx::waitUntil([&] {
        return w.size() == placed.size() && testx::geometryOnScreen(w.winId()).size() == placed.size();
    })) << w.width() << "x" << w.height();
    EXPECT_FALSE(testx::asksForPlace(w.winId()));
    EXPECT_TRUE(testx::postedEventsHandled());
    const QRect now = testx::geometryOnScreen(w.winId());
    EXPECT_EQ(now, placed) << now.x() << "," << now.y() << " (placed at " << placed.x() << "," << placed.y() << ")";
    EXPECT_GE(testx::frameOnScreen(w.winId()).y(), 0);
    ResizedWindow::Destroy();
}
