// Windows on a screen too small for them: the size that fits the available area with the frame, a
// framework window taller than the usual 1280 x 800 screen shown smaller with its list scrolled and
// what lies below the list in sight, its controls at their places and in their order, the frame
// asked of the window manager before each showing; and a window that a layout sizes made narrower.
#include "framework/ChoiceControls.h"
#include "framework/Controls.h"
#include "framework/Window.h"
#include "framework/X11.h"
#include "support/Wait.h"
#include "support/WindowPlace.h"
#include "support/X11Input.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QResizeEvent>
#include <QScreen>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A list with a question below it and two buttons at the bottom, 300 x 1000: taller than the
// screen.
class TallWindow : public fw::Window {
public:
    TallWindow()
    {
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        setSize(300, 1000);
        heading = new fw::Label(this, QStringLiteral("Heading"));
        heading->setGeometry(20, 14, 200, 20);
        list = new fw::TextArea(this, QStringLiteral("List"));
        list->setGeometry(20, 40, 260, 800);
        question = new fw::CheckBox(this, QStringLiteral("Question"));
        question->setGeometry(20, 850, 260, 20);
        question->setCaption(QStringLiteral("Again?"));
        ok = new fw::PushButton(this, QStringLiteral("Ok"));
        ok->setGeometry(40, 950, 80, 20);
        ok->setDefault(true);
        ok->Action = [this] { hide(); };
        cancel = new fw::PushButton(this, QStringLiteral("Cancel"));
        cancel->setGeometry(180, 950, 80, 20);
        // The keyboard's order is not the order of the making.
        setTabOrder(question, list);
        setTabOrder(list, cancel);
        setTabOrder(cancel, ok);
    }
    fw::Label* heading;
    fw::TextArea* list;
    fw::CheckBox* question;
    fw::PushButton* ok;
    fw::PushButton* cancel;
};

// The controls in the order in which the keyboard goes through them.
QList<QWidget*> tabOrder(QWidget& w, const QList<QWidget*>& controls)
{
    QList<QWidget*> order;
    for (QWidget* c = w.nextInFocusChain(); c && c != &w; c = c->nextInFocusChain())
        if (controls.contains(c) && !order.contains(c))
            order << c;
    return order;
}

QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// A window of Qt's that a layout sizes, with a line of text, at that size.
class LaidOutWindow : public QWidget {
public:
    LaidOutWindow(const QString& text, QSize size)
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(text, this));
        resize(size);
    }
};

// Shown, framed, and where the program has it.
bool framedOnScreen(QWidget& w)
{
    return testx::waitUntil([&] {
        const QRect frame = testx::frameOnScreen(w.winId());
        const QRect client = testx::geometryOnScreen(w.winId());
        return testx::isViewable(w.winId()) && frame.height() > client.height()
            && client == QRect(w.mapToGlobal(QPoint(0, 0)), w.size());
    }, 15000);
}

} // namespace

TEST(FittedSize, TheDesignWhenTheAreaHoldsItElseTheRoomThatTheFrameLeavesWithAScrollBar)
{
    const QMargins frame(1, 20, 1, 1);
    struct Case { QSize design; QRect area; int scrollBar; QSize expected; };
    const Case cases[] = {
        { { 539, 314 }, { 0, 0, 640, 480 }, 14, { 539, 314 } },   // held: as it is
        { { 638, 459 }, { 0, 0, 640, 480 }, 14, { 638, 459 } },   // just held
        { { 410, 500 }, { 0, 0, 640, 480 }, 14, { 424, 459 } },   // too high: the scroll bar beside
        { { 342, 517 }, { 0, 0, 800, 480 }, 14, { 356, 459 } },
        { { 630, 500 }, { 0, 0, 640, 480 }, 14, { 638, 459 } },   // no room for the scroll bar
        { { 700, 300 }, { 0, 0, 640, 480 }, 14, { 638, 314 } },   // too wide: the scroll bar below
        { { 700, 470 }, { 0, 0, 640, 480 }, 14, { 638, 459 } },   // and no room for it
        { { 900, 900 }, { 0, 0, 640, 480 }, 14, { 638, 459 } },   // too wide and too high
        { { 410, 500 }, { 0, 0, 640, 480 }, 0, { 410, 459 } },    // a window laid out for any size
        { { 410, 500 }, { 100, 30, 800, 450 }, 14, { 424, 429 } },  // an area beside a panel
    };
    for (const Case& c : cases)
        EXPECT_EQ(fw::FittedSize(c.design, frame, c.area, c.scrollBar), c.expected)
            << c.design.width() << "x" << c.design.height() << " in " << c.area.width() << "x" << c.area.height();
    EXPECT_EQ(fw::FittedSize({ 640, 480 }, QMargins(), { 0, 0, 640, 480 }, 14), QSize(640, 480));
}

