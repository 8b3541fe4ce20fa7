// The menu bar, its presentation on the main window, the command table and the general commands.
#include "app/MainMenuBar.h"
#include "framework/Controls.h"
#include "framework/Exceptions.h"
#include "framework/MenuPresenter.h"
#include "framework/MessageBox.h"
#include "framework/System.h"
#include "localisation/DuzudBasicTexts.h"
#include "localisation/Site.h"
#include "magnifier/ModLoupe.h"
#include "magnifier/MW.h"
#include "support/Handled.h"
#include "support/MessageBoxes.h"
#include "support/ModalDriver.h"
#include "support/ModalScript.h"
#include "support/ProgramState.h"
#include "support/Wait.h"
#include "support/WindowPlace.h"
#include "support/X11Input.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QProcess>
#include <gtest/gtest.h>
#include <set>

using testx::pressShortcut;
using testx::ProgramTest;
using Kind = fw::MenuItem::Kind;

namespace {

void flatten(const fw::MenuItemPtr& item, std::vector<fw::MenuItemPtr>& out)
{
    for (auto& c : item->children()) {
        out.push_back(c);
        flatten(c, out);
    }
}

fw::MenuPresenter* presenterOf(QWidget& w) { return w.findChild<fw::MenuPresenter*>(); }

// The main window, placed away from the pointer's usual places and holding the keyboard focus.
MW& focusedMainWindow()
{
    MW& w = MW::Instance();
    EXPECT_TRUE(testx::placeWindow(w, 700, 120, w.Width(), 346)) << "the window is not where it was put";
    EXPECT_TRUE(testx::focusWindow(w)) << "the main window did not get the focus";
    return w;
}

// Every item of the bar, depth first.
std::vector<fw::MenuItemPtr> everyItem()
{
    std::vector<fw::MenuItemPtr> items;
    flatten(MainMenuBar::Instance(), items);
    return items;
}

// An item that runs a command: neither a menu of the bar nor a separator.
bool isCommand(const fw::MenuItem& item)
{
    return item.parent() != MainMenuBar::Instance().get() && item.kind() != Kind::Separator;
}

} // namespace

TEST_F(ProgramTest, EveryMenuItemHasAUniqueNameAHandlerAndAShortcutOfItsOwn)
{
    fw::MenuItemPtr bar = MainMenuBar::Instance();
    EXPECT_EQ(MainMenuBar::Instance(), bar);
    std::set<QString> names;
    std::map<QKeySequence, QString> shortcuts;
    for (const fw::MenuItemPtr& item : everyItem()) {
        const std::string name = item->Name().toStdString();
        SCOPED_TRACE(name);
        EXPECT_FALSE(item->Name().isEmpty());
        EXPECT_TRUE(names.insert(item->Name()).second) << "a second item named " << name;
        // Every item is there to be used as the bar is built.
        EXPECT_TRUE(item->Visible());
        EXPECT_TRUE(item->Enabled());
        EXPECT_FALSE(item->Checked());
        // A command has its handler in the application object; quitting is the framework's.
        if (isCommand(*item))
            EXPECT_NE(app().hasHandler(item->Name()), item->kind() == Kind::QuitItem);
        else
            EXPECT_FALSE(app().hasHandler(item->Name()));
        // A shortcut names one key with its modifiers, and no other item has the same.
        if (item->Shortcut().isEmpty())
            continue;
        EXPECT_TRUE(isCommand(*item));
        const QKeySequence keys = fw::MenuPresenter::keySequence(item->Shortcut());
        ASSERT_EQ(keys.count(), 1) << item->Shortcut().toStdString();
        EXPECT_NE(keys[0].key(), Qt::Key_unknown) << item->Shortcut().toStdString();
        EXPECT_EQ(keys.toString(QKeySequence::PortableText).count(QLatin1Char('+')),
                  item->Shortcut().count(QLatin1Char('+')))
            << item->Shortcut().toStdString() << " lost a modifier";
        const auto [other, added] = shortcuts.emplace(keys, item->Name());
        EXPECT_TRUE(added) << item->Shortcut().toStdString() << " is also the shortcut of "
                           << other->second.toStdString();
    }
    // Every handler of the command table runs an item of the bar.
    for (const auto& [name, handler] : app().handlers()) {
        EXPECT_TRUE(handler) << name.toStdString();
        EXPECT_TRUE(bar->FindItem(name)) << "no item for the handler " << name.toStdString();
    }
    // The handlers are the application object's own: the zoom commands set the zoom.
    MW& w = MW::Instance();
    for (auto [name, zoom] : { std::pair{ "Menu8", 8 }, std::pair{ "Menu2", 2 } }) {
        EXPECT_TRUE(app().invokeHandler(QString::fromLatin1(name)));
        EXPECT_EQ(w.ZoomFactor, zoom);
    }
}

