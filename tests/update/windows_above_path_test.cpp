// The program's windows above the path's points and segments: each window of the program but the
// main window, shown while a path lies across the screen and while points are added across it,
// stands above every point and segment on the X server and shows its own pixels where they cross
// it; the main window has them above it, as another program's window does.
#include "UpdateFixture.h"
#include "framework/MenuPresenter.h"
#include "magnifier/ModLoupe.h"
#include "magnifier/WShowPath.h"
#include "magnifier/WShowScale.h"
#include "plugins/OverlayMBS.h"
#include "support/ModalScript.h"
#include "support/ScreenGrab.h"
#include "support/WindowPlace.h"
#include "support/X11Input.h"
#include "update/UpdateDlg.h"
#include "update/WLoadUpdate.h"

#include <QCursor>
#include <QMenu>
#include <QProcess>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <vector>

using testx::UpdateTest;

namespace {

// Shows a window and runs the check while it is up, then takes it away.
using Showing = std::function<void(const std::function<void(QWidget&)>& check)>;
struct Row {
    const char* window;
    Showing show;
};

// A window that the test shows and hides itself.
Showing plainly(const std::function<QWidget&()>& window, const std::function<void(QWidget&)>& leave)
{
    return [window, leave](const std::function<void(QWidget&)>& check) {
        QWidget& w = window();
        ASSERT_TRUE(testx::showAndFocus(w));
        check(w);
        leave(w);
    };
}

class WindowsAbovePathTest : public UpdateTest {
protected:
    void SetUp() override
    {
        UpdateTest::SetUp();
        // The main window in the bottom right corner, out of the other windows' way.
        ASSERT_TRUE(testx::placeWindow(MW::Instance(), 970, 420, 300, 346));
        // Points and segments in colours that none of these windows draws.
        ModLoupe::PointColor = 0x00FFFF;
        ModLoupe::SegmentColor = 0xFF0000;
        ModLoupe::CircleChoice = true;
        ModLoupe::PointPicture = ModLoupe::CreatePoint(ModLoupe::Rayon, ModLoupe::PointColor, ModLoupe::CircleChoice);
    }

    // Appends a path point with its command, the pointer at p.
    void addPoint(QPoint p)
    {
        testx::movePointer(p.x(), p.y());
        ASSERT_TRUE(testx::waitUntil([&] { return QCursor::pos() == p; }));
        app()._MenuAddPoint_Action();
    }
    // A path across the whole screen: its diagonals, its bottom edge and its middle.
    void layPathAcrossTheScreen()
    {
        const size_t before = ModLoupe::AStep.size();
        for (QPoint p : { QPoint(20, 20), QPoint(1260, 780), QPoint(20, 780), QPoint(1260, 20), QPoint(640, 10),
                          QPoint(640, 790) })
            ASSERT_NO_FATAL_FAILURE(addPoint(p));
        ASSERT_EQ(ModLoupe::AStep.size(), before + 6);
        ASSERT_EQ(ModLoupe::Segment.size(), before + 5);
    }
    // Points at the corners and in the middle of the window's frame (with a margin), added while it
    // is up: segments right across it.
    void addPointsAcross(unsigned long window)
    {
        const QRect r = testx::frameOnScreen(window).adjusted(-30, -30, 30, 30) & QRect(0, 0, 1280, 800);
        for (QPoint p : { r.topLeft(), r.bottomRight(), r.center(), r.bottomLeft(), r.topRight() })
            ASSERT_NO_FATAL_FAILURE(addPoint(p));
    }

