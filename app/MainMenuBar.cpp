/*
 * Builds the application's single menu bar on first use from rows of name, kind, caption and
 * shortcut, one buildMenu call per top-level menu, and keeps it in a file-level pointer until
 * Release drops it. Each menu row is appended to the bar first, and its items then find that menu
 * among the bar's direct children, so a menu must exist before its items. The free accessors at
 * the end go instead through the menu bar held by the application object.
 */
#include "app/MainMenuBar.h"

#include "app/App.h"
#include "framework/Exceptions.h"

#include <initializer_list>

namespace MainMenuBar {

namespace {
// Empty until the first Instance call and again after Release; the next Instance then builds a
// fresh bar.
fw::MenuItemPtr g_bar;

using Kind = fw::MenuItem::Kind;

struct Row {
    const char* name;
    Kind kind;
    const char* caption;
    const char* shortcut;  // empty: no shortcut
};

// One item: its name, caption, visibility and shortcut, appended to its menu (or to the bar for
// a top-level menu). AutoEnable: every item is enabled and stays so.
void build(fw::MenuItem& bar, const char* menuName, const Row& row)
{
    auto item = std::make_shared<fw::MenuItem>(QString::fromUtf8(row.name), QString(), row.kind);
    item->setEnabled(true);
    item->setText(QString::fromUtf8(row.caption));
    item->setVisible(true);
    // Separators never get a shortcut, so their empty shortcut field is never applied.
    if (row.kind != Kind::Separator)
        item->setShortcut(QString::fromUtf8(row.shortcut));
    // A null menu name marks a top-level menu row, appended straight to the bar.
    if (!menuName) {
        bar.Append(std::move(item));
        return;
    }
    // The menu is a direct child of the bar.
    const QString menu = QString::fromUtf8(menuName);
    // Submenus are not searched; a menu name not yet on the bar raises the nil-object failure.
    for (auto& child : bar.children()) {
        if (child->Name() == menu) {
            child->Append(std::move(item));
            return;
        }
    }
    throw fw::NilObjectException("no menu " + menu.toStdString());
}

void buildMenu(fw::MenuItem& bar, const Row& menu, std::initializer_list<Row> items)
{
    // The menu row goes in before its items so that the lookup in build finds it; the Tools call,
    // for example, then appends 23 rows under MenuTools.
    build(bar, nullptr, menu);
    for (const Row& row : items)
        build(bar, menu.name, row);
}

fw::MenuItemPtr appItem(const char* name)
{
    return fw::deref(App::Instance().MenuBar, "the application has no menu bar").Item(QString::fromLatin1(name));
}
} // namespace

fw::MenuItemPtr Instance()
{
    // The bar is stored only after it is fully built, so a build that throws leaves g_bar empty
    // and the next call tries again.
    if (!g_bar) {
        auto bar = std::make_shared<fw::MenuItem>(QStringLiteral("MainMenuBar"));
        Constructor(*bar);
        g_bar = std::move(bar);
    }
    return g_bar;
}

void Release() { g_bar.reset(); }

void Constructor(fw::MenuItem& bar)
{
    // The menus appear on the bar in this call order: File, Tools, then Help.
    Untitled0(bar);
    Untitled1(bar);
    Untitled2(bar);
}

void Untitled0(fw::MenuItem& bar)
{
    // FileQuit is built here but has no handler in the command table.
    buildMenu(bar, { "FichierMenu", Kind::Plain, "&Fichier", "" },
              { { "FileQuit", Kind::QuitItem, "Quitter", "Cmd+Q" } });
}

void Untitled1(fw::MenuItem& bar)
{
    buildMenu(bar, { "MenuTools", Kind::Plain, "Tools", "" },
              { { "MenuShowHideTools", Kind::Plain, "Show tools", "" },
                { "Menu1", Kind::Plain, "Zoom *1", "Option+A" },
                { "Menu2", Kind::Plain, "Zoom *2", "Option+B" },
                { "Menu4", Kind::Plain, "Zoom *4", "Option+C" },
                { "Menu8", Kind::Plain, "Zoom *8", "Option+D" },
                { "UntitledSeparator", Kind::Separator, "-", "" },
                { "ZoomShrink", Kind::Plain, "Sans_titre", "Cmd+S" },
                { "ZoomGrow", Kind::Plain, "Sans_titre", "Cmd+G" },
                { "MenuReticuleOnOff", Kind::Plain, "Réticule On/Off", "Option+R" },
                { "MenuSavePictAs", Kind::Plain, "Save Picture As", "Option+S" },
                { "UntitledSeparator1", Kind::Separator, "-", "" },
                { "MenuFixeOrg", Kind::Plain, "Set origin", "Cmd+O" },
                { "MenuFixeExtremity", Kind::Plain, "Set Extremity", "Cmd+E" },
                { "MenuShowLength", Kind::Plain, "Show length", "Cmd+L" },
                { "MenuUndoShift", Kind::Plain, "Undo shift", "Cmd+Z" },
                { "UntitledSeparator4", Kind::Separator, "-", "" },
                { "MenuSetScale", Kind::Plain, "Set scale", "Cmd+M" },
                { "MenuAddPoint", Kind::Plain, "Add point", "Cmd+P" },
                { "MenuShowParcours", Kind::Plain, "Show path", "Cmd+R" },
                { "UntitledSeparator2", Kind::Separator, "-", "" },
                { "MenuCopyColor", Kind::Plain, "Copy local color", "Cmd+C" },
                { "UntitledSeparator3", Kind::Separator, "-", "" },
                { "MenuShortCuts", Kind::Plain, "Raccourcis", "Cmd+K" } });
}

void Untitled2(fw::MenuItem& bar)
{
    // Help mixes Plain rows with PreferencesItem and ApplicationItem kinds, each passed unchanged
    // to the MenuItem constructor.
    buildMenu(bar, { "AideMenu", Kind::Plain, "Aide", "" },
              { { "AideHelp", Kind::Plain, "Aide de Pallodine...", "F1" },
                { "MenuHome", Kind::Plain, "Marnovelle House", "Option+H" },
                { "AidePreferences", Kind::PreferencesItem, "Préférences...", "Cmd+," },
                { "UntitledSeparator0", Kind::Separator, "-", "" },
                { "AideApropos", Kind::ApplicationItem, "À propos...", "Cmd+:" },
                { "MenuCheckUpdate", Kind::ApplicationItem, "Check Update", "Cmd+;" } });
}

} // namespace MainMenuBar

