// The real program started in French, in German and in the C locale: its menus and the titles of
// its dialogs as the X server shows them.
#include "app/App.h"
#include "app/MainMenuBar.h"
#include "framework/MenuPresenter.h"
#include "localisation/Language.h"
#include "magnifier/MW.h"
#include "support/DesignedTexts.h"
#include "support/LocalisationFixture.h"
#include "support/RealProgram.h"
#include "support/ScreenGrab.h"
#include "support/UserHome.h"
#include "support/Wait.h"
#include "support/X11Input.h"
#include "windows/SplashScreen.h"

#include <QMenu>
#include <gtest/gtest.h>

using testx::LocalisationTest;
using testx::RealProgram;

namespace {

struct Language {
    const char* lang;      // the LANG of the program
    const char* constant;  // the system constant that the same language gives in this process
    int column;            // the language's column of the designed texts
    const char* length;    // the dialogs' titles
    const char* scale;
    const char* path;
};

const Language kLanguages[] = {
    { "fr_FR.UTF-8", "1", 1, "Longueur", "Choix d'échelle", "Données du parcours" },
    { "de_DE.UTF-8", "2", 2, "Länge", "Wahl der Maßstab", "Wegdaten" },
    { "C.UTF-8", "", 0, "Length", "Choice of scale", "Path data" },
};

QImage drawn(QMenu* menu)
{
    menu->ensurePolished();
    menu->resize(menu->sizeHint());
    return menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The program's context menu and its Tools menu as they must look in that language, and where the
// Tools row is in the context menu: drawn here after the same start-up (which checks the zoom item
// and hides the show-tools item), every caption then written over with the designed one of the
// language, so that the pictures owe none of their words to the program's own texts.
struct ExpectedMenus {
    QImage context;
    QImage tools;
    QPoint toolsRow;
};
ExpectedMenus expectedMenus(const Language& language)
{
    AutoLangModule::setSystemConstantForTests(QString::fromLatin1(language.constant));
    testx::UserHome home;
    home.declineDocumentationPrompt();
    App::Instance().Event_Open();
    const fw::MenuItemPtr bar = MainMenuBar::Instance();
    for (const testx::DesignedText& t : testx::designedTexts())
        if (t.target.kind == Localisation::Target::MenuCaption)
            bar->Item(QString::fromLatin1(t.target.name))->setText(t.text[language.column]);
    for (const testx::DesignedCaption& c : testx::captionsAsBuilt())
        bar->Item(QString::fromLatin1(c.item))->setText(QString::fromUtf8(c.caption));
    auto* presenter = MW::Instance().findChild<fw::MenuPresenter*>();
    if (!presenter || !presenter->action("MenuTools") || !presenter->action("MenuTools")->menu())
        return {};
    QMenu* context = presenter->contextMenu();
    QAction* tools = presenter->action("MenuTools");
    ExpectedMenus out{ drawn(context), drawn(tools->menu()), QPoint() };
    out.toolsRow = context->actionGeometry(tools).center();
    // The start-up's splash ends now, not a second later, when it would show a main window of
    // this process again, which would take the focus from the real program and close its menu.
    if (SplashScreen::Exists())
        SplashScreen::Instance().CacheSplashScreen();
    return out;
}

// The screen's picture of a pop-up window, once it equals the expected one (or the last try).
bool showsAsDrawn(unsigned long popup, const QImage& expected)
{
    const QRect area = testx::geometryOnScreen(popup);
    return testx::waitUntil(
        [&] { return testx::grabScreen(area.x(), area.y(), area.width(), area.height()) == expected; });
}

void shortcut(const char* key)
{
    testx::keyDown("Control_L");
    testx::tapKey(key);
    testx::keyUp("Control_L");
}

} // namespace

TEST_F(LocalisationTest, TheProgramShowsTheMenusOfItsLocale)
{
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.lang);
        const ExpectedMenus expected = expectedMenus(language);
        ASSERT_FALSE(expected.context.isNull());
        MW::Destroy();

        RealProgram program(language.lang);
        const unsigned long window = program.mainWindow();
        ASSERT_NE(window, 0u);
        ASSERT_TRUE(testx::giveFocus(window));

