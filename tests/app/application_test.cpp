/*
 * Tests the application object and the program's failure handling. It covers the shared App and
 * its menu bar, an exception from a timer or a named handler turned into exactly one message while
 * events keep running, bundle pictures that are cached or fall back to compiled copies, the
 * display ratio, and how a failing startup ends before and after the App exists. ProgramTest cases
 * run with the program set up, and the plain TEST cases run without an App object. Message boxes
 * are counted as a difference from fw::messageBoxCount taken at the start.
 */
#include "app/App.h"
#include "app/MainMenuBar.h"
#include "app/ProcessStart.h"
#include "framework/Controls.h"
#include "framework/Exceptions.h"
#include "framework/MessageBox.h"
#include "localisation/DuzudBasicTexts.h"
#include "magnifier/BundlePictures.h"
#include "magnifier/DisplayRatio.h"
#include "support/ModalDriver.h"
#include "support/ProgramState.h"
#include "support/Wait.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testx::ProgramTest;

TEST_F(ProgramTest, TheAccessorGivesTheOneApplicationObjectWithTheSharedMenuBar)
{
    EXPECT_EQ(&App::Instance(), &App::Instance());
    EXPECT_EQ(&App::Instance(), &app());
    EXPECT_EQ(App::Instance().MenuBar, MainMenuBar::Instance());
    EXPECT_EQ(app().PrefVersion, 1);
    EXPECT_EQ(app().Longueur, 0.0);
    EXPECT_TRUE(app().PreferencesFileName.isEmpty());
}

TEST_F(ProgramTest, AnExceptionInAHandlerShowsOneMessageAndTheProgramGoesOn)
{
    // A known text, so the one message seen can be compared exactly.
    DuzudBasic::StrVeryBadError = QStringLiteral("You are the victim of a near fatal mistake...");
    fw::Timer timer(nullptr, QStringLiteral("T"));
    int runs = 0;
    timer.setPeriod(20);
    timer.Action = [&] {
        ++runs;
        if (runs == 1)
            throw std::runtime_error("failure inside a handler");
    };
    const int before = fw::messageBoxCount();
    // Made before the timer starts, so it is in place when the first tick throws.
    testx::ModalDriver ok(QStringLiteral("OK"));
    timer.setMode(fw::Timer::ModeMultiple);
    // The second tick runs while or after the message is up: the program still handles events.
    ASSERT_TRUE(testx::waitUntil([&] { return ok.pressed() && runs >= 3; }));
    // Stopped before counting, so later ticks cannot add to what is checked.
    timer.setEnabled(false);
    EXPECT_EQ(fw::messageBoxCount() - before, 1);
    ASSERT_EQ(ok.seenTexts().size(), 1);
    EXPECT_EQ(ok.seenTexts().first(), DuzudBasic::StrVeryBadError);

    // A command bound by name fails the same way, once.
    app().registerHandler(QStringLiteral("Boom"), [] { throw fw::NilObjectException(); });
    testx::ModalDriver ok2(QStringLiteral("OK"));
    // True for a registered name even though its handler threw: the exception becomes the second
    // message instead of reaching the test.
    EXPECT_TRUE(app().invokeHandler(QStringLiteral("Boom")));
    EXPECT_TRUE(ok2.pressed());
    EXPECT_EQ(fw::messageBoxCount() - before, 2);
    EXPECT_FALSE(app().invokeHandler(QStringLiteral("NoSuchItem")));
}