TEST_F(ProgramTest, AccessorsFindTheSharedItems)
{
    MW& w = MW::Instance();
    EXPECT_EQ(w.MenuBar, app().MenuBar);
    EXPECT_EQ(w.MenuBar, MainMenuBar::Instance());

    struct Accessor { fw::MenuItemPtr (*get)(); const char* name; Kind kind; };
    const Accessor accessors[] = {
        { FichierMenu, "FichierMenu", Kind::Plain }, { MenuTools, "MenuTools", Kind::Plain },
        { MenuShowHideTools, "MenuShowHideTools", Kind::Plain }, { ZoomShrink, "ZoomShrink", Kind::Plain },
        { ZoomGrow, "ZoomGrow", Kind::Plain }, { MenuReticuleOnOff, "MenuReticuleOnOff", Kind::Plain },
        { MenuFixeOrg, "MenuFixeOrg", Kind::Plain }, { MenuFixeExtremity, "MenuFixeExtremity", Kind::Plain },
        { MenuShowLength, "MenuShowLength", Kind::Plain }, { MenuCopyColor, "MenuCopyColor", Kind::Plain },
        { MenuShortCuts, "MenuShortCuts", Kind::Plain }, { AideMenu, "AideMenu", Kind::Plain },
        { AideHelp, "AideHelp", Kind::Plain }, { AidePreferences, "AidePreferences", Kind::PreferencesItem },
        { AideApropos, "AideApropos", Kind::ApplicationItem },
        { MenuCheckUpdate, "MenuCheckUpdate", Kind::ApplicationItem },
    };
    for (const Accessor& a : accessors) {
        fw::MenuItemPtr item = a.get();
        ASSERT_TRUE(item) << a.name;
        EXPECT_EQ(item->Name(), QString::fromLatin1(a.name));
        EXPECT_EQ(item->kind(), a.kind) << a.name;
        EXPECT_EQ(item, w.MenuItem(a.name)) << a.name;
    }

    // A caption set through a global accessor is what the window's accessor and its menu show.
    ZoomGrow()->setText(QStringLiteral("Grow"));
    EXPECT_EQ(w.MenuItem("ZoomGrow")->Text(), QStringLiteral("Grow"));
    EXPECT_EQ(presenterOf(w)->action("ZoomGrow")->text(), QStringLiteral("Grow"));

    // Without a menu bar the accessor fails with the nil-object failure, never a null item.
    app().MenuBar.reset();
    EXPECT_THROW(ZoomGrow(), fw::NilObjectException);
}