    // The path's points and segments on the screen.
    static std::vector<const OverlayMBS*> shownOverlays()
    {
        std::vector<const OverlayMBS*> shown;
        for (const TPointPtr& m : ModLoupe::AStep)
            if (m && m->isShown())
                shown.push_back(m.get());
        for (const TSegmentPtr& s : ModLoupe::Segment)
            if (s && s->isShown())
                shown.push_back(s.get());
        return shown;
    }
    // How many of them the X server stacks above the window (its frame).
    static int overlaysAbove(unsigned long window)
    {
        const int place = testx::stackingPlace(window);
        int above = 0;
        for (const OverlayMBS* o : shownOverlays())
            above += testx::stackingPlace(o->window()->winId()) > place;
        return above;
    }
    // How many opaque pixels of the segments the screen does not show in the area, the points'
    // places aside (a point shown after a segment lies over its end).
    static int hiddenSegmentPixels(const QRect& area)
    {
        std::vector<QRect> points;
        for (const TPointPtr& m : ModLoupe::AStep)
            points.emplace_back(m->Left(), m->Top(), m->Width(), m->Height());
        int hidden = 0;
        for (const TSegmentPtr& s : ModLoupe::Segment) {
            const QImage& pict = s->Pict->image();
            const QImage& mask = s->Mask->image();
            const QImage screen = testx::grabScreen(s->Left(), s->Top(), pict.width(), pict.height());
            for (int y = 0; y < pict.height(); ++y)
                for (int x = 0; x < pict.width(); ++x) {
                    const QPoint at(s->Left() + x, s->Top() + y);
                    if (qGray(mask.pixel(x, y)) < 128 && area.contains(at)
                        && std::none_of(points.begin(), points.end(), [&](const QRect& p) { return p.contains(at); }))
                        hidden += (screen.pixel(x, y) & 0xFFFFFF) != (pict.pixel(x, y) & 0xFFFFFF);
                }
        }
        return hidden;
    }

    // The window, shown over the path laid across the screen, stays above it and above the points
    // added across it; the window's content shows its own pixels where the segments cross it.
    void expectAboveThePath(QWidget& w)
    {
        const unsigned long id = w.winId();
        ASSERT_TRUE(testx::waitUntil([&] { return testx::isViewable(id); }));
        ASSERT_NO_FATAL_FAILURE(addPointsAcross(id));
        ASSERT_GE(shownOverlays().size(), 21u);
        EXPECT_TRUE(testx::waitUntil([&] { return overlaysAbove(id) == 0; }))
            << overlaysAbove(id) << " of the " << shownOverlays().size() << " points and segments are above it";
        EXPECT_TRUE(testx::waitUntil([&] { return testx::differencesFromItsOwnPixels(w) == 0; }))
            << testx::differencesFromItsOwnPixels(w) << " pixels of its content are not its own";
    }

    // The update framework's window that says that the check failed (the feed is missing), shown.
    QWidget* showFailedCheck(testx::HttpServer& server)
    {
        SparkleModule::Release();
        installFramework(feedConfiguration(server.url("/missing.xml")));
        EXPECT_TRUE(initSparkle().isEmpty());
        EXPECT_TRUE(command().isEmpty());
        EXPECT_TRUE(waitForHeading(kFailed)) << heading().toStdString();
        return testx::frameworkWindow();
    }

    // The windows of the update part.
    std::vector<Row> updateWindows(testx::HttpServer& server)
    {
        return {
            { "the update framework's window, the check failed",
              [this, &server](const std::function<void(QWidget&)>& check) {
                  QWidget* w = showFailedCheck(server);
                  ASSERT_TRUE(w);
                  check(*w);
                  w->close();
              } },
            { "the event log", plainly([]() -> QWidget& { return WEventLog::Instance(); }, [](QWidget& w) { w.hide(); }) },
            { "the description-page window",
              plainly(
                  []() -> QWidget& {
                      // An address that is refused: nothing is fetched.
                      UpdateDlg::Instance().WebAdress = QString();
                      return UpdateDlg::Instance();
                  },
                  [](QWidget&) { UpdateDlg::Instance().DoAbort(); }) },
            { "the downloader window",
              plainly([]() -> QWidget& { return WLoadUpdate::Instance(); }, [](QWidget& w) { w.hide(); }) },
        };
    }
};

} // namespace