// Each accessor reaches the bar through App::Instance() on every call, so it also fails when no
// App is current.
fw::MenuItemPtr FichierMenu() { return MainMenuBar::appItem("FichierMenu"); }
fw::MenuItemPtr MenuTools() { return MainMenuBar::appItem("MenuTools"); }
fw::MenuItemPtr MenuShowHideTools() { return MainMenuBar::appItem("MenuShowHideTools"); }
fw::MenuItemPtr ZoomShrink() { return MainMenuBar::appItem("ZoomShrink"); }
fw::MenuItemPtr ZoomGrow() { return MainMenuBar::appItem("ZoomGrow"); }
fw::MenuItemPtr MenuReticuleOnOff() { return MainMenuBar::appItem("MenuReticuleOnOff"); }
fw::MenuItemPtr MenuFixeOrg() { return MainMenuBar::appItem("MenuFixeOrg"); }
fw::MenuItemPtr MenuFixeExtremity() { return MainMenuBar::appItem("MenuFixeExtremity"); }
fw::MenuItemPtr MenuShowLength() { return MainMenuBar::appItem("MenuShowLength"); }
fw::MenuItemPtr MenuCopyColor() { return MainMenuBar::appItem("MenuCopyColor"); }
fw::MenuItemPtr MenuShortCuts() { return MainMenuBar::appItem("MenuShortCuts"); }
fw::MenuItemPtr AideMenu() { return MainMenuBar::appItem("AideMenu"); }
fw::MenuItemPtr AideHelp() { return MainMenuBar::appItem("AideHelp"); }
fw::MenuItemPtr AidePreferences() { return MainMenuBar::appItem("AidePreferences"); }
fw::MenuItemPtr AideApropos() { return MainMenuBar::appItem("AideApropos"); }
fw::MenuItemPtr MenuCheckUpdate() { return MainMenuBar::appItem("MenuCheckUpdate"); }
