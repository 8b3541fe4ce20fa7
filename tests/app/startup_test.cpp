// The start-up sequence: the version title, the main window's placement on the real X server, the
// preferences location, the defaults and both localisations, and its steps going on after one fails.
#include "app/App.h"
#include "app/MainMenuBar.h"
#include "app/StartupSequence.h"
#include "app/VersionTitle.h"
#include "framework/Exceptions.h"
#include "framework/System.h"
#include "localisation/DuzudBasicTexts.h"
#include "localisation/Language.h"
#include "magnifier/BundlePictures.h"
#include "magnifier/DisplayRatio.h"
#include "magnifier/ModLoupe.h"
#include "magnifier/MW.h"
#include "support/LocalisationFixture.h"
#include "support/MessageBoxes.h"
#include "support/PromptAnswer.h"
#include "support/Wait.h"
#include "support/X11Input.h"
#include "windows/PrefsDlg.h"
#include "windows/SplashScreen.h"
#include "windows/WaskForDoc.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testx::LocalisationTest;

namespace {

// The start-up sequence, as a user of the test's own who declined the documentation prompt.
class StartupTest : public LocalisationTest {
protected:
    void SetUp() override
    {
        LocalisationTest::SetUp();
        home().declineDocumentationPrompt();
    }
    QString configFolder() { return home().config(); }
};

// The clipboard as another program reads it.
QString clipboardFromOutside()
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), { "-o", "-selection", "clipboard" });
    testx::waitUntil([&] { return xclip.state() == QProcess::NotRunning; }, 5000);
    return QString::fromUtf8(xclip.readAllStandardOutput());
}

} // namespace

TEST(VersionTitle, IsTheProductTwoBlanksAndTheFourNumbers)
{
    struct Case { int32_t major, minor, bug, build; const char* title; };
    for (const Case& c : { Case{ 2, 0, 1, 12, "Vitrascope  Version 2.0.1 (Build 12)" },
                           Case{ 1, 0, 0, 0, "Vitrascope  Version 1.0.0 (Build 0)" },
                           Case{ 10, 20, 300, 4000, "Vitrascope  Version 10.20.300 (Build 4000)" } })
        EXPECT_EQ(VersionTitle(c.major, c.minor, c.bug, c.build), QString::fromLatin1(c.title));
}

TEST(StartupPlacement, HalvesInDoublesAndTruncatesTowardZero)
{
    using namespace StartupSequence;
    struct Centre { int32_t availableStart, availableSize, bar, size, left, top; };
    for (const Centre& c : { Centre{ 0, 1280, 20, 560, 360, 380 }, Centre{ 0, 800, 20, 600, 100, 120 },
                             Centre{ 25, 801, 20, 600, 125, 145 }, Centre{ 0, 100, 20, 301, -100, -80 } }) {
        EXPECT_EQ(CentredLeft(c.availableStart, c.availableSize, c.size), c.left);
        EXPECT_EQ(CentredTop(c.availableStart, c.bar, c.availableSize, c.size), c.top);
    }
    EXPECT_EQ(OpeningSize(10), 14);
    EXPECT_EQ(OpeningSize(245), 346);
    EXPECT_EQ(OpeningSize(0), 0);
    EXPECT_EQ(RightEdgeLeft(0, 1280, 306), 954);
    EXPECT_EQ(RightEdgeLeft(0, 100, 306), -226);
    // A main screen right of another one.
    EXPECT_EQ(RightEdgeLeft(1280, 1920, 306), 2874);
}

TEST_F(StartupTest, PlacesTheMainWindowAtTheRightEdgeWithItsOpeningSize)
{
    using namespace fw::Screen;
    // As at the program's start: the main window is on the screen when the Open event comes.
    MW& w = MW::Instance();
    ASSERT_TRUE(testx::waitUntil([&] { return testx::isViewable(w.winId()); }));
    App::Instance().Event_Open();
    const int left = AvailableWidth() - 326;
    // The top was computed with the designed height of 600, before the window grew to 346.
    const int top = int((AvailableTop() + 20) + (AvailableHeight() - 600) / 2.0);
    EXPECT_EQ(w.Width(), 306);
    EXPECT_EQ(w.Height(), 346);
    EXPECT_EQ(w.Left(), left);
    EXPECT_EQ(w.Top(), top);
    EXPECT_EQ(w.Title(), VersionTitle());
    EXPECT_TRUE(w.Title().startsWith("Vitrascope  Version "));
    EXPECT_EQ(App::Instance().WindowBarHeight, 20);
    // The same on the X server.
    const unsigned long xwin = w.winId();
    EXPECT_TRUE(testx::waitUntil([&] { return testx::geometryOnScreen(xwin) == QRect(left, top, 306, 346); }))
        << "the X server has the main window at " << testx::geometryOnScreen(xwin).x() << ","
        << testx::geometryOnScreen(xwin).y() << " " << testx::geometryOnScreen(xwin).width() << "x"
        << testx::geometryOnScreen(xwin).height() << "; Qt has " << w.geometry().x() << "," << w.geometry().y()
        << " " << w.Width() << "x" << w.Height();
    EXPECT_TRUE(testx::waitUntil([&] { return testx::findWindowByName(VersionTitle()) != 0; }));
}

