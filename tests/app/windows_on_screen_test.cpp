// Every window that a user reaches, on the screen of the test program's X server: its frame lies in
// the screen's available area, and its buttons (and the boxes that go with them) lie whole on the
// screen, uncovered; a click of the real pointer on one closes it. A window of the program that the
// area holds at its design size keeps that size; one that it does not hold is smaller, and what it
// lists or says scrolls.
// The test named SmallScreen* runs on a 640 x 480 and an 800 x 480 X server (CTest starts this
// program again for it), the other one on the usual 1280 x 800 screen, where every window of the
// program keeps its design size.
#include "app/App.h"
#include "framework/Network.h"
#include "framework/System.h"
#include "magnifier/ModLoupe.h"
#include "magnifier/MW.h"
#include "magnifier/WShowLength.h"
#include "magnifier/WShowPath.h"
#include "magnifier/WShowScale.h"
#include "support/Feeds.h"
#include "support/HttpServer.h"
#include "support/ModalScript.h"
#include "support/ProgramState.h"
#include "support/ShortcutDialog.h"
#include "support/UpdateFramework.h"
#include "support/Wait.h"
#include "support/WindowManagerAnswered.h"
#include "support/WindowPlace.h"
#include "support/X11Input.h"
#include "update/SparkleModule.h"
#include "windows/AboutDlg.h"
#include "windows/PrefsDlg.h"
#include "windows/SplashScreen.h"
#include "windows/WaskForDoc.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The window manager and a program on a loaded machine can take their time.
constexpr int Deadline = 15000;
// A window that is not where it should be after that long stays there.
constexpr int PlacingDeadline = 5000;

// What the test does while a window is up: it looks at it and leaves it.
using Check = std::function<void(QWidget&)>;

// A window that a user reaches: how it is brought up (the opening runs the check while it is up,
// and returns once it is gone), its design size (none for the windows that Qt or the update
// framework lay out), the captions of its buttons and boxes that must be in sight, the button that
// closes it (none: a click in its middle does), and the control whose content scrolls into view
// when the window is smaller than its design.
struct Row {
    const char* window;
    QSize design;
    QStringList inSight;
    QString leave;
    const char* scrolled;
    std::function<void(const Check&)> open;
};

// The button or box of the window with that caption (mnemonics aside), shown.
QAbstractButton* buttonOf(QWidget& w, const QString& caption)
{
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
        if (b->isVisible() && b->text().remove(QLatin1Char('&')) == caption)
            return b;
    return nullptr;
}

QString text(const QRect& r)
{
    return QStringLiteral("%1x%2%3%4")
        .arg(r.width())
        .arg(r.height())
        .arg(r.x() < 0 ? QString::number(r.x()) : QStringLiteral("+") + QString::number(r.x()))
        .arg(r.y() < 0 ? QString::number(r.y()) : QStringLiteral("+") + QString::number(r.y()));
}

