// The markers and segments among the screen's windows: below the program's own dialogs and
// message boxes, above any other program's windows; dragged from anywhere in their outline; and
// the modal dialogs that cannot be minimised.
#include "DialogFixture.h"
#include "framework/MessageBox.h"
#include "magnifier/WShowPath.h"
#include "magnifier/WShowScale.h"
#include "support/ModalDriver.h"

#include <QProcess>
#include <QWindow>
#include <gtest/gtest.h>

using testx::DialogTest;

namespace {

fw::Color screenAt(QPoint p) { return fw::fromQRgb(testx::grabScreen(p.x(), p.y(), 1, 1).pixel(0, 0)); }

// Presses the real mouse on the widget's middle.
void clickOn(QWidget& w)
{
    const QPoint c = w.mapToGlobal(w.rect().center());
    testx::movePointer(c.x(), c.y());
    testx::waitUntil([&] { return QCursor::pos() == c; });
    testx::buttonDown(1);
    testx::buttonUp(1);
}

QStringList motifHints(unsigned long window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), { QStringLiteral("-id"), QString::number(window), QStringLiteral("_MOTIF_WM_HINTS") });
    testx::waitUntil([&] { return xprop.state() == QProcess::NotRunning; });
    const QString out = QString::fromLatin1(xprop.readAllStandardOutput()).trimmed();
    return out.section(QLatin1Char('='), 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

} // namespace

TEST_F(DialogTest, DialogsAndMessageBoxesShowTheirOwnPixelsOverSegmentsAndMarkers)
{
    // The pattern window floats above managed windows: out of the way of the dialogs.
    pattern_->hide();
    // Segments across the whole screen before the dialog opens.
    for (QPoint p : { QPoint(0, 0), QPoint(1279, 799), QPoint(0, 799), QPoint(1279, 0), QPoint(640, 0), QPoint(640, 799) })
        addPoint(p.x(), p.y());
    WShowScale::Instance().Ech = 1.0;
    WShowScale::Instance().ScaleCalculated = true;
    ModLoupe::UnitU = QStringLiteral(" cm");
    WShowPath& dlg = WShowPath::Instance();
    dlg.PBErase()->setCaption(QStringLiteral("Clear the path"));
    bool closedByMouse = false;
    const bool ran = runDialog(&dlg, [&] { app()._MenuShowParcours_Action(); }, [&] {
        // More segments and a path point right across the dialog, made while it is up.
        const QRect r = dlg.frameGeometry().adjusted(-30, -30, 30, 30) & QRect(0, 0, 1280, 800);
        for (QPoint p : { r.topLeft(), r.bottomRight(), r.center(), r.bottomLeft() })
            addPoint(p.x(), p.y());
        ASSERT_TRUE(ModLoupe::Segment.back()->isShown());
        EXPECT_TRUE(testx::waitUntil([&] { return testx::differencesFromItsOwnPixels(dlg) == 0; }))
            << testx::differencesFromItsOwnPixels(dlg) << " pixels of the dialog are not its own";
        // And the real mouse reaches its button.
        clickOn(*dlg.PBOk());
        closedByMouse = testx::waitUntil([&] { return !dlg.isVisible(); });
    });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(closedByMouse);
    // Once the dialog is gone, the segments are on the screen where it was.
    EXPECT_TRUE(testx::waitUntil([&] { return differencesOnScreen(*ModLoupe::Segment.back()) == 0; }));

    // A message box shown over a marker: its own pixels too.
    setMarker(1, 640, 400);
    bool seen = false;
    testx::ModalDriver box(QString(), 10000, [&](QWidget* w) {
        const QPoint c = w->mapToGlobal(w->rect().center());
        addPoint(c.x(), c.y());
        seen = testx::waitUntil([&] { return testx::differencesFromItsOwnPixels(*w) == 0; });
    });
    pointerAt(640, 400);
    app()._MenuFixeOrg_Action();  // the origin on the extremity: refused with a message
    EXPECT_TRUE(box.pressed());
    EXPECT_TRUE(seen) << "the message box's pixels are not its own";
}

