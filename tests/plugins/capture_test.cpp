#include "plugins/CGDisplayMBS.h"
#include "plugins/ScreenshotRectMBS.h"
#include "support/PatternWindow.h"
#include "support/Wait.h"
#include "support/X11Input.h"
#include "support/XServer.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

using CaptureTest = testx::PatternTest;

// Captures rectangles inside the screen, at its corners and partly off every edge, and compares
// them with the pattern pixel for pixel (black off the screen). CTest runs these tests on a 16-bit
// screen too, whose pixels the capture reads channel by channel.
void expectCapturesOfThePattern()
{
    struct Case { int left, top, w, h; };
    for (const Case& c : { Case{ 100, 50, 150, 150 }, Case{ 0, 0, 7, 3 }, Case{ 1200, 700, 80, 100 },
                           Case{ -20, -10, 50, 40 }, Case{ 1250, 780, 60, 50 }, Case{ 300, 400, 1, 1 } }) {
        auto pic = ScreenshotRectMBS(c.left, c.top, c.w, c.h);
        ASSERT_TRUE(pic);
        ASSERT_EQ(pic->Width(), c.w);
        ASSERT_EQ(pic->Height(), c.h);
        int wrong = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                wrong += !testx::sameOnScreen(pic->pixel(x, y), testx::patternOrBlack(c.left + x, c.top + y));
            }
        EXPECT_EQ(wrong, 0) << c.left << "," << c.top << " " << c.w << "x" << c.h;
    }
}

// Set for this program when it runs itself on an X server without shared memory.
constexpr const char* kWithoutSharedMemory = "VITRASCOPE_TEST_SERVER_WITHOUT_SHM";

} // namespace

TEST_F(CaptureTest, CopiesTheScreenRectanglePixelForPixel)
{
    ASSERT_TRUE(testx::hasExtension("MIT-SHM")) << "the test's server shares memory with its clients";
    expectCapturesOfThePattern();
}

// On a server that shares no memory with the program (a remote display, for one) the capture asks
// for the pixels with plain requests: the test program runs this test again on an X server of its
// own, of the same depth, started without the shared-memory extension.
TEST(CaptureWithoutSharedMemory, CopiesTheScreenRectanglePixelForPixel)
{
    if (qEnvironmentVariableIsSet(kWithoutSharedMemory)) {
        ASSERT_FALSE(testx::hasExtension("MIT-SHM"));
        testx::ScreenPattern pattern;
        ASSERT_TRUE(pattern.show()) << "the pattern does not cover the screen";
        expectCapturesOfThePattern();
        return;
    }
    const testx::XServer server({ .depth = QGuiApplication::primaryScreen()->depth(), .sharedMemory = false,
                                  .windowManager = false });
    ASSERT_TRUE(server.started()) << "Xvfb gave no display";

    QProcess test;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), server.display());
    env.insert(QString::fromLatin1(kWithoutSharedMemory), QStringLiteral("1"));
    env.remove(QStringLiteral("VITRASCOPE_TEST_WM"));  // no window manager there
    test.setProcessEnvironment(env);
    test.setProcessChannelMode(QProcess::MergedChannels);
    test.start(QCoreApplication::applicationFilePath(),
               { QStringLiteral("--gtest_filter=CaptureWithoutSharedMemory.*") });
    ASSERT_TRUE(test.waitForStarted(5000));
    const bool ended = testx::waitUntil([&] { return test.state() == QProcess::NotRunning; }, 30000);
    const QByteArray output = test.readAll();
    if (!ended)
        test.kill();
    ASSERT_TRUE(ended) << output.constData();
    EXPECT_EQ(test.exitCode(), 0) << output.constData();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.constData();
}

TEST_F(CaptureTest, AnEmptyOrNegativeSizeGivesNoPicture)
{
    for (auto [w, h] : { std::pair{ 0, 10 }, std::pair{ 10, 0 }, std::pair{ -5, 10 }, std::pair{ 10, -1 } })
        EXPECT_FALSE(ScreenshotRectMBS(10, 10, w, h)) << w << "x" << h;
}

TEST_F(CaptureTest, IntoAnExistingPictureReusesIt)
{
    fw::Picture pic(10, 10);
    ASSERT_TRUE(ScreenshotRectInto(pic, 40, 30, 25, 20));
    EXPECT_EQ(pic.Width(), 25);
    EXPECT_TRUE(testx::sameOnScreen(pic.pixel(24, 19), testx::patternColor(64, 49)));
    EXPECT_FALSE(ScreenshotRectInto(pic, 40, 30, 0, 20));
    EXPECT_EQ(pic.Width(), 25);
}

TEST(DisplayInformation, TheMainDisplayModeOfTheTestScreen)
{
    auto display = CGDisplayMBS::MainDisplay();
    ASSERT_TRUE(display);
    auto mode = display->DisplayMode();
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->Width, 1280);
    EXPECT_EQ(mode->PixelWidth, 1280);
    EXPECT_FALSE(CGDisplayMBS(100, 0).DisplayMode());
}
