// The splash screen as the start-up sequence makes and shows it on the X server: its design and
// backdrop, its white texts in the language of the preferences, hiding itself after its second,
// and at once on a click anywhere on it.
#include "app/App.h"
#include "app/VersionTitle.h"
#include "app/WindowUtilities.h"
#include "framework/System.h"
#include "localisation/DuzudBasicTexts.h"
#include "localisation/Language.h"
#include "magnifier/BundlePictures.h"
#include "magnifier/MW.h"
#include "support/LocalisationFixture.h"
#include "support/Wait.h"
#include "support/X11Input.h"
#include "windows/SplashScreen.h"

#include <QPainter>
#include <gtest/gtest.h>

using testx::LocalisationTest;

namespace {

class SplashTest : public LocalisationTest {
protected:
    // A start-up as a user who declined the documentation prompt and whose preferences hold a
    // language of their own (line 16 "0"), while the system's language is German.
    void startWithLanguage(int32_t langage)
    {
        QStringList lines = testx::UserHome::decliningPreferences();
        lines[7] = QString::number(langage);
        lines[15] = QStringLiteral("0");
        home().seedPreferences(lines);
        AutoLangModule::setSystemConstantForTests(QStringLiteral("2"));
        app().Event_Open();
    }

    // Shows the splash again with a timer that would take a minute: only a click hides it.
    static void showAgain(SplashScreen& splash)
    {
        splash.TimerSplash()->setPeriod(60000);
        splash.TimerSplash()->setMode(fw::Timer::ModeSingle);
        splash.setVisible(true);
        splash.TimerSplash()->setEnabled(true);
    }
};

QPoint centreOf(QWidget* control) { return control->mapToGlobal(control->rect().center()); }

} // namespace

TEST_F(SplashTest, IsAFramelessBoxCentredOnTheScreenWithItsBackdropCutToItsSize)
{
    startWithLanguage(0);
    ASSERT_TRUE(SplashScreen::Exists());
    SplashScreen& splash = SplashScreen::Instance();
    EXPECT_EQ(splash.Width(), 500);
    EXPECT_EQ(splash.Height(), 162);
    EXPECT_TRUE(splash.Title().isEmpty());
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(testx::isSplashWindow(splash.winId())) << "the window manager knows it as a splash screen";
    const QRect screen(0, 0, fw::Screen::Width(), fw::Screen::Height());
    const QRect centred((screen.width() - 500) / 2, (screen.height() - 162) / 2, 500, 162);
    EXPECT_EQ(splash.geometry(), centred);

    const std::pair<QWidget*, QRect> designed[] = {
        { splash.STSplash(), { 160, 14, 320, 126 } },
        { splash.STInfos(), { 160, 120, 320, 20 } },
        { splash.ImageWell1(), { 20, 14, 128, 128 } },
    };
    for (const auto& [control, place] : designed)
        EXPECT_EQ(QRect(control->mapTo(&splash, QPoint(0, 0)), control->size()), place)
            << control->objectName().toStdString();
    EXPECT_EQ(splash.STInfos()->parentWidget(), splash.STSplash());
    EXPECT_FALSE(splash.ImageWell1()->pixmap().isNull());
    EXPECT_EQ(splash.TimerSplash()->Period(), 1000);

    // The backdrop: the picture's full width, cut to the window's proportions about its middle.
    const fw::PicturePtr backdrop = splash.Backdrop();
    ASSERT_TRUE(backdrop);
    ASSERT_EQ(backdrop->image().size(), QSize(500, 162));
    fw::PicturePtr dog = ADog();
    const std::optional<QRect> cut = WindowUtilities::BackdropCut(dog->Width(), dog->Height(), 500, 162);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->width(), dog->Width());
    QImage expected(500, 162, QImage::Format_RGB32);
    {
        QPainter p(&expected);
        p.drawImage(QRect(0, 0, 500, 162), dog->image(), *cut);
    }
    EXPECT_EQ(backdrop->image().convertToFormat(QImage::Format_RGB32), expected);
}

TEST_F(SplashTest, ShowsTheWhiteTextsOfTheLanguageReadAndHidesItselfAfterItsSecond)
{
    // French in the preferences, German on the system.
    startWithLanguage(1);
    SplashScreen& splash = SplashScreen::Instance();
    EXPECT_EQ(splash.STSplash()->Text(), "Bienvenue dans\n" + VersionTitle() + " !");
    EXPECT_EQ(splash.STInfos()->Text(), QString::fromUtf8("Cliquez dans la fenêtre pour démarrer..."));
    for (fw::Label* label : { splash.STSplash(), splash.STInfos() })
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::white)) << label->objectName().toStdString();
    EXPECT_TRUE(splash.isVisible());
    EXPECT_TRUE(splash.TimerSplash()->Enabled());
    EXPECT_TRUE(testx::waitUntil([&] { return testx::isViewable(splash.winId()); }));

    // A language picked later does not touch it.
    DuzudBasic::Langage = 0;
    DuzudBasic::SetLangage();
    EXPECT_TRUE(splash.STSplash()->Text().startsWith("Bienvenue dans"));

    // Gone after its second (as soon as events are dispatched), the main window shown.
    ASSERT_TRUE(testx::waitUntil([&] { return !splash.isVisible(); }, 10000));
    EXPECT_FALSE(splash.TimerSplash()->Enabled());
    EXPECT_TRUE(MW::Instance().isVisible());
    EXPECT_TRUE(testx::waitUntil([&] { return !testx::isViewable(splash.winId()); }));
    EXPECT_TRUE(SplashScreen::Exists()) << "hidden, not closed";
}

TEST_F(SplashTest, AClickAnywhereOnItHidesItAtOnceLabelsAndIconIncluded)
{
    startWithLanguage(2);
    SplashScreen& splash = SplashScreen::Instance();
    ASSERT_TRUE(testx::waitUntil([&] { return !splash.isVisible(); }, 10000));
    const std::pair<const char*, std::function<QPoint()>> places[] = {
        { "the welcome text", [&] { return centreOf(splash.STSplash()) - QPoint(0, 30); } },
        { "the hint", [&] { return centreOf(splash.STInfos()); } },
        { "the icon", [&] { return centreOf(splash.ImageWell1()); } },
        { "the backdrop", [&] { return splash.mapToGlobal(QPoint(10, 155)); } },
    };
    for (const auto& [what, where] : places) {
        SCOPED_TRACE(what);
        showAgain(splash);
        ASSERT_TRUE(testx::waitUntil([&] { return testx::isViewable(splash.winId()); }));
        const QPoint at = where();
        testx::movePointer(at.x(), at.y());
        testx::buttonDown();
        testx::buttonUp();
        EXPECT_TRUE(testx::waitUntil([&] { return !splash.isVisible(); }));
        EXPECT_FALSE(splash.TimerSplash()->Enabled());
        EXPECT_TRUE(MW::Instance().isVisible());
    }
    // A second ending finds it ended and changes nothing.
    splash.CacheSplashScreen();
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(splash.TimerSplash()->Enabled());
}