TEST(WindowFit, ATallerWindowFitsTheScreenWithItsListScrolledAndWhatFollowsTheListInSight)
{
    ASSERT_EQ(available().height(), 800) << "this test is for the usual 1280 x 800 screen";
    TallWindow w;
    const QList<QWidget*> controls = { w.heading, w.list, w.question, w.ok, w.cancel };
    const QList<QWidget*> order = tabOrder(w, controls);
    w.show();
    ASSERT_TRUE(framedOnScreen(w));
    EXPECT_TRUE(w.Fitted());
    const QRect frame = testx::frameOnScreen(w.winId());
    EXPECT_EQ(frame.top(), 0);
    EXPECT_EQ(frame.height(), 800);
    EXPECT_TRUE(available().contains(frame));
    // The program's size, and its controls where it put them.
    EXPECT_EQ(w.Width(), 300);
    EXPECT_EQ(w.Height(), 1000);
    EXPECT_EQ(w.heading->geometry(), QRect(20, 14, 200, 20));
    EXPECT_EQ(w.list->geometry(), QRect(20, 40, 260, 800));
    EXPECT_EQ(w.question->geometry(), QRect(20, 850, 260, 20));
    EXPECT_EQ(w.ok->geometry(), QRect(40, 950, 80, 20));
    EXPECT_EQ(w.cancel->geometry(), QRect(180, 950, 80, 20));
    EXPECT_EQ(w.control<fw::PushButton>("Ok"), w.ok);
    // In sight: the heading, the question and the buttons; the list is cut and scrolls.
    for (QWidget* c : { static_cast<QWidget*>(w.heading), static_cast<QWidget*>(w.question),
                        static_cast<QWidget*>(w.ok), static_cast<QWidget*>(w.cancel) })
        EXPECT_TRUE(testx::wholeInWindow(*c)) << c->objectName().toStdString();
    EXPECT_FALSE(testx::wholeInWindow(*w.list));
    EXPECT_EQ(w.ok->mapTo(&w, QPoint(0, 0)).y(), w.height() - 50) << "20 below it, as designed";
    // The keyboard's order stays.
    EXPECT_EQ(tabOrder(w, controls), order);

    // A size set by the program while it is shown is fitted at once.
    w.setHeight(1100);
    EXPECT_EQ(w.Height(), 1100);
    EXPECT_EQ(w.height(), 779);
    EXPECT_TRUE(testx::wholeInWindow(*w.ok));
    // One that the screen holds is the window's size again, its controls in it.
    w.setSize(300, 1000 - 300);
    EXPECT_FALSE(w.Fitted());
    EXPECT_EQ(w.size(), QSize(300, 700));
    for (QWidget* c : controls)
        EXPECT_EQ(c->parentWidget(), &w) << c->objectName().toStdString();
    EXPECT_EQ(tabOrder(w, controls), order);
    w.setSize(300, 1000);
    EXPECT_TRUE(w.Fitted());

    // Return and a click of the real pointer still reach the default button.
    ASSERT_TRUE(testx::focusWindow(w));
    testx::tapKey("Return");
    EXPECT_TRUE(testx::waitUntil([&] { return !w.isVisible(); }));
    w.show();
    ASSERT_TRUE(framedOnScreen(w));
    testx::clickMiddle(*w.ok);
    EXPECT_TRUE(testx::waitUntil([&] { return !w.isVisible(); }));
}

TEST(WindowFit, EachShowingIsFittedForTheFrameThatTheWindowManagerWillGive)
{
    // The size given when the window shows is the one that its frame, once there, leaves it: the
    // window manager was asked for the frame before, at the first showing and at the next ones.
    TallWindow w;
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        w.show();
        const QSize atShow = w.size();
        ASSERT_TRUE(framedOnScreen(w));
        const QRect frame = testx::frameOnScreen(w.winId());
        EXPECT_EQ(frame.height(), 800);
        EXPECT_EQ(w.size(), atShow);
        w.hide();
        ASSERT_TRUE(testx::waitUntil([&] { return !testx::isViewable(w.winId()); }));
    }
}

TEST(WindowFit, AWindowThatALayoutSizesIsMadeNarrowerToFitTheScreen)
{
    // A window of Qt's, wider than the screen: narrower, as its layout allows, and on the screen.
    fw::WatchScreenFit();
    LaidOutWindow w(QStringLiteral("A window wider than the screen"), QSize(1400, 200));
    w.show();
    ASSERT_TRUE(framedOnScreen(w));
    QRect frame;
    EXPECT_TRUE(testx::waitUntil([&] {
        frame = testx::frameOnScreen(w.winId());
        return available().contains(frame);
    })) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_EQ(frame.width(), 1280);
    EXPECT_EQ(w.height(), 200);
}