TEST_F(WindowsAbovePathTest, EveryWindowButTheMainWindowStaysAboveThePointsAndSegments)
{
    testx::HttpServer server;
    std::vector<Row> rows = updateWindows(server);
    rows.insert(rows.end(), {
        { "a dialog (the path's)",
          [&](const std::function<void(QWidget&)>& check) {
              WShowScale::Instance().Ech = 1.0;
              WShowScale::Instance().ScaleCalculated = true;
              ModLoupe::UnitU = QStringLiteral(" cm");
              bool checked = false;
              testx::ModalScript script(&WShowPath::Instance(), nullptr, [&](QWidget* w) {
                  check(*w);
                  checked = true;
                  w->hide();
              });
              ASSERT_TRUE(testx::userActsOn(MW::Instance()));
              app()._MenuShowParcours_Action();
              EXPECT_TRUE(checked);
              EXPECT_FALSE(script.timedOut());
          } },
        { "a message box (no scale without markers)",
          [&](const std::function<void(QWidget&)>& check) {
              bool checked = false;
              testx::ModalDriver box(QString(), 30000, [&](QWidget* w) {
                  check(*w);
                  checked = true;
              });
              app()._MenuSetScale_Action();
              EXPECT_TRUE(box.pressed());
              EXPECT_TRUE(checked);
          } },
        { "the main window's context menu",
          [&](const std::function<void(QWidget&)>& check) {
              MW& main = MW::Instance();
              QMenu* menu = main.findChild<fw::MenuPresenter*>()->contextMenu();
              const QPoint inside = testx::geometryOnScreen(main.winId()).center();
              testx::movePointer(inside.x(), inside.y());
              testx::buttonDown(3);
              testx::buttonUp(3);
              ASSERT_TRUE(testx::waitUntil([&] { return menu->isVisible(); }));
              check(*menu);
              // The menu and any submenu that the pointer opened.
              while (QWidget* popup = QApplication::activePopupWidget())
                  popup->close();
              EXPECT_TRUE(testx::waitUntil([&] { return !menu->isVisible(); }));
          } },
    });
    for (const Row& row : rows) {
        SCOPED_TRACE(row.window);
        ASSERT_NO_FATAL_FAILURE(layPathAcrossTheScreen());
        QRect place;
        row.show([&](QWidget& w) {
            place = testx::frameOnScreen(w.winId());
            expectAboveThePath(w);
        });
        ASSERT_FALSE(place.isEmpty()) << "the window did not show";
        // Once it is gone, the segments are on the screen where it was.
        EXPECT_TRUE(testx::waitUntil([&] { return hiddenSegmentPixels(place) == 0; }))
            << hiddenSegmentPixels(place) << " pixels of the segments are hidden where it was";
    }
}

TEST_F(WindowsAbovePathTest, ThePointsAndSegmentsStayAboveTheMainWindow)
{
    MW& w = MW::Instance();
    const unsigned long id = w.winId();
    ASSERT_NO_FATAL_FAILURE(layPathAcrossTheScreen());
    ASSERT_NO_FATAL_FAILURE(addPointsAcross(id));
    const auto below = [&] { return int(shownOverlays().size()) - overlaysAbove(id); };
    EXPECT_TRUE(testx::waitUntil([&] { return below() == 0; }))
        << below() << " of the " << shownOverlays().size() << " points and segments are below the main window";
    // The segments show whole over the main window.
    const QRect place = testx::frameOnScreen(id);
    ASSERT_TRUE(place.intersects(QRect(0, 0, 1280, 800)));
    EXPECT_TRUE(testx::waitUntil([&] { return hiddenSegmentPixels(place) == 0; }))
        << hiddenSegmentPixels(place) << " pixels of the segments are hidden over the main window";
}