        // The context menu shows the three menu titles, the Tools menu its items, with the
        // language's captions.
        const QRect main = testx::geometryOnScreen(window);
        testx::movePointer(main.center().x(), main.center().y());
        testx::buttonDown(3);
        testx::buttonUp(3);
        unsigned long context = 0;
        ASSERT_TRUE(testx::waitUntil([&] { return (context = testx::findPopupByPid(program.pid())) != 0; }));
        EXPECT_TRUE(showsAsDrawn(context, expected.context)) << "the context menu";
        // The pointer on the Tools row opens its menu; a move that the program did not take (it
        // came while the menu was still being set up) is made again a pixel further.
        const QPoint row = testx::geometryOnScreen(context).topLeft() + expected.toolsRow;
        unsigned long tools = 0;
        auto toolsShown = [&] {
            tools = testx::findPopupByPid(program.pid());
            return tools && tools != context;
        };
        for (int attempt = 0; attempt < 5 && !toolsShown(); ++attempt) {
            testx::movePointer(row.x() + attempt % 2, row.y());
            testx::waitUntil(toolsShown, 2000);
        }
        ASSERT_TRUE(toolsShown()) << "the Tools menu did not open";
        EXPECT_TRUE(showsAsDrawn(tools, expected.tools)) << "the Tools menu";
        testx::tapKey("Escape");
        testx::tapKey("Escape");
        ASSERT_TRUE(testx::waitUntil([&] { return testx::findPopupByPid(program.pid()) == 0; }));
        EXPECT_TRUE(program.quit(window));
    }
}

namespace testx {
void PrintTo(RealProgram::Locales locales, std::ostream* os)
{
    *os << (locales == RealProgram::Locales::OfThisMachine ? "the locales of this machine"
                                                           : "the locales of the languages installed");
}
} // namespace testx

// The program's locale decides how Xlib writes its titles into WM_NAME (Latin-1 where the locale
// exists, UTF-8 bytes where it does not): the dialogs are found by their titles as the desktop reads
// them, with the locales that this machine has and with those of the languages installed.
class LanguageOfTheProgram : public ::testing::TestWithParam<RealProgram::Locales> {};

TEST_P(LanguageOfTheProgram, TitlesItsDialogsInTheLanguageOfItsLocale)
{
    if (GetParam() == RealProgram::Locales::OfItsLanguages && !RealProgram::madeLocalesMissing().isEmpty())
        GTEST_SKIP() << RealProgram::madeLocalesMissing().toStdString();
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.lang);
        RealProgram program(language.lang, GetParam());
        const unsigned long window = program.mainWindow();
        ASSERT_NE(window, 0u);

        // Origin and extremity, then the length, the scale, one path point and the path. The
        // program reads the pointer when it handles the key: the pointer moves on once the marker
        // that the key sets is on the screen.
        const QPoint origin(300, 300), extremity(420, 360);
        ASSERT_TRUE(testx::giveFocus(window));
        for (auto [at, key] : { std::pair{ origin, "o" }, std::pair{ extremity, "e" } }) {
            testx::movePointer(at.x(), at.y());
            const int before = testx::popupsByPidAt(program.pid(), at);
            shortcut(key);
            ASSERT_TRUE(testx::waitUntil([&] { return testx::popupsByPidAt(program.pid(), at) > before; }))
                << "no marker at " << at.x() << "," << at.y();
        }
        for (auto [key, title] : { std::pair{ "l", language.length }, std::pair{ "m", language.scale },
                                   std::pair{ "p", static_cast<const char*>(nullptr) },
                                   std::pair{ "r", language.path } }) {
            ASSERT_TRUE(testx::giveFocus(window));
            const int before = testx::popupsByPidAt(program.pid(), extremity);
            shortcut(key);
            if (!title) {
                // The path point, where the pointer is.
                ASSERT_TRUE(testx::waitUntil([&] { return testx::popupsByPidAt(program.pid(), extremity) > before; }))
                    << "no path point";
                continue;
            }
            unsigned long dialog = 0;
            EXPECT_TRUE(testx::waitUntil([&] {
                dialog = testx::findWindowByName(QString::fromUtf8(title));
                return testx::isViewable(dialog);
            })) << "no dialog " << title;
            // Return goes to the dialog once it has the keyboard (the window manager may still be
            // giving it the focus).
            EXPECT_TRUE(testx::giveFocus(dialog)) << "no focus on " << title;
            testx::tapKey("Return");
            EXPECT_TRUE(testx::waitUntil([&] { return !testx::isViewable(dialog); })) << title;
        }
        EXPECT_TRUE(program.quit(window));
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, LanguageOfTheProgram,
                         ::testing::Values(RealProgram::Locales::OfThisMachine, RealProgram::Locales::OfItsLanguages),
                         [](const ::testing::TestParamInfo<RealProgram::Locales>& info) {
                             return info.param == RealProgram::Locales::OfThisMachine ? "OfThisMachine"
                                                                                      : "OfItsLanguagesInstalled";
                         });