TEST(WindowFit, AWindowShownBeforeTheWindowManagerSaysItsFrameFitsOnceItIsFramed)
{
    // A busy window manager does not say in time what frame it will give: each window is fitted
    // without one, then again once framed.
    fw::WatchScreenFit();
    fw::x11::setFrameRequestsUnansweredForTests(true);
    auto answered = qScopeGuard([] { fw::x11::setFrameRequestsUnansweredForTests(false); });
    LaidOutWindow laidOut(QStringLiteral("A window wider than the screen"), QSize(1400, 200));
    TallWindow tall;
    for (QWidget* w : { static_cast<QWidget*>(&laidOut), static_cast<QWidget*>(&tall) }) {
        SCOPED_TRACE(w == &tall ? "a window of the program" : "a window that a layout sizes");
        w->show();
        ASSERT_TRUE(framedOnScreen(*w));
        QRect frame;
        EXPECT_TRUE(testx::waitUntil([&] {
            frame = testx::frameOnScreen(w->winId());
            return available().contains(frame)
                && QRect(w->mapToGlobal(QPoint(0, 0)), w->size()) == testx::geometryOnScreen(w->winId());
        }, 15000)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        w->hide();
    }
}

// A busy window manager's notice of the size that a window had before it was fitted can come after
// the fitting, and the window's own code may then ask for that size again (the update window keeps
// its width as each answer sets its height): the window is fitted again.
TEST(WindowFit, AFittedWindowToldLateOfItsOldSizeIsFittedAgain)
{
    fw::WatchScreenFit();
    LaidOutWindow w(QStringLiteral("A window wider than the screen"), QSize(1400, 200));
    w.show();
    ASSERT_TRUE(framedOnScreen(w));
    const auto fitted = [&] {
        return available().contains(testx::frameOnScreen(w.winId()))
            && QRect(w.mapToGlobal(QPoint(0, 0)), w.size()) == testx::geometryOnScreen(w.winId());
    };
    ASSERT_TRUE(testx::waitUntil(fitted, 15000)) << "not fitted at first";

    // The late notice, told until the window has had it.
    QList<QSize> told;
    struct Notices : QObject {
        QList<QSize>* told;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Resize && e->spontaneous())
                told->append(static_cast<QResizeEvent*>(e)->size());
            return false;
        }
    } notices;
    notices.told = &told;
    w.installEventFilter(&notices);
    const QRect late(testx::geometryOnScreen(w.winId()).topLeft(), QSize(1400, 200));
    ASSERT_TRUE(testx::waitUntil([&] {
        testx::reportGeometry(w.winId(), late);
        return testx::waitUntil([&] { return told.contains(late.size()); }, 300);
    })) << "the notice did not come";
    w.removeEventFilter(&notices);
    w.resize(w.width(), 220);

    QRect frame;
    EXPECT_TRUE(testx::waitUntil([&] {
        frame = testx::frameOnScreen(w.winId());
        return fitted() && w.height() == 220;
    }, 15000)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_EQ(frame.width(), 1280);
}

// A window that the window manager placed (here at the bottom of the screen, as its placement may
// put a small window) and that its own code then makes taller, as the update window grows from its
// progress to its answer: moved up into the area, where its frame lies whole.
TEST(WindowFit, AWindowThatGrowsPastTheAreaAfterTheWindowManagerPlacedItIsMovedBackIn)
{
    fw::WatchScreenFit();
    LaidOutWindow w(QStringLiteral("A window that grows"), QSize(300, 100));
    w.show();
    ASSERT_TRUE(framedOnScreen(w));
    const int frameHeight = testx::frameOnScreen(w.winId()).height();
    const int bottom = available().bottom();
    ASSERT_TRUE(testx::waitUntil([&] {
        testx::moveFrameTo(w.winId(), 100, bottom + 1 - frameHeight);
        return testx::waitUntil([&] {
            const QRect frame = testx::frameOnScreen(w.winId());
            return frame.bottom() == bottom && frame.x() == 100 && w.geometry() == testx::geometryOnScreen(w.winId());
        }, 500);
    })) << "the window manager did not move it";

    w.resize(300, 200);
    QRect frame;
    EXPECT_TRUE(testx::waitUntil([&] {
        frame = testx::frameOnScreen(w.winId());
        return available().contains(frame) && w.height() == 200
            && QRect(w.mapToGlobal(QPoint(0, 0)), w.size()) == testx::geometryOnScreen(w.winId());
    }, 15000)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_EQ(frame.bottom(), bottom);
    EXPECT_EQ(frame.x(), 100);
}