TEST_F(WindowsAbovePathTest, AMinimisedWindowLeavesThePathAboveTheMainWindow)
{
    // The update framework's window up, the path across it, then the window minimised from
    // outside, as its title bar's button does: the path comes back above the main window.
    testx::HttpServer server;
    QWidget* w = showFailedCheck(server);
    ASSERT_TRUE(w);
    const unsigned long id = w->winId();
    ASSERT_TRUE(testx::waitUntil([&] { return testx::isViewable(id); }));
    ASSERT_NO_FATAL_FAILURE(layPathAcrossTheScreen());
    ASSERT_NO_FATAL_FAILURE(addPointsAcross(id));
    ASSERT_TRUE(testx::waitUntil([&] { return overlaysAbove(id) == 0; }));
    // The window manager ignores a request that comes while it is still taking the window in:
    // asked again until the window has been minimised.
    ASSERT_TRUE(testx::waitUntil([&] {
        QProcess::execute(QStringLiteral("xdotool"), { QStringLiteral("windowminimize"), QString::number(id) });
        return testx::waitUntil([&] {
            return (w->windowHandle()->windowStates() & Qt::WindowMinimized) && !testx::isViewable(id);
        }, 1000);
    }, 15000)) << "the window was not minimised";
    const unsigned long main = MW::Instance().winId();
    const auto below = [&] { return int(shownOverlays().size()) - overlaysAbove(main); };
    EXPECT_TRUE(testx::waitUntil([&] { return below() == 0; }))
        << below() << " of the " << shownOverlays().size() << " points and segments are below the main window";
    const QRect place = testx::frameOnScreen(main);
    EXPECT_TRUE(testx::waitUntil([&] { return hiddenSegmentPixels(place) == 0; }))
        << hiddenSegmentPixels(place) << " pixels of the segments are hidden over the main window";
    w->close();
}

TEST_F(WindowsAbovePathTest, AnotherProgramsWindowBroughtInFrontStaysBelowTheUpdateWindowsAndThePath)
{
    // Another program's window over the update part's window, activated as a click does: the
    // update window stays in front of it, and the path between them.
    testx::HttpServer server;
    for (const Row& row : updateWindows(server)) {
        SCOPED_TRACE(row.window);
        ASSERT_NO_FATAL_FAILURE(layPathAcrossTheScreen());
        bool checked = false;
        row.show([&](QWidget& w) {
            const unsigned long id = w.winId();
            ASSERT_TRUE(testx::waitUntil([&] { return testx::isViewable(id); }));
            const QRect r = testx::frameOnScreen(id);
            const QString title = QStringLiteral("Another program");
            QProcess other;
            other.start(QStringLiteral("xmessage"),
                        { QStringLiteral("-title"), title, QStringLiteral("-geometry"),
                          QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x() + 40).arg(r.y() + 20),
                          QStringLiteral("in front") });
            ASSERT_TRUE(other.waitForStarted(10000)) << "xmessage (x11-utils) does not start";
            unsigned long theirs = 0;
            ASSERT_TRUE(testx::waitUntil([&] { return (theirs = testx::findWindowByName(title)) && testx::isViewable(theirs); }));
            testx::activateWindow(theirs);
            ASSERT_TRUE(testx::waitUntil([&] { return testx::focusedWindow() != id; }));
            EXPECT_TRUE(testx::waitUntil([&] { return testx::stackingPlace(id) > testx::stackingPlace(theirs); }))
                << "the other program's window is in front of it";
            EXPECT_TRUE(testx::waitUntil([&] { return overlaysAbove(theirs) == int(shownOverlays().size()); }))
                << shownOverlays().size() - size_t(overlaysAbove(theirs)) << " of the " << shownOverlays().size()
                << " points and segments are below the other program's window";
            EXPECT_EQ(overlaysAbove(id), 0);
            other.kill();
            other.waitForFinished(10000);
            checked = true;
        });
        EXPECT_TRUE(checked);
    }
}