TEST_F(StartupTest, LocatesThePreferencesAndSetsTheDefaults)
{
    App& app = App::Instance();
    app.Event_Open();
    const QString folder = QDir(configFolder()).absoluteFilePath("Marnovelle");
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_EQ(app.PreferencesFileName, "MacPrefsVitrascope.txt");
    EXPECT_EQ(app.PrefsFolder, folder + "/");
    EXPECT_EQ(app.PrefFile, folder + "/MacPrefsVitrascope.txt");
    EXPECT_EQ(app.PrefVersion, 8);
    EXPECT_EQ(app.DefaultLength, 135.0);
    EXPECT_EQ(app.Longueur, 135.0);
    EXPECT_DOUBLE_EQ(app.Scale, 0.27);
    EXPECT_EQ(app.Unit, 0);
    EXPECT_EQ(app.Orientation, 1);
    EXPECT_TRUE(ModLoupe::CircleChoice);
    EXPECT_EQ(ModLoupe::PointColor, 0x00FFFFu);
    EXPECT_EQ(ModLoupe::SegmentColor, 0xFF0000u);
    EXPECT_TRUE(ModLoupe::DocDisplayed);
    EXPECT_GT(DuzudBasic::Ratio, 0.0);
    EXPECT_TRUE(MainMenuBar::Instance()->Item("MenuTools")->Visible());
    EXPECT_FALSE(MainMenuBar::Instance()->Item("MenuShowHideTools")->Visible());
    EXPECT_EQ(ModLoupe::Linit, "1000");
    // The path markers' picture: a cyan disc of radius 8 (its corner is outside the disc).
    ASSERT_TRUE(ModLoupe::PointPicture);
    const QImage point = ModLoupe::PointPicture->image();
    EXPECT_EQ(point.size(), QSize(16, 16));
    EXPECT_EQ(point.pixel(8, 8) & 0xFFFFFF, 0x00FFFFu);
    EXPECT_NE(point.pixel(0, 0) & 0xFFFFFF, 0x00FFFFu);
}

TEST_F(StartupTest, AnExistingPreferencesFolderIsKept)
{
    const QString folder = QDir(configFolder()).absoluteFilePath("Marnovelle");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile other(folder + "/other.txt");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    App::Instance().Event_Open();
    EXPECT_TRUE(QFile::exists(folder + "/other.txt"));
    EXPECT_EQ(App::Instance().PrefFile, folder + "/MacPrefsVitrascope.txt");
}

TEST_F(StartupTest, LocalisesInTheSystemLanguageAndMarksItAutomatic)
{
    struct Case { const char* constant; int32_t langage; const char* tools; const char* unit; };
    for (const Case& c : { Case{ "1", 1, "Outils", "UA" }, Case{ "2", 2, "Werkzeuge", "AE" },
                           Case{ "", 0, "Tools", "AU" }, Case{ "1.9", 1, "Outils", "UA" } }) {
        SCOPED_TRACE(c.constant);
        AutoLangModule::setSystemConstantForTests(QString::fromLatin1(c.constant));
        App::Instance().Event_Open();
        EXPECT_EQ(DuzudBasic::Langage, c.langage);
        EXPECT_TRUE(AutoLangModule::Automatic);
        EXPECT_EQ(MainMenuBar::Instance()->Item("MenuTools")->Text(), c.tools);
        EXPECT_EQ(ModLoupe::XUnit, c.unit);
        EXPECT_EQ(DuzudBasic::PBHeight, 20);
    }
}

