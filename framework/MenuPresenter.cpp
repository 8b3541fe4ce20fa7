#include "framework/MenuPresenter.h"

#include "framework/Application.h"
#include "framework/Guard.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QWidget>

namespace fw {

MenuPresenter::MenuPresenter(QWidget* window, fw::MenuItemPtr bar)
    : QObject(window)
    , window_(window)
    , bar_(std::move(bar))
    , root_(std::make_unique<QMenu>())
{
    root_->setObjectName(QStringLiteral("MenuBar"));
    if (bar_) {
        for (auto& menu : bar_->children())
            buildMenu(*menu, root_.get());
        bar_->onChanged = [this](fw::MenuItem& item) { show(item); };
    }
    // A context-menu request anywhere in the window (its controls pass theirs on) opens the menus.
    window->installEventFilter(this);
}

bool MenuPresenter::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == window_ && e->type() == QEvent::ContextMenu) {
        // The position of the request as the window system gives it.
        root_->popup(static_cast<QContextMenuEvent*>(e)->globalPos());
        return true;
    }
    return QObject::eventFilter(watched, e);
}

MenuPresenter::~MenuPresenter()
{
    if (bar_)
        bar_->onChanged = nullptr;
    // The actions belong to the menus; the window lets them go with them.
    root_.reset();
}

QAction* MenuPresenter::action(const QString& itemName) const
{
    for (const auto& [item, action] : actions_)
        if (item->Name() == itemName)
            return action;
    return nullptr;
}

QKeySequence MenuPresenter::keySequence(const QString& shortcut)
{
    if (shortcut.isEmpty())
        return QKeySequence();
    QStringList parts = shortcut.split(QLatin1Char('+'));
    // "Cmd++" would name the plus key: an empty last part after a separator.
    if (shortcut.endsWith(QLatin1String("++"))) {
        parts.removeLast();
        parts.last() = QStringLiteral("+");
    }
    for (QString& p : parts) {
        if (p == QLatin1String("Cmd"))
            p = QStringLiteral("Ctrl");
        else if (p == QLatin1String("Option"))
            p = QStringLiteral("Alt");
    }
    return QKeySequence::fromString(parts.join(QLatin1Char('+')), QKeySequence::PortableText);
}

void MenuPresenter::buildMenu(fw::MenuItem& menu, QMenu* into)
{
    QMenu* sub = into->addMenu(menu.Text());
    sub->setObjectName(menu.Name());
    actions_[&menu] = sub->menuAction();
    for (auto& child : menu.children()) {
        if (!child->children().empty())
            buildMenu(*child, sub);
        else
            addItem(*child, sub);
    }
    show(menu);
}

QAction* MenuPresenter::addItem(fw::MenuItem& item, QMenu* into)
{
    QAction* a = item.kind() == fw::MenuItem::Separator ? into->addSeparator() : into->addAction(item.Text());
    a->setObjectName(item.Name());
    actions_[&item] = a;
    if (!a->isSeparator()) {
        // The shortcut works in every window of the program, menu shown or not: the action
        // belongs to the window as well as to its menu.
        a->setShortcutContext(Qt::ApplicationShortcut);
        if (window_)
            window_->addAction(a);
        connect(a, &QAction::triggered, this, [this, &item] {
            // The check mark is the program's alone: choosing an item does not change it.
            show(item);
            activate(item.Name(), item.kind());
        });
    }
    show(item);
    return a;
}

void MenuPresenter::show(const fw::MenuItem& item)
{
    auto it = actions_.find(&item);
    if (it == actions_.end())
        return;
    QAction* a = it->second;
    if (QMenu* sub = a->menu())
        sub->setTitle(item.Text());
    else if (!a->isSeparator())
        a->setText(item.Text());
    a->setVisible(item.Visible());
    a->setEnabled(item.Enabled());
    if (!a->isSeparator() && !a->menu()) {
        // Only a checked item shows a check mark (an item never checked shows none).
        a->setCheckable(item.Checked());
        a->setChecked(item.Checked());
        a->setShortcut(keySequence(item.Shortcut()));
    }
}

void MenuPresenter::activate(const QString& name, fw::MenuItem::Kind kind)
{
    fw::Application* app = fw::Application::Current();
    if (kind == fw::MenuItem::QuitItem) {
        // The framework's quit: the application's close handling decides.
        bool cancelled = false;
        if (app)
            fw::guard([&] { cancelled = app->Event_CancelClose(); });
        if (!cancelled)
            fw::Application::Quit(0);
        return;
    }
    if (app)
        app->invokeHandler(name);
}

} // namespace fw
