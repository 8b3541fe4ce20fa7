// The menu tree: items with a name, a caption, a shortcut and a check mark, found by name.
// How the tree is shown (menu bar, context menu) is up to the program's menu code, which listens
// to changes through onChanged.
#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace fw {

class MenuItem : public std::enable_shared_from_this<MenuItem> {
public:
    // What the item is for: a plain item, a separator, or one that the platform places itself.
    enum Kind { Plain, Separator, ApplicationItem, PreferencesItem, QuitItem };

    MenuItem(const QString& name, const QString& text = QString(), Kind kind = Plain);

    QString Name() const { return name_; }
    Kind kind() const { return kind_; }

    QString Text() const { return text_; }
    void setText(const QString& t);
    // The shortcut key as given by the menu's design (for instance "O", "Up"), and its modifiers.
    QString Shortcut() const { return shortcut_; }
    void setShortcut(const QString& key);
    bool Checked() const { return checked_; }
    void setChecked(bool on);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool Visible() const { return visible_; }
    void setVisible(bool on);

    void Append(std::shared_ptr<MenuItem> child);
    const std::vector<std::shared_ptr<MenuItem>>& children() const { return children_; }
    MenuItem* parent() const { return parent_; }

    // The item of that name in this tree (this item included), or null.
    std::shared_ptr<MenuItem> FindItem(const QString& name);
    // The same, raising the nil-object failure when there is none.
    std::shared_ptr<MenuItem> Item(const QString& name);

    std::function<void(MenuItem&)> onChanged;

private:
    void changed();
    QString name_;
    QString text_;
    QString shortcut_;
    Kind kind_;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    MenuItem* parent_ = nullptr;
    std::vector<std::shared_ptr<MenuItem>> children_;
};

using MenuItemPtr = std::shared_ptr<MenuItem>;

// The program's menu bar, shared by the application object and its windows. The program gives, at
// its start, the function that returns it; windows and the text routines reach its items through
// ProgramMenuBar without knowing who builds it.
void setProgramMenuBar(std::function<MenuItemPtr()> source);
// The program's menu bar; the nil-object failure when the program has given none or it has no bar.
MenuItemPtr ProgramMenuBar();

} // namespace fw