// A fresh user on a first start (the documentation prompt comes), in English, connected to the
// network, with the update framework beside the program reading its feed from the test's server.
class WindowsOnScreen : public testx::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        QCoreApplication::setApplicationName(QStringLiteral("Vitrascope"));
        QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
        fw::Network::setConnectedForTests(true);
        ASSERT_TRUE(folder_.isValid());
        QDir(folder_.path()).mkpath(QStringLiteral("bin"));
        SparkleModule::setExecutableFileForTests(folder_.filePath(QStringLiteral("bin/vitrascope")));
        server_.route("/appcast.xml",
                      testx::HttpServer::text(200, testx::appcast({ { "2.1.0", "2.1", "Vitrascope 2.1",
                                                                       "https://updates.example/2.1.html" } })));
        ASSERT_TRUE(testx::installFramework(folder_.filePath(QStringLiteral("bin/Sparkle.framework")),
                                            QStringLiteral("FeedURL=%1\nConnectTimeout=2\nTimeout=4\n")
                                                .arg(server_.url("/appcast.xml"))));
    }
    void TearDown() override
    {
        fw::Network::setConnectedForTests(std::nullopt);
        ProgramTest::TearDown();
    }

    // The window, up, on the X server: where its frame lies, whether it keeps its design size, its
    // buttons on the screen, what scrolls, and the click that closes it.
    void look(QWidget& w, const Row& row, bool usualScreen)
    {
        const unsigned long id = w.winId();
        const QRect area = fw::Screen::AvailableRect();
        const bool framed = !(w.windowFlags() & Qt::FramelessWindowHint);
        QRect frame, client;
        // Framed and placed by the window manager, and the program knows where: with nothing that
        // it asked of the window manager unanswered (a size that a busy one has not given yet would
        // move the buttons later).
        const bool placed = testx::waitUntil([&] {
            if (!testx::windowManagerAnswered(w))
                return false;
            frame = testx::frameOnScreen(id);
            client = testx::geometryOnScreen(id);
            return testx::isViewable(id) && (!framed || frame.height() > client.height())
                && client == QRect(w.mapToGlobal(QPoint(0, 0)), w.size()) && area.contains(frame);
        }, PlacingDeadline);
        std::printf("[ window   ] %s: frame %s, window %s, screen %dx%d\n", row.window, qPrintable(text(frame)),
                    qPrintable(text(client)), area.width(), area.height());
        EXPECT_TRUE(placed) << "frame " << text(frame).toStdString() << ", window " << text(client).toStdString()
                            << ", the program has " << text(QRect(w.mapToGlobal(QPoint(0, 0)), w.size())).toStdString()
                            << ", available area " << text(area).toStdString();

        // The design size where the area holds the frame around it; smaller where it does not.
        bool holds = true;
        if (row.design.isValid()) {
            const QSize around = frame.size() - client.size();
            holds = area.width() >= row.design.width() + around.width()
                && area.height() >= row.design.height() + around.height();
            if (usualScreen) {
                EXPECT_TRUE(holds);
            }
            if (holds) {
                EXPECT_EQ(client.size(), row.design);
            } else {
                EXPECT_TRUE(client.width() < row.design.width() || client.height() < row.design.height());
            }
        }

        // Each button and box whole on the screen and in the window, nothing over it.
        for (const QString& caption : row.inSight) {
            SCOPED_TRACE(caption.toStdString());
            QAbstractButton* b = buttonOf(w, caption);
            ASSERT_TRUE(b) << "not shown";
            const QRect onScreen(b->mapToGlobal(QPoint(0, 0)), b->size());
            EXPECT_TRUE(area.contains(onScreen)) << text(onScreen).toStdString();
            EXPECT_TRUE(client.contains(onScreen)) << text(onScreen).toStdString();
            EXPECT_TRUE(testx::wholeInWindow(*b)) << "it is cut";
            EXPECT_EQ(QApplication::widgetAt(onScreen.center()), b);
        }

        // Smaller than its design, it scrolls: the wheel, in its margin, brings the control that was
        // cut whole into view.
        if (!holds && row.scrolled) {
            QWidget* scrolled = w.findChild<QWidget*>(QLatin1String(row.scrolled));
            ASSERT_TRUE(scrolled);
            EXPECT_FALSE(testx::wholeInWindow(*scrolled)) << "it is whole at first";
            const QPoint over = client.topLeft() + QPoint(6, client.height() / 3);
            testx::movePointer(over.x(), over.y());
            EXPECT_TRUE(testx::waitUntil([&] {
                if (testx::wholeInWindow(*scrolled))
                    return true;
                testx::buttonDown(5);
                testx::buttonUp(5);
                return false;
            }, Deadline)) << "it stays cut";
        }

        // The click that closes it.
        if (row.leave.isEmpty()) {
            testx::clickMiddle(w);
        } else if (QAbstractButton* b = buttonOf(w, row.leave)) {
            testx::clickMiddle(*b);
        } else {
            ADD_FAILURE() << "no button " << row.leave.toStdString();
            testx::closeWindow(&w);
        }
    }

    // A dialog that the command with that shortcut shows modally from the main window.
    Row byShortcut(const char* window, QSize design, QStringList inSight, const char* scrolled,
                   fw::Window& (*dialog)(), const char* shortcut)
    {
        return { window, design, inSight, QStringLiteral("Ok"), scrolled, [dialog, shortcut](const Check& check) {
                    fw::Window& d = dialog();
                    testx::withShortcutDialog(MW::Instance(), d, QString::fromLatin1(shortcut), [&] { check(d); });
                } };
    }

    // A modal window that the command shows, found among the shown windows.
    static std::function<void(const Check&)> modal(std::function<bool(QWidget*)> which, std::function<void()> command)
    {
        return [which, command](const Check& check) {
            testx::ModalScript script([which](QWidget* w) { return which(w) && testx::hasFocusOrAsk(w); },
                                      [&](QWidget* w) { check(*w); });
            ASSERT_TRUE(testx::userActsOn(MW::Instance()));
            command();
            EXPECT_TRUE(script.ran()) << "it did not come up modally";
            EXPECT_FALSE(script.timedOut()) << "the click did not close it";
        };
    }

    static void pointerAt(int x, int y)
    {
        testx::movePointer(x, y);
        ASSERT_TRUE(testx::waitUntil([&] { return QCursor::pos() == QPoint(x, y); }));
    }

    std::vector<Row> rows()
    {
        App& a = app();
        const QStringList prompt = { "Ok", "Want to see the documentation ?", "Do not ask anymore the documentation at start" };
        return {
            { "the documentation prompt at a first start", QSize(410, 500), prompt, "Ok", "TARaccourcis",
              [&a](const Check& check) {
                  testx::ModalScript script(
                      [](QWidget* w) { return w->objectName() == QLatin1String("WaskForDoc") && testx::hasFocusOrAsk(w); },
                      [&](QWidget* w) {
                          EXPECT_FALSE(MW::Instance().Timer1()->Enabled()) << "the magnifier waits";
                          check(*w);
                      });
                  a.Event_Open();
                  EXPECT_TRUE(script.ran()) << "no prompt";
                  EXPECT_FALSE(script.timedOut()) << "the click did not close it";
                  EXPECT_TRUE(MW::Instance().Timer1()->Enabled()) << "the magnifier runs again";
              } },
            { "the splash screen", QSize(500, 162), {}, QString(), nullptr,
              [](const Check& check) {
                  // Up until the click: the start's one second may not be enough to look at it.
                  SplashScreen& splash = SplashScreen::Instance();
                  splash.TimerSplash()->setEnabled(false);
                  splash.setVisible(true);
                  check(splash);
                  EXPECT_TRUE(testx::waitUntil([&] { return !splash.isVisible(); }));
              } },
            byShortcut("the shortcut list", QSize(410, 500), prompt, "TARaccourcis",
                       []() -> fw::Window& { return WaskForDoc::Instance(); }, "Cmd+K"),
            byShortcut("the about box", QSize(342, 517), { "Ok" }, "EFAbout",
                       []() -> fw::Window& { return AboutDlg::Instance(); }, "Cmd+:"),
            byShortcut("the preferences", QSize(539, 314),
                       { "Ok", "Cancel", "Do not ask anymore the documentation at start" }, nullptr,
                       []() -> fw::Window& { return PrefsDlg::Instance(); }, "Cmd+,"),
            { "the colour picker of the preferences", QSize(), { "OK", "Cancel" }, "Cancel", nullptr,
              [](const Check& check) {
                  PrefsDlg& prefs = PrefsDlg::Instance();
                  testx::withShortcutDialog(MW::Instance(), prefs, "Cmd+,", [&] {
                      testx::ModalScript picker(
                          [](QWidget* w) { return qobject_cast<QColorDialog*>(w) && testx::hasFocusOrAsk(w); },
                          [&](QWidget* w) { check(*w); });
                      testx::clickMiddle(*prefs.RoundRectanglePt());
                      ASSERT_TRUE(testx::waitUntil([&] { return picker.ran() || picker.timedOut(); }, Deadline));
                      EXPECT_FALSE(picker.timedOut()) << "the click did not close it";
                      ASSERT_TRUE(testx::waitUntil([&] { return QApplication::activeModalWidget() == &prefs; }));
                      testx::clickMiddle(*prefs.PBCancel());
                  });
              } },
            { "a message box (a scale without markers)", QSize(), { "OK" }, "OK", nullptr,
              modal([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
                    [&a] { a._MenuSetScale_Action(); }) },
            { "the length dialog", QSize(230, 184), { "Ok" }, "Ok", nullptr,
              [this](const Check& check) {
                  pointerAt(100, 120);
                  app()._MenuFixeOrg_Action();
                  pointerAt(300, 200);
                  app()._MenuFixeExtremity_Action();
                  fw::Window& d = WShowLength::Instance();
                  testx::withShortcutDialog(MW::Instance(), d, "Cmd+L", [&] { check(d); });
              } },
            byShortcut("the scale dialog", QSize(267, 285), { "Ok" }, nullptr,
                       []() -> fw::Window& { return WShowScale::Instance(); }, "Cmd+M"),
            { "the path dialog", QSize(290, 169), { "Ok", "Clear the path" }, "Ok", nullptr,
              [this](const Check& check) {
                  WShowScale::Instance().Ech = 1.0;
                  WShowScale::Instance().ScaleCalculated = true;
                  ModLoupe::ScaleCalculated = true;
                  ModLoupe::UnitU = QStringLiteral(" cm");
                  for (QPoint p : { QPoint(60, 60), QPoint(200, 90) }) {
                      pointerAt(p.x(), p.y());
                      app()._MenuAddPoint_Action();
                  }
                  fw::Window& d = WShowPath::Instance();
                  testx::withShortcutDialog(MW::Instance(), d, "Cmd+R", [&] { check(d); });
              } },
            { "the save dialog", QSize(), { "Save", "Cancel" }, "Cancel", nullptr,
              modal([](QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; },
                    [&a] { a._MenuSavePictAs_Action(); }) },
            { "the update framework's window (an update found)", QSize(), { "Visit the Download Page", "Close" },
              "Close", nullptr,
              [](const Check& check) {
                  ASSERT_TRUE(testx::focusWindow(MW::Instance()));
                  testx::pressShortcut(QStringLiteral("Cmd+;"));
                  QWidget* w = nullptr;
                  ASSERT_TRUE(testx::waitUntil([&] {
                      w = testx::frameworkWindow();
                      return w && testx::frameworkHeading() == QLatin1String("A new version of Vitrascope is available.");
                  }, Deadline)) << testx::frameworkHeading().toStdString();
                  check(*w);
                  EXPECT_TRUE(testx::waitUntil([&] { return !testx::frameworkWindow(); }));
              } },
        };
    }

    // Brings up each window in turn and looks at it.
    void lookAtEveryWindow(bool usualScreen)
    {
        for (const Row& row : rows()) {
            SCOPED_TRACE(row.window);
            bool looked = false;
            row.open([&](QWidget& w) {
                looked = true;
                look(w, row, usualScreen);
            });
            EXPECT_TRUE(looked) << "it did not come up";
        }
    }

private:
    QTemporaryDir folder_;
    testx::HttpServer server_;
};

class SmallScreenWindows : public WindowsOnScreen {};

} // namespace

TEST_F(WindowsOnScreen, EveryWindowKeepsItsDesignSizeOnTheUsualScreen)
{
    ASSERT_GE(fw::Screen::AvailableHeight(), 700) << "this test is for the usual screen";
    lookAtEveryWindow(true);
}

TEST_F(SmallScreenWindows, EveryWindowFitsTheAvailableAreaWithItsButtonsOnTheScreen)
{
    lookAtEveryWindow(false);
}