TEST_F(ProgramTest, PresenterShowsTheTreeAndFollowsItsChanges)
{
    MW& w = MW::Instance();
    fw::MenuPresenter* p = presenterOf(w);
    ASSERT_TRUE(p);
    // The context menu holds the bar's menus, each with its items, in the bar's order.
    const fw::MenuItemPtr bar = MainMenuBar::Instance();
    QList<QAction*> menus = p->contextMenu()->actions();
    ASSERT_EQ(size_t(menus.size()), bar->children().size());
    for (size_t m = 0; m < bar->children().size(); ++m) {
        const fw::MenuItem& menu = *bar->children()[m];
        ASSERT_TRUE(menus[int(m)]->menu()) << menu.Name().toStdString();
        EXPECT_EQ(menus[int(m)]->menu()->title(), menu.Text());
        EXPECT_EQ(menus[int(m)], p->action(menu.Name()));
        const QList<QAction*> shown = menus[int(m)]->menu()->actions();
        ASSERT_EQ(size_t(shown.size()), menu.children().size()) << menu.Name().toStdString();
        for (size_t i = 0; i < menu.children().size(); ++i) {
            const fw::MenuItem& item = *menu.children()[i];
            const std::string name = item.Name().toStdString();
            QAction* a = shown[int(i)];
            EXPECT_EQ(a, p->action(item.Name())) << name;
            EXPECT_EQ(a->isSeparator(), item.kind() == Kind::Separator) << name;
            if (item.kind() == Kind::Separator)
                continue;
            EXPECT_EQ(a->text(), item.Text()) << name;
            EXPECT_EQ(a->shortcut(), fw::MenuPresenter::keySequence(item.Shortcut())) << name;
            // The shortcut belongs to the window too, so that it works with no menu open.
            EXPECT_TRUE(w.actions().contains(a)) << name;
            EXPECT_EQ(a->shortcutContext(), Qt::ApplicationShortcut) << name;
        }
    }

    struct Keys { const char* shortcut; QKeySequence expected; };
    for (const Keys& k : { Keys{ "Cmd+O", QKeySequence(Qt::CTRL | Qt::Key_O) },
                           Keys{ "Option+A", QKeySequence(Qt::ALT | Qt::Key_A) },
                           Keys{ "F1", QKeySequence(Qt::Key_F1) },
                           Keys{ "Cmd+,", QKeySequence(Qt::CTRL | Qt::Key_Comma) },
                           Keys{ "Cmd+:", QKeySequence(Qt::CTRL | Qt::Key_Colon) },
                           Keys{ "Cmd+;", QKeySequence(Qt::CTRL | Qt::Key_Semicolon) },
                           Keys{ "", QKeySequence() } })
        EXPECT_EQ(fw::MenuPresenter::keySequence(QString::fromLatin1(k.shortcut)), k.expected) << k.shortcut;
    EXPECT_EQ(p->action("Menu4")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_C));

    // Check marks follow the zoom; visibility and captions follow the items.
    w.ZoomFactor = 4;
    w.UpdateMenus();
    for (auto [name, on] : { std::pair{ "Menu1", false }, std::pair{ "Menu4", true } })
        EXPECT_EQ(p->action(QString::fromLatin1(name))->isChecked(), on) << name;
    MenuShowHideTools()->setVisible(false);
    EXPECT_FALSE(p->action("MenuShowHideTools")->isVisible());
    FichierMenu()->setText(QStringLiteral("Ablage"));
    EXPECT_EQ(p->action("FichierMenu")->menu()->title(), QStringLiteral("Ablage"));

    // Choosing an item does not put a check mark on it; its command decides.
    p->action("MenuReticuleOnOff")->trigger();
    EXPECT_FALSE(p->action("MenuReticuleOnOff")->isChecked());
    EXPECT_FALSE(ModLoupe::ReticuleOn);
    p->action("Menu2")->trigger();
    EXPECT_TRUE(p->action("Menu2")->isChecked());
    EXPECT_FALSE(p->action("Menu4")->isChecked());
}

TEST_F(ProgramTest, EveryShortcutRunsItsCommandFromTheKeyboard)
{
    focusedMainWindow();
    QStringList ran;
    for (const fw::MenuItemPtr& item : everyItem()) {
        const QString name = item->Name();
        app().registerHandler(name, [&ran, name] { ran << name; });
    }
    for (const fw::MenuItemPtr& item : everyItem()) {
        if (item->Shortcut().isEmpty() || item->kind() == Kind::QuitItem)
            continue;
        SCOPED_TRACE(item->Shortcut().toStdString());
        ran.clear();
        pressShortcut(item->Shortcut());
        // Every key sent is handled: one command ran, and only its own.
        ASSERT_TRUE(testx::inputHandled());
        EXPECT_EQ(ran, QStringList{ item->Name() });
    }
}

TEST_F(ProgramTest, ShortcutsWaitWhileADialogWaitsForAnAnswer)
{
    MW& w = focusedMainWindow();
    // The key does reach the program while the message is up.
    struct KeyWatch : QObject {
        int seen = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_D)
                ++seen;
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    // While the message is up, Option+D is typed: the zoom command must not run inside it.
    testx::ModalDriver ok(QString(), 5000, [&](QWidget* box) {
        ASSERT_TRUE(testx::waitUntil([&] { return QApplication::activeWindow() == box; }));
        pressShortcut(QStringLiteral("Option+D"));
        ASSERT_TRUE(testx::inputHandled());
        EXPECT_GT(watch.seen, 0);
        EXPECT_EQ(w.ZoomFactor, 1);
    });
    fw::MsgBox(QStringLiteral("A question"));
    EXPECT_TRUE(ok.pressed());
    // Nor once the message has gone: the key was the message's.
    ASSERT_TRUE(testx::focusWindow(w));
    ASSERT_TRUE(testx::inputHandled());
    EXPECT_EQ(w.ZoomFactor, 1);
    qApp->removeEventFilter(&watch);
}

