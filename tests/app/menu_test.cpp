// The menu bar, its presentation on the main window, the command table and the general commands.
#include "app/CommandTable.h"
#include "app/MainMenuBar.h"
#include "framework/Exceptions.h"
#include "framework/MenuPresenter.h"
#include "framework/MessageBox.h"
#include "framework/System.h"
#include "localisation/DuzudBasicTexts.h"
#include "localisation/Site.h"
#include "magnifier/ModLoupe.h"
#include "magnifier/MW.h"
#include "support/ModalDriver.h"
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

struct ItemRow {
    const char* name;
    const char* menu;  // null for a menu of the bar
    Kind kind;
    const char* caption;
    const char* shortcut;
};

// The menu tree as designed, in the order of building.
const ItemRow kItems[] = {
    { "FichierMenu", nullptr, Kind::Plain, "&Fichier", "" },
    { "FileQuit", "FichierMenu", Kind::QuitItem, "Quitter", "Cmd+Q" },
    { "MenuTools", nullptr, Kind::Plain, "Tools", "" },
    { "MenuShowHideTools", "MenuTools", Kind::Plain, "Show tools", "" },
    { "Menu1", "MenuTools", Kind::Plain, "Zoom *1", "Option+A" },
    { "Menu2", "MenuTools", Kind::Plain, "Zoom *2", "Option+B" },
    { "Menu4", "MenuTools", Kind::Plain, "Zoom *4", "Option+C" },
    { "Menu8", "MenuTools", Kind::Plain, "Zoom *8", "Option+D" },
    { "UntitledSeparator", "MenuTools", Kind::Separator, "-", "" },
    { "ZoomShrink", "MenuTools", Kind::Plain, "Sans_titre", "Cmd+S" },
    { "ZoomGrow", "MenuTools", Kind::Plain, "Sans_titre", "Cmd+G" },
    { "MenuReticuleOnOff", "MenuTools", Kind::Plain, "Réticule On/Off", "Option+R" },
    { "MenuSavePictAs", "MenuTools", Kind::Plain, "Save Picture As", "Option+S" },
    { "UntitledSeparator1", "MenuTools", Kind::Separator, "-", "" },
    { "MenuFixeOrg", "MenuTools", Kind::Plain, "Set origin", "Cmd+O" },
    { "MenuFixeExtremity", "MenuTools", Kind::Plain, "Set Extremity", "Cmd+E" },
    { "MenuShowLength", "MenuTools", Kind::Plain, "Show length", "Cmd+L" },
    { "MenuUndoShift", "MenuTools", Kind::Plain, "Undo shift", "Cmd+Z" },
    { "UntitledSeparator4", "MenuTools", Kind::Separator, "-", "" },
    { "MenuSetScale", "MenuTools", Kind::Plain, "Set scale", "Cmd+M" },
    { "MenuAddPoint", "MenuTools", Kind::Plain, "Add point", "Cmd+P" },
    { "MenuShowParcours", "MenuTools", Kind::Plain, "Show path", "Cmd+R" },
    { "UntitledSeparator2", "MenuTools", Kind::Separator, "-", "" },
    { "MenuCopyColor", "MenuTools", Kind::Plain, "Copy local color", "Cmd+C" },
    { "UntitledSeparator3", "MenuTools", Kind::Separator, "-", "" },
    { "MenuShortCuts", "MenuTools", Kind::Plain, "Raccourcis", "Cmd+K" },
    { "AideMenu", nullptr, Kind::Plain, "Aide", "" },
    { "AideHelp", "AideMenu", Kind::Plain, "Aide de Pallodine...", "F1" },
    { "MenuHome", "AideMenu", Kind::Plain, "Marnovelle House", "Option+H" },
    { "AidePreferences", "AideMenu", Kind::PreferencesItem, "Préférences...", "Cmd+," },
    { "UntitledSeparator0", "AideMenu", Kind::Separator, "-", "" },
    { "AideApropos", "AideMenu", Kind::ApplicationItem, "À propos...", "Cmd+:" },
    { "MenuCheckUpdate", "AideMenu", Kind::ApplicationItem, "Check Update", "Cmd+;" },
};

