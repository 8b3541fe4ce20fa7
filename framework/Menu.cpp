/*
 * Keeps a tree of menu items whose setters store a value and then notify a listener. Append links
 * a child to its parent, so a change walks up to the first item that has onChanged set. Lookup by
 * name searches the tree depth first. The program's menu bar is reached through one stored source
 * function, which is set at start.
 */
#include "framework/Menu.h"

#include "framework/Exceptions.h"

namespace fw {

MenuItem::MenuItem(const QString& name, const QString& text, Kind kind)
    : name_(name)
    , text_(text)
    , kind_(kind)
{
}

// Only the nearest listener runs, and it receives the changed item itself rather than the item
// that owns the listener.
void MenuItem::changed()
{
    // A change anywhere in the tree is reported to the nearest listener up the tree.
    for (MenuItem* m = this; m; m = m->parent_) {
        if (m->onChanged) {
            m->onChanged(*this);
            return;
        }
    }
}

void MenuItem::setText(const QString& t)
{
    text_ = t;
    changed();
}

void MenuItem::setShortcut(const QString& key)
{
    shortcut_ = key;
    changed();
}

void MenuItem::setChecked(bool on)
{
    checked_ = on;
    changed();
}

void MenuItem::setEnabled(bool on)
{
    enabled_ = on;
    changed();
}

void MenuItem::setVisible(bool on)
{
    visible_ = on;
    changed();
}

void MenuItem::Append(std::shared_ptr<MenuItem> child)
{
    // parent_ is a plain back pointer; the parent's children_ holds the ownership.
    child->parent_ = this;
    children_.push_back(std::move(child));
}

// Pre-order search: with duplicate names, the first item met wins. shared_from_this needs this
// item to be owned by a shared_ptr.
std::shared_ptr<MenuItem> MenuItem::FindItem(const QString& name)
{
    if (name_ == name)
        return shared_from_this();
    for (auto& c : children_)
        if (auto found = c->FindItem(name))
            return found;
    return nullptr;
}

std::shared_ptr<MenuItem> MenuItem::Item(const QString& name)
{
    auto found = FindItem(name);
    if (!found)
        throw NilObjectException("no menu item " + name.toStdString());
    return found;
}

namespace {
std::function<MenuItemPtr()> g_programMenuBar;
} // namespace

void setProgramMenuBar(std::function<MenuItemPtr()> source) { g_programMenuBar = std::move(source); }

// An unset source and a source that returns null raise the same failure.
MenuItemPtr ProgramMenuBar()
{
    if (!g_programMenuBar)
        throw NilObjectException("the program has no menu bar");
    MenuItemPtr bar = g_programMenuBar();
    if (!bar)
        throw NilObjectException("the program has no menu bar");
    return bar;
}

} // namespace fw
