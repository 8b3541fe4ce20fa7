// Shows a menu tree on a window that has no room for a menu bar: the bar's menus open from the
// window's context menu (right click, or the Menu key), and every item's shortcut works whenever a
// window of the program has the keyboard focus. Captions, check marks, visibility and shortcuts
// follow the items as the program changes them; choosing an item runs the application's handler
// of that name (a quit item asks the application's close handling).
#pragma once
#include "framework/Menu.h"

#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <map>
#include <memory>

class QAction;
class QMenu;
class QWidget;

namespace fw {

class MenuPresenter : public QObject {
    Q_OBJECT
public:
    // Presents the bar on the window; the presenter belongs to the window.
    MenuPresenter(QWidget* window, fw::MenuItemPtr bar);
    ~MenuPresenter() override;

    // The action of an item (the submenu's own action for a menu), or null.
    QAction* action(const QString& itemName) const;
    // The menu that the window's context menu shows.
    QMenu* contextMenu() const { return root_.get(); }

    // The key sequence of a shortcut text of the menu's design: "Cmd" is Ctrl, "Option" is Alt
    // ("Cmd+O" is Ctrl+O, "Option+A" is Alt+A, "F1" is F1).
    static QKeySequence keySequence(const QString& shortcut);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildMenu(fw::MenuItem& menu, QMenu* into);
    QAction* addItem(fw::MenuItem& item, QMenu* into);
    void show(const fw::MenuItem& item);
    static void activate(const QString& name, fw::MenuItem::Kind kind);

    QPointer<QWidget> window_;
    fw::MenuItemPtr bar_;
    std::unique_ptr<QMenu> root_;
    std::map<const fw::MenuItem*, QAction*> actions_;
};

} // namespace fw