TEST_F(ProgramTest, BundlePicturesLoadOnceAndRetryWhenMissingOrTakeTheirCompiledCopy)
{
    auto a = Point_32x32();
    ASSERT_TRUE(a);
    // The same pointer on a second call: the picture is loaded once and kept.
    EXPECT_EQ(a, Point_32x32());
    EXPECT_EQ(a->Width(), 32);
    EXPECT_EQ(a->Height(), 32);
    // The marker's mask comes from the picture's transparency: the corner is transparent.
    ASSERT_TRUE(a->hasMask());
    EXPECT_EQ(a->Mask()->pixel(0, 0) & 0xFF, 0xFFu);
    EXPECT_EQ(a->Mask()->pixel(16, 6) & 0xFF, 0x00u);
    for (auto pic : { ADog(), CursorDelete_32x32(), Icon120() })
        EXPECT_TRUE(pic);
    EXPECT_EQ(CursorDelete_32x32()->Width(), 32);
    EXPECT_EQ(Icon120()->Width(), 120);

    // Without the files: the cursor is missing until its file comes; the splash backdrop, the icon
    // and the marker are the copies compiled into the program, also when a file cannot be read.
    QTemporaryDir dir;
    BundlePictures::setResourcesFolderForTests(dir.path());
    QFile junk(dir.filePath("A Dog.jpg"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    // The cursor has no compiled copy, so it is null while its file is missing.
    EXPECT_FALSE(CursorDelete_32x32());
    ASSERT_TRUE(Icon120());
    EXPECT_EQ(Icon120()->Width(), 120);
    ASSERT_TRUE(ADog());
    // The junk file cannot be read, so the width is the real picture's, taken from the copy in the
    // program.
    EXPECT_EQ(ADog()->Width(), QImage(QStringLiteral(VITRASCOPE_SOURCE_DIR "/resources/pictures/A Dog.jpg")).width());
    ASSERT_TRUE(Point_32x32());
    EXPECT_EQ(Point_32x32()->Width(), 32);
    ASSERT_TRUE(QFile::copy(QStringLiteral(VITRASCOPE_SOURCE_DIR "/resources/pictures/CursorDelete_32x32.tif"),
                            dir.filePath("CursorDelete_32x32.tif")));
    // Found once its file appears, so an earlier failed load is not kept.
    EXPECT_TRUE(CursorDelete_32x32());
    // The folder is global state; later tests need the real resources back.
    BundlePictures::setResourcesFolderForTests(testx::resourcesFolder());
}

TEST(DisplayRatio, FromThePixelAndUnitWidths)
{
    struct Case { int pixels, units; double ratio; };
    // The ratio is pixels over units, for example 2880 / 1440 = 2.0; a zero on either side gives
    // 1.0.
    for (const Case& c : { Case{ 1280, 1280, 1.0 }, Case{ 2880, 1440, 2.0 }, Case{ 2560, 1707, 2560.0 / 1707.0 },
                           Case{ 1280, 0, 1.0 }, Case{ 0, 1280, 1.0 } })
        EXPECT_DOUBLE_EQ(DuzudBasic::RatioOf(c.pixels, c.units), c.ratio) << c.pixels << "/" << c.units;
}

TEST_F(ProgramTest, CheckRetinaOnTheTestDisplay)
{
    // Set true first, so the test shows CheckRetina clears it on a 1:1 display.
    DuzudBasic::RetinaPresent = true;
    DuzudBasic::CheckRetina();
    EXPECT_DOUBLE_EQ(DuzudBasic::Ratio, 1.0);
    EXPECT_FALSE(DuzudBasic::RetinaPresent);
}

TEST(ProcessStart, AFailureBeforeTheApplicationObjectIsRegisteredEndsWithAMessageAndAStatus)
{
    // Without the fixture no App exists, which is the case under test.
    ASSERT_FALSE(App::Exists());
    testing::internal::CaptureStderr();
    const int status = ProcessStart::RunStartup([] { throw std::runtime_error("no menu bar"); });
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(status, 0);
    EXPECT_NE(err.find("vitrascope: the program could not start: no menu bar"), std::string::npos) << err;
    // Whatever is thrown.
    testing::internal::CaptureStderr();
    // A thrown int, not a std::exception, is still reported.
    EXPECT_NE(ProcessStart::RunStartup([] { throw 42; }), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("could not start"), std::string::npos);
    EXPECT_EQ(ProcessStart::RunStartup([] {}), 0);
}

TEST_F(ProgramTest, AFailureOnceTheApplicationObjectIsRegisteredIsTheApplicationsToHandle)
{
    DuzudBasic::StrVeryBadError = QStringLiteral("You are the victim of a near fatal mistake...");
    const int before = fw::messageBoxCount();
    testx::ModalDriver ok(QStringLiteral("OK"));
    // With the App registered, startup still returns 0: the failure becomes one message, not an
    // exit status.
    EXPECT_EQ(ProcessStart::RunStartup([] { throw std::runtime_error("no main window"); }), 0);
    EXPECT_TRUE(testx::waitUntil([&] { return ok.pressed(); }));
    EXPECT_EQ(fw::messageBoxCount() - before, 1);
}
