// The main window stays whole on the screen's available area, title bar and borders included:
// placed at start-up and grown four times on the usual 1280 x 800 screen, and placed at start-up on
// small screens. The tests named SmallScreen* run on small screens of their own (CTest starts this
// program again for them, on a 640 x 480 and an 800 x 480 X server).
#include "app/App.h"
#include "app/VersionTitle.h"
#include "framework/System.h"
#include "magnifier/MW.h"
#include "support/ProgramState.h"
#include "support/UserHome.h"
#include "support/Wait.h"
#include "support/WindowPlace.h"
#include "support/X11Input.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The window manager and a program starting on a loaded machine can take their time.
constexpr int Deadline = 15000;

// A user of the test's own who declined the documentation prompt.
class Placement : public testx::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        home().declineDocumentationPrompt();
    }

    // Start-up as in the program: the main window is on the screen when the Open event comes.
    MW& startUp()
    {
        MW& w = MW::Instance();
        EXPECT_TRUE(testx::waitUntil([&] { return testx::isViewable(w.winId()); }, Deadline));
        app().Event_Open();
        return w;
    }

    // The X server has the window where the program put it (of that size when one is given), and its
    // frame lies in the screen. The window manager's notices of the earlier sizes can come late and
    // give the program an earlier size for a while: the size given is the one the test waits for.
    static ::testing::AssertionResult wholeOnScreen(MW& w, QSize size = QSize())
    {
        const QRect screen(0, 0, fw::Screen::Width(), fw::Screen::Height());
        QRect frame, client;
        const bool there = testx::waitUntil([&] {
            frame = testx::frameOnScreen(w.winId());
            client = testx::geometryOnScreen(w.winId());
            return client == w.geometry() && frame.contains(client) && screen.contains(frame)
                && (!size.isValid() || client.size() == size);
        }, Deadline);
        if (there)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
            << "frame at " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
            << ", window at " << client.x() << "," << client.y() << " " << client.width() << "x" << client.height()
            << " (the program has " << w.geometry().x() << "," << w.geometry().y() << "), screen "
            << screen.width() << "x" << screen.height();
    }
};

class SmallScreen : public Placement {};

} // namespace

TEST(KeptInside, MovesAsLittleAsNeededAndKeepsTheTitleBarOnTheScreen)
{
    const QRect area(0, 0, 1280, 800);
    struct Case { QRect frame; QPoint expected; };
    const Case cases[] = {
        { QRect(100, 100, 300, 300), QPoint(100, 100) },     // inside: stays
        { QRect(954, 110, 562, 621), QPoint(718, 110) },     // grown past the right edge: left
        { QRect(954, 300, 562, 621), QPoint(718, 179) },     // and past the bottom: up too
        { QRect(-30, -50, 300, 300), QPoint(0, 0) },         // above and left of the screen: in
        { QRect(200, 100, 300, 900), QPoint(200, 0) },       // taller than the screen: top on it
        { QRect(1200, 100, 1400, 300), QPoint(0, 100) },     // wider than the screen: left on it
    };
    for (const Case& c : cases)
        EXPECT_EQ(fw::KeptInside(c.frame, area), c.expected) << c.frame.x() << "," << c.frame.y();
    // An area that does not start at the origin.
    EXPECT_EQ(fw::KeptInside(QRect(1000, 10, 300, 300), QRect(1280, 30, 1920, 1050)), QPoint(1280, 30));
    EXPECT_EQ(fw::KeptInside(QRect(3000, 900, 300, 300), QRect(1280, 30, 1920, 1050)), QPoint(2900, 780));
}