TEST_F(StartupTest, ASystemConstantWithoutALanguageLeavesTheDesignedCaptions)
{
    AutoLangModule::setSystemConstantForTests(QStringLiteral("3"));
    const QString designed = MainMenuBar::Instance()->Item("MenuTools")->Text();
    App::Instance().Event_Open();
    EXPECT_EQ(DuzudBasic::Langage, 3);
    EXPECT_EQ(MainMenuBar::Instance()->Item("MenuTools")->Text(), designed);
    EXPECT_TRUE(ModLoupe::XUnit.isEmpty());
    EXPECT_EQ(DuzudBasic::HelpFileName, "MacHelp");
    EXPECT_EQ(MW::Instance().Title(), VersionTitle());
}

TEST_F(StartupTest, TheClipboardObjectLeavesTheSystemClipboardAlone)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("kept across start-up"));
    ASSERT_TRUE(testx::waitUntil([] { return clipboardFromOutside() == "kept across start-up"; }));
    App::Instance().Event_Open();
    EXPECT_EQ(ModLoupe::MyClipBoard, QGuiApplication::clipboard());
    EXPECT_EQ(clipboardFromOutside(), "kept across start-up");
}

// A step that fails is reported once, and every step after it runs: the splash, the title, the
// magnifier's timer and the final steps.
TEST_F(StartupTest, AFailingStepIsReportedOnceAndTheStepsAfterItRun)
{
    // The preferences dialog without its documentation box: both localisations and the layout of
    // its buttons fail.
    delete PrefsDlg::Instance().CBDontAsk();
    testx::MessageBoxes boxes;
    App::Instance().Event_Open();
    EXPECT_EQ(boxes.texts(), QStringList{ "You are the victim of a near fatal mistake..." });
    EXPECT_TRUE(SplashScreen::Instance().STSplash()->Text().startsWith("Wellcome in"));
    EXPECT_EQ(MW::Instance().Title(), VersionTitle());
    EXPECT_EQ(App::Instance().IPAdress.isEmpty(), false) << "the network was read";
    EXPECT_TRUE(MW::Instance().Timer1()->Enabled());
    EXPECT_TRUE(ModLoupe::DocDisplayed);
    EXPECT_TRUE(ModLoupe::PointPicture);
    EXPECT_EQ(ModLoupe::XUnit, "AU");
    EXPECT_EQ(ModLoupe::Linit, "1000");
}

// The documentation prompt's step failing (the desktop fails to open the help document) is
// reported once; the magnifier runs and the final steps run.
TEST_F(StartupTest, APromptStepThatFailsLeavesTheMagnifierRunning)
{
    QFile::remove(home().preferencesFile());
    fw::System::setDocumentOpenerForTests([](const QString&) -> bool { throw fw::RuntimeException("no desktop"); });
    testx::MessageBoxes boxes;
    testx::PromptAnswer prompt;
    App::Instance().Event_Open();
    EXPECT_TRUE(prompt.answered());
    EXPECT_EQ(boxes.texts(), QStringList{ "You are the victim of a near fatal mistake..." });
    EXPECT_TRUE(MW::Instance().Timer1()->Enabled());
    EXPECT_TRUE(ModLoupe::DocDisplayed);
    EXPECT_TRUE(ModLoupe::PointPicture);
    EXPECT_EQ(ModLoupe::Linit, "1000");
    EXPECT_EQ(home().preferences().split('\n').value(20), "true") << "the answers were written";
}

// Without the pictures' files the splash takes the compiled-in backdrop and the start-up goes on.
TEST_F(StartupTest, WithoutThePicturesFilesTheSplashHasItsBackdropAndTheStartUpGoesOn)
{
    QTemporaryDir empty;
    BundlePictures::setResourcesFolderForTests(empty.path());
    testx::MessageBoxes boxes;
    App::Instance().Event_Open();
    BundlePictures::setResourcesFolderForTests(testx::resourcesFolder());
    EXPECT_TRUE(boxes.seen().isEmpty());
    ASSERT_TRUE(SplashScreen::Instance().Backdrop());
    EXPECT_EQ(SplashScreen::Instance().Backdrop()->Width(), 500);
    EXPECT_FALSE(SplashScreen::Instance().ImageWell1()->pixmap().isNull());
    EXPECT_EQ(MW::Instance().Title(), VersionTitle());
    EXPECT_EQ(DuzudBasic::PBHeight, 20);
    EXPECT_TRUE(ModLoupe::DocDisplayed);
}