TEST_F(DialogTest, MarkersFloatAboveAnotherProgramsWindow)
{
    // The pattern window floats above managed windows: out of the way of the other one.
    pattern_->hide();
    addPoint(300, 300);
    ASSERT_TRUE(testx::waitUntil([] { return screenAt({ 300, 300 }) == ModLoupe::PointColor; }));
    // Another program's window opens over the marker, then is activated.
    QProcess other;
    other.start(QStringLiteral("xmessage"), { QStringLiteral("-geometry"), QStringLiteral("240x140+180+220"),
                                              QStringLiteral("-bg"), QStringLiteral("#204060"), QStringLiteral("other") });
    ASSERT_TRUE(other.waitForStarted());
    unsigned long window = 0;
    ASSERT_TRUE(testx::waitUntil([&] {
        window = testx::findWindowByName(QStringLiteral("xmessage"));
        return window && testx::isViewable(window);
    }, 10000));
    const QRect place = testx::geometryOnScreen(window);
    ASSERT_TRUE(place.contains(300, 300)) << place.x() << "," << place.y();
    ASSERT_TRUE(testx::giveFocus(window));
    // The other window is on the screen around the marker; the marker stays in front of it.
    const QPoint beside(place.right() - 10, place.top() + 10);
    EXPECT_TRUE(testx::waitUntil([&] { return screenAt(beside) == 0x204060u; })) << std::hex << screenAt(beside);
    // Raised and focused by the window manager, the other window stays behind the marker.
    EXPECT_TRUE(testx::waitUntil([] {
        return screenAt({ 300, 300 }) == ModLoupe::PointColor && screenAt({ 305, 296 }) == ModLoupe::PointColor;
    })) << std::hex << screenAt({ 300, 300 }) << " " << screenAt({ 305, 296 });
    other.kill();
    other.waitForFinished();
}

TEST_F(DialogTest, APressOnTheMarkersSeeThroughCentreDragsIt)
{
    setMarker(0, 400, 400);
    TPoint& origin = *ModLoupe::Point[0];
    // The very pixel it marks shows what lies below (the ring's middle is see-through).
    ASSERT_TRUE(testx::waitUntil([] { return screenAt({ 400, 400 }) == testx::patternColor(400, 400); }));
    drag(origin, QPoint(400, 400), QPoint(460, 430));
    EXPECT_EQ(QPoint(origin.P->X, origin.P->Y), QPoint(460, 430));
    EXPECT_EQ(QPoint(origin.Left(), origin.Top()), QPoint(460 - 16, 430 - 16));
    // The centre still shows what lies below it, at the new place too.
    EXPECT_TRUE(testx::waitUntil([] { return screenAt({ 460, 430 }) == testx::patternColor(460, 430); }));
    EXPECT_TRUE(testx::waitUntil([] { return screenAt({ 400, 400 }) == testx::patternColor(400, 400); }));
}

TEST_F(DialogTest, ModalDialogsCannotBeMinimisedOrMaximised)
{
    setMarkers(300, 300, 699, 300);
    WShowScale& dlg = WShowScale::Instance();
    bool minimised = false;
    const bool ran = runDialog(&dlg, [&] { app()._MenuSetScale_Action(); }, [&] {
        // The window manager is asked for no minimise or maximise button or function.
        const QStringList hints = motifHints(dlg.winId());
        ASSERT_EQ(hints.size(), 5) << hints.join(QLatin1Char(',')).toStdString();
        const long flags = hints[0].trimmed().toLong(nullptr, 0), functions = hints[1].trimmed().toLong(nullptr, 0);
        EXPECT_TRUE(flags & 1);  // the functions are given
        EXPECT_FALSE(functions & (1 | 8 | 16)) << functions;  // not all, no minimise, no maximise
        EXPECT_TRUE(functions & 4);  // it moves
        // A window manager that minimises it all the same: it comes back at once. The window
        // manager ignores a request that comes while it is still taking the dialog in: asked again
        // until the dialog has been minimised.
        ASSERT_TRUE(testx::waitUntil([&] { return testx::isViewable(dlg.winId()); }));
        struct Watch : QObject {
            bool* seen;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                if (e->type() == QEvent::WindowStateChange && (static_cast<QWindow*>(o)->windowStates() & Qt::WindowMinimized))
                    *seen = true;
                return false;
            }
        } watch;
        watch.seen = &minimised;
        dlg.windowHandle()->installEventFilter(&watch);
        EXPECT_TRUE(testx::waitUntil([&] {
            QProcess::execute(QStringLiteral("xdotool"), { QStringLiteral("windowminimize"), QString::number(dlg.winId()) });
            return testx::waitUntil([&] { return minimised; }, 1000);
        }, 15000));
        EXPECT_TRUE(testx::waitUntil([&] {
            return testx::isViewable(dlg.winId()) && !(dlg.windowHandle()->windowStates() & Qt::WindowMinimized);
        }));
        dlg.windowHandle()->removeEventFilter(&watch);
        EXPECT_TRUE(testx::clickButton(&dlg, QStringLiteral("Ok")));
    });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(dlg.isVisible());
}