// The command table, in the order of registration.
const char* const kCommands[] = {
    "AidePreferences", "AideApropos", "AideHelp", "MenuShowHideTools", "MenuCheckUpdate", "Menu1", "Menu2",
    "Menu4", "Menu8", "ZoomGrow", "ZoomShrink", "MenuShowLength", "MenuFixeOrg", "MenuFixeExtremity",
    "MenuCopyColor", "MenuUndoShift", "MenuShortCuts", "MenuSetScale", "MenuAddPoint", "MenuShowParcours",
    "MenuHome", "MenuReticuleOnOff", "MenuSavePictAs",
};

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

} // namespace

TEST_F(ProgramTest, MenuBarHoldsEveryItemAsDesigned)
{
    fw::MenuItemPtr bar = MainMenuBar::Instance();
    EXPECT_EQ(MainMenuBar::Instance(), bar);
    std::vector<fw::MenuItemPtr> items;
    flatten(bar, items);
    ASSERT_EQ(items.size(), std::size(kItems));
    for (size_t i = 0; i < items.size(); ++i) {
        const ItemRow& row = kItems[i];
        const fw::MenuItem& item = *items[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(item.Name(), QString::fromUtf8(row.name));
        EXPECT_EQ(item.kind(), row.kind);
        EXPECT_EQ(item.Text(), QString::fromUtf8(row.caption));
        EXPECT_EQ(item.Shortcut(), QString::fromUtf8(row.shortcut));
        EXPECT_EQ(item.parent()->Name(), row.menu ? QString::fromUtf8(row.menu) : QStringLiteral("MainMenuBar"));
        EXPECT_TRUE(item.Visible());
        EXPECT_TRUE(item.Enabled());
        EXPECT_FALSE(item.Checked());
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

TEST_F(ProgramTest, CommandTableBindsTheTwentyThreeCommandsByName)
{
    CommandTable::Register(app());
    std::set<QString> registered;
    for (const auto& [name, handler] : app().handlers()) {
        registered.insert(name);
        EXPECT_TRUE(handler) << name.toStdString();
        EXPECT_TRUE(MainMenuBar::Instance()->FindItem(name)) << name.toStdString();
    }
    std::set<QString> expected;
    for (const char* c : kCommands)
        expected.insert(QString::fromLatin1(c));
    EXPECT_EQ(registered, expected);
    for (const char* none : { "FileQuit", "FichierMenu", "MenuTools", "AideMenu", "UntitledSeparator" })
        EXPECT_FALSE(app().hasHandler(QString::fromLatin1(none))) << none;

    // Bound to the application object's own handlers.
    MW& w = MW::Instance();
    for (auto [name, zoom] : { std::pair{ "Menu8", 8 }, std::pair{ "Menu2", 2 } }) {
        EXPECT_TRUE(app().invokeHandler(QString::fromLatin1(name)));
        EXPECT_EQ(w.ZoomFactor, zoom);
    }
}

TEST_F(ProgramTest, PresenterShowsTheTreeAndFollowsItsChanges)
{
    MW& w = MW::Instance();
    fw::MenuPresenter* p = presenterOf(w);
    ASSERT_TRUE(p);
    QList<QAction*> menus = p->contextMenu()->actions();
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(menus[0]->menu()->title(), QStringLiteral("&Fichier"));
    EXPECT_EQ(menus[1]->menu()->title(), QStringLiteral("Tools"));
    EXPECT_EQ(menus[2]->menu()->title(), QStringLiteral("Aide"));
    EXPECT_EQ(menus[0]->menu()->actions().size(), 1);
    EXPECT_EQ(menus[1]->menu()->actions().size(), 23);
    EXPECT_EQ(menus[2]->menu()->actions().size(), 6);

    for (const ItemRow& row : kItems) {
        QAction* a = p->action(QString::fromUtf8(row.name));
        ASSERT_TRUE(a) << row.name;
        EXPECT_EQ(a->isSeparator(), row.kind == Kind::Separator) << row.name;
        if (row.menu && row.kind != Kind::Separator) {
            EXPECT_EQ(a->text(), QString::fromUtf8(row.caption)) << row.name;
            // The shortcut belongs to the window too, so that it works with no menu open.
            EXPECT_TRUE(w.actions().contains(a)) << row.name;
            EXPECT_EQ(a->shortcutContext(), Qt::ApplicationShortcut) << row.name;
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
    FichierMenu()->setText(QStringLiteral("File"));
    EXPECT_EQ(menus[0]->menu()->title(), QStringLiteral("File"));

    // Choosing an item does not put a check mark on it; its command decides.
    CommandTable::Register(app());
    p->action("MenuReticuleOnOff")->trigger();
    EXPECT_FALSE(p->action("MenuReticuleOnOff")->isChecked());
    EXPECT_FALSE(ModLoupe::ReticuleOn);
    p->action("Menu2")->trigger();
    EXPECT_TRUE(p->action("Menu2")->isChecked());
    EXPECT_FALSE(p->action("Menu4")->isChecked());
}

TEST_F(ProgramTest, EveryShortcutRunsItsCommandFromTheKeyboard)
{
    MW& w = focusedMainWindow();
    (void)w;
    QStringList ran;
    for (const ItemRow& row : kItems) {
        const QString name = QString::fromUtf8(row.name);
        app().registerHandler(name, [&ran, name] { ran << name; });
    }
    for (const ItemRow& row : kItems) {
        if (!*row.shortcut || row.kind == Kind::QuitItem)
            continue;
        SCOPED_TRACE(row.shortcut);
        ran.clear();
        pressShortcut(QString::fromUtf8(row.shortcut));
        EXPECT_TRUE(testx::waitUntil([&] { return !ran.isEmpty(); }, 3000));
        testx::pump(30);
        EXPECT_EQ(ran, QStringList{ QString::fromUtf8(row.name) });
    }
}

TEST_F(ProgramTest, ShortcutsWaitWhileADialogWaitsForAnAnswer)
{
    CommandTable::Register(app());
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
    bool typed = false;
    // While the message is up, Option+D is typed: the zoom command must not run inside it.
    testx::ModalDriver ok(QString(), 5000, [&](QWidget* box) {
        if (typed)
            return;
        typed = true;
        ASSERT_TRUE(testx::waitUntil([&] { return QApplication::activeWindow() == box; }));
        pressShortcut(QStringLiteral("Option+D"));
        testx::pump(200);
    });
    fw::MsgBox(QStringLiteral("A question"));
    EXPECT_TRUE(ok.pressed());
    EXPECT_GT(watch.seen, 0);
    EXPECT_EQ(w.ZoomFactor, 1);
    testx::pump(100);
    EXPECT_EQ(w.ZoomFactor, 1);
    qApp->removeEventFilter(&watch);
}

TEST_F(ProgramTest, MenusOpenFromTheWindowsContextMenuWithTheMouse)
{
    CommandTable::Register(app());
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
    testx::movePointer(firstAt.x(), toolsAt.y());
    testx::pump(50);
    testx::movePointer(zoomAt.x(), zoomAt.y());
    testx::pump(50);
    testx::buttonDown(1);
    testx::buttonUp(1);
    EXPECT_TRUE(testx::waitUntil([&] { return w.ZoomFactor == 4; }));
    EXPECT_TRUE(zoom4->isChecked());
    EXPECT_TRUE(testx::waitUntil([&] { return !root->isVisible(); }));
}

TEST_F(ProgramTest, AThrowingCommandEndsInOneMessageAndTheProgramGoesOn)
{
    CommandTable::Register(app());
    DuzudBasic::StrVeryBadError = QStringLiteral("You are the victim of a near fatal mistake...");
    MW& w = focusedMainWindow();
    // No path-point picture: adding a point fails on the missing object.
    ASSERT_FALSE(ModLoupe::PointPicture);
    const int boxes = fw::messageBoxCount();
    testx::ModalDriver ok;
    pressShortcut(QStringLiteral("Cmd+P"));
    ASSERT_TRUE(testx::waitUntil([&] { return ok.pressed(); }));
    EXPECT_EQ(ok.seenTexts(), QStringList{ DuzudBasic::StrVeryBadError });
    testx::pump(100);
    EXPECT_EQ(fw::messageBoxCount(), boxes + 1);
    EXPECT_TRUE(ModLoupe::AStep.empty());

    // The next command runs as usual.
    ASSERT_TRUE(testx::waitUntil([] { return !QApplication::activeModalWidget(); }));
    ASSERT_TRUE(testx::focusWindow(w));
    pressShortcut(QStringLiteral("Option+D"));
    EXPECT_TRUE(testx::waitUntil([&] { return w.ZoomFactor == 8; }));
}

TEST_F(ProgramTest, GeneralCommands)
{
    CommandTable::Register(app());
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
    testx::pump(50);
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
    testx::activateWindow(window);
    ASSERT_TRUE(testx::waitUntil([&] { return testx::focusedWindow() == window; }));
    pressShortcut(QStringLiteral("Cmd+Q"));
    ASSERT_TRUE(testx::waitUntil([&] { return program.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}