TEST_F(ProgramTest, ShortcutsWaitWhileAWindowIsShownModally)
{
    MW& w = focusedMainWindow();
    // A dialog of the program, shown as its dialogs are; Return presses its OK button.
    fw::Window dialog;
    dialog.setTitle(QStringLiteral("A dialog"));
    dialog.setSize(240, 120);
    auto* ok = new fw::PushButton(&dialog, QStringLiteral("PBOk"));
    ok->setCaption(QStringLiteral("OK"));
    ok->setDefault(true);
    ok->Action = [&] { dialog.hide(); };
    // While it is up, Option+D and Cmd+G are typed: neither command runs inside it.
    testx::ModalScript typing(&dialog, testx::hasFocusOrAsk, [&](QWidget*) {
        const int height = w.Height();
        pressShortcut(QStringLiteral("Option+D"));
        pressShortcut(QStringLiteral("Cmd+G"));
        ASSERT_TRUE(testx::inputHandled());
        EXPECT_EQ(w.ZoomFactor, 1);
        EXPECT_EQ(w.Height(), height);
        testx::tapKey("Return");
    }, 5000);
    dialog.ShowModal();
    EXPECT_TRUE(typing.ran());
    EXPECT_FALSE(dialog.isVisible());
    // Nor later: the keys were the dialog's. Once it has gone, the shortcuts work again.
    ASSERT_TRUE(testx::focusWindow(w));
    ASSERT_TRUE(testx::inputHandled());
    EXPECT_EQ(w.ZoomFactor, 1);
    pressShortcut(QStringLiteral("Option+D"));
    EXPECT_TRUE(testx::waitUntil([&] { return w.ZoomFactor == 8; }));
}

TEST_F(ProgramTest, MenusOpenFromTheWindowsContextMenuWithTheMouse)
{
    MW& w = focusedMainWindow();
    fw::MenuPresenter* p = presenterOf(w);
    // The middle of the window where the server has it.
    const QPoint inside = testx::geometryOnScreen(w.winId()).center();
    testx::movePointer(inside.x(), inside.y());
    testx::buttonDown(3);
    testx::buttonUp(3);
    QMenu* root = p->contextMenu();
    ASSERT_TRUE(testx::waitUntil([&] { return root->isVisible(); }));

    // Tools, then Zoom *4, chosen with the mouse.
    QAction* tools = p->action("MenuTools");
    const QPoint toolsAt = root->mapToGlobal(root->actionGeometry(tools).center());
    testx::movePointer(toolsAt.x(), toolsAt.y());
    QMenu* sub = tools->menu();
    ASSERT_TRUE(testx::waitUntil([&] { return sub->isVisible(); }));
    QAction* zoom4 = p->action("Menu4");
    // Straight into the submenu, then down to the item.
    const QPoint firstAt = sub->mapToGlobal(sub->actionGeometry(sub->actions().first()).center());
    const QPoint zoomAt = sub->mapToGlobal(sub->actionGeometry(zoom4).center());
    const QPoint entry(firstAt.x(), toolsAt.y());
    QAction* entered = sub->actionAt(sub->mapFromGlobal(entry));
    ASSERT_TRUE(entered && !entered->isSeparator()) << "the Tools row is beside a separator of its menu";
    testx::movePointer(entry.x(), entry.y());
    ASSERT_TRUE(testx::waitUntil([&] { return sub->activeAction() == entered; }));
    testx::movePointer(zoomAt.x(), zoomAt.y());
    ASSERT_TRUE(testx::waitUntil([&] { return sub->activeAction() == zoom4; }));
    testx::buttonDown(1);
    testx::buttonUp(1);
    EXPECT_TRUE(testx::waitUntil([&] { return w.ZoomFactor == 4; }));
    EXPECT_TRUE(zoom4->isChecked());
    EXPECT_TRUE(testx::waitUntil([&] { return !root->isVisible(); }));
}