TEST_F(Placement, GrowingFourTimesFromTheStartUpPlaceKeepsTheWholeWindowOnTheScreen)
{
    MW& w = startUp();
    // Where the start-up put it, on the X server too (asked again should the window manager's
    // notices of the earlier places come late).
    const QRect place = w.geometry();
    EXPECT_EQ(place.left(), fw::Screen::AvailableWidth() - 326);
    ASSERT_TRUE(testx::placeWindow(w, place.x(), place.y(), place.width(), place.height()));
    ASSERT_TRUE(wholeOnScreen(w));
    const int top = w.Top();
    for (int k = 0; k < 4; ++k)
        app().invokeHandler(QStringLiteral("ZoomGrow"));
    EXPECT_EQ(w.Height(), 600);
    EXPECT_EQ(w.Width(), 560);
    EXPECT_TRUE(wholeOnScreen(w, QSize(560, 600)));
    // Moved left, as little as needed: the frame ends at the screen's right edge; the top stays.
    QRect frame;
    EXPECT_TRUE(testx::waitUntil([&] {
        frame = testx::frameOnScreen(w.winId());
        return frame.right() == fw::Screen::Width() - 1;
    }, Deadline)) << "frame at " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
        << ", the program has the window at " << w.geometry().x() << "," << w.geometry().y() << ", margins "
        << w.FrameMargins().left() << " " << w.FrameMargins().right();
    EXPECT_EQ(w.Top(), top);
}

TEST_F(Placement, AMoveLeavesTheViewAndAGrowthAtTheLargestSizeMovesNothing)
{
    MW& w = startUp();
    ASSERT_TRUE(wholeOnScreen(w));
    for (int k = 0; k < 4; ++k)
        app().invokeHandler(QStringLiteral("ZoomGrow"));
    ASSERT_TRUE(wholeOnScreen(w, QSize(560, 600)));
    const QPoint at = w.geometry().topLeft();
    // Growing at the largest size changes nothing, the place included.
    app().invokeHandler(QStringLiteral("ZoomGrow"));
    EXPECT_EQ(w.geometry().topLeft(), at);
    EXPECT_EQ(w.Height(), 600);
    // A move made by the program is no size change: the canvas keeps its picture.
    const fw::PicturePtr backdrop = w.Cnvs()->Backdrop;
    w.setLeft(100);
    w.setTop(60);
    EXPECT_EQ(w.Cnvs()->Backdrop, backdrop);
}

TEST_F(SmallScreen, StartUpPutsTheWholeWindowAndItsTitleBarOnTheScreen)
{
    MW& w = startUp();
    EXPECT_EQ(w.Height(), 346);
    ASSERT_TRUE(wholeOnScreen(w));
    // Grown beyond the screen's height, it keeps its title bar on the screen.
    for (int k = 0; k < 4; ++k)
        app().invokeHandler(QStringLiteral("ZoomGrow"));
    EXPECT_EQ(w.Height(), 600);
    QRect frame;
    EXPECT_TRUE(testx::waitUntil([&] {
        frame = testx::frameOnScreen(w.winId());
        return frame.top() == 0 && frame.left() >= 0 && frame.right() <= fw::Screen::Width() - 1
            && testx::geometryOnScreen(w.winId()) == w.geometry();
    }, Deadline)) << "frame at " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
}

TEST(SmallScreenProgram, TheRealProgramStartsWithItsTitleBarOnTheScreen)
{
    testx::UserHome home;
    home.declineDocumentationPrompt();
    QProcess program;
    program.setProcessEnvironment(home.environment());
    program.start(QStringLiteral(VITRASCOPE_BINARY), {});
    ASSERT_TRUE(program.waitForStarted(5000));
    unsigned long window = 0;
    // Its own window (this program's windows of earlier tests may bear the same title).
    ASSERT_TRUE(testx::waitUntil([&] {
        window = testx::findWindowByPid(program.processId());
        return window != 0 && testx::windowName(window) == VersionTitle();
    }, Deadline));
    const QRect screen(0, 0, fw::Screen::Width(), fw::Screen::Height());
    QRect frame;
    EXPECT_TRUE(testx::waitUntil([&] {
        frame = testx::frameOnScreen(window);
        return testx::isViewable(window) && frame.height() > testx::geometryOnScreen(window).height()
            && screen.contains(frame);
    }, Deadline)) << "frame at " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    testx::requestClose(window);
    EXPECT_TRUE(program.waitForFinished(10000));
}