TEST_F(ProgramTest, AThrowingCommandEndsInOneMessageAndTheProgramGoesOn)
{
    DuzudBasic::StrVeryBadError = QStringLiteral("You are the victim of a near fatal mistake...");
    MW& w = focusedMainWindow();
    // No path-point picture: adding a point fails on the missing object.
    ASSERT_FALSE(ModLoupe::PointPicture);
    const int before = fw::messageBoxCount();
    testx::MessageBoxes boxes;
    pressShortcut(QStringLiteral("Cmd+P"));
    ASSERT_TRUE(testx::waitUntil([&] { return !boxes.seen().isEmpty(); }));
    EXPECT_TRUE(ModLoupe::AStep.empty());

    // The next command runs as usual.
    ASSERT_TRUE(testx::waitUntil([] { return !QApplication::activeModalWidget(); }));
    ASSERT_TRUE(testx::focusWindow(w));
    pressShortcut(QStringLiteral("Option+D"));
    EXPECT_TRUE(testx::waitUntil([&] { return w.ZoomFactor == 8; }));
    // By then the failing command has ended, after one message.
    EXPECT_EQ(boxes.texts(), QStringList{ DuzudBasic::StrVeryBadError });
    EXPECT_EQ(fw::messageBoxCount(), before + 1);
}

// On a desktop without a browser, the products page is named in a message in the language in
// force, once the desktop has answered.
TEST_F(ProgramTest, AProductsPageThatTheDesktopCannotOpenIsNamedInAMessage)
{
    const char* const expected[] = {
        "Unable to open the address:\nhttps://www.marnovelle.example/Contents/ProductsEnglish.html",
        "Impossible d'ouvrir l'adresse\u00A0:\nhttps://www.marnovelle.example/Contents/ProductsFrench.html",
        "Die Adresse kann nicht geöffnet werden:\nhttps://www.marnovelle.example/Contents/ProductsGerman.html",
    };
    ASSERT_FALSE(qEnvironmentVariable("VITRASCOPE_TEST_OPENED").isEmpty()) << "run under tests/support/with-x";
    openers().handToTheDesktop();
    testx::DesktopOpenerFails noBrowser(QStringLiteral("/Products"));
    for (int32_t langage = 0; langage < 3; ++langage) {
        localise(langage);
        const qsizetype before = testx::desktopOpened().size();
        testx::MessageBoxes boxes;
        EXPECT_TRUE(app().invokeHandler(QStringLiteral("MenuHome")));
        ASSERT_TRUE(testx::waitUntil([&] { return !boxes.seen().isEmpty(); }, 10000)) << "no message";
        EXPECT_EQ(boxes.texts(), QStringList(QString::fromUtf8(expected[langage])));
        EXPECT_EQ(testx::desktopOpened().mid(before), DuzudBasic::MarnoSiteURL + "\n");
    }
}

TEST_F(ProgramTest, GeneralCommands)
{
    MW& w = MW::Instance();

    // The products page of the language in force at the moment of the command.
    for (const char* page : { "/Contents/ProductsEnglish.html", "/Contents/ProductsGerman.html" }) {
        DuzudBasic::MarnoSiteURL = Site::Address + QString::fromLatin1(page);
        app().invokeHandler(QStringLiteral("MenuHome"));
        EXPECT_EQ(openers().urls().value(openers().urls().size() - 1), Site::Address + QString::fromLatin1(page));
    }
    EXPECT_EQ(openers().urls().size(), 2);

    // The show/hide-tools command changes nothing (the about box, the shortcut list and the update
    // check have tests of their own).
    const int boxes = fw::messageBoxCount();
    const int beeps = fw::beepCount();
    w.Timer1()->setEnabled(false);
    EXPECT_TRUE(app().invokeHandler(QStringLiteral("MenuShowHideTools")));
    // What it may have left for later has run too.
    ASSERT_TRUE(testx::postedEventsHandled());
    EXPECT_EQ(fw::messageBoxCount(), boxes);
    EXPECT_EQ(fw::beepCount(), beeps);
    EXPECT_EQ(openers().urls().size(), 2);
    EXPECT_FALSE(w.Timer1()->Enabled());
    EXPECT_TRUE(MenuShowHideTools()->Visible());
}

// The real program: it builds its menus at start and quits with exit code 0 on Cmd+Q.
TEST(Program, QuitsWithItsShortcut)
{
    testx::UserHome home;
    home.declineDocumentationPrompt();
    QProcess program;
    program.setProcessEnvironment(home.environment());
    program.start(QStringLiteral(VITRASCOPE_BINARY), QStringList());
    ASSERT_TRUE(program.waitForStarted(5000));
    unsigned long window = 0;
    ASSERT_TRUE(testx::waitUntil([&] { return (window = testx::findWindowByPid(program.processId())) != 0; }, 10000));
    ASSERT_TRUE(testx::giveFocus(window));
    pressShortcut(QStringLiteral("Cmd+Q"));
    ASSERT_TRUE(testx::waitUntil([&] { return program.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}
