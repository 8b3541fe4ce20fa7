/*
 * Carries out a Target's write or read according to its kind. A text variable is reached through
 * its pointer, a menu item by name in the program's menu bar, and a window's title or a control's
 * caption through the window that LocalisedWindows finds. setCaption and caption map the control's
 * widget class to the Qt property that holds its text, and both throw for any other class. When no
 * window is found, a write does nothing and a read gives nullopt.
 */
#include "localisation/Targets.h"

#include "framework/Exceptions.h"
#include "framework/Menu.h"
#include "framework/Window.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace Localisation {

namespace {

fw::MenuItemPtr menuItem(const char* name)
{
    return fw::ProgramMenuBar()->Item(QString::fromLatin1(name));
}

// The caption of a control, whatever its kind: a label's or a text area's text, a button's or a
// check box's caption, a group box's title.
void setCaption(QWidget* c, const QString& text)
{
    // The casts are tried in this order and the first match wins; the same order is kept in
    // caption, so that a write and a later read of one control use the same property.
    if (auto* label = qobject_cast<QLabel*>(c))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(c))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(c))
        group->setTitle(text);
    else if (auto* area = qobject_cast<QTextEdit*>(c))
        area->setPlainText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(c))
        plain->setPlainText(text);
    else
        throw fw::NilObjectException("the control " + c->objectName().toStdString() + " has no caption");
}

QString caption(QWidget* c)
{
    if (auto* label = qobject_cast<QLabel*>(c))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(c))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(c))
        return group->title();
    if (auto* area = qobject_cast<QTextEdit*>(c))
        return area->toPlainText();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(c))
        return plain->toPlainText();
    throw fw::NilObjectException("the control " + c->objectName().toStdString() + " has no caption");
}

} // namespace

QString Target::describe() const
{
    switch (kind) {
    case Variable: return QString::fromLatin1(name);
    case MenuCaption: return QStringLiteral("menu ") + QString::fromLatin1(name);
    case WindowTitle: return QString::fromLatin1(window) + QStringLiteral(" title");
    case ControlText: return QString::fromLatin1(window) + QLatin1Char('.') + QString::fromLatin1(name);
    }
    return QString();
}

void Write(const Target& target, const QString& text)
{
    switch (target.kind) {
    case Target::Variable:
        // A target built by Var or LOCALISED_VAR always holds the variable's address, so only a
        // Target built by hand can reach the failure message.
        fw::deref(target.variable, "no text variable") = text;
        return;
    case Target::MenuCaption:
        menuItem(target.name)->setText(text);
        return;
    case Target::WindowTitle:
        if (fw::Window* w = LocalisedWindows::Find(target.window))
            w->setTitle(text);
        return;
    case Target::ControlText:
        if (fw::Window* w = LocalisedWindows::Find(target.window))
            setCaption(w->control<QWidget>(target.name), text);
        return;
    }
}

std::optional<QString> Read(const Target& target)
{
    switch (target.kind) {
    case Target::Variable:
        return fw::deref(target.variable, "no text variable");
    case Target::MenuCaption:
        return menuItem(target.name)->Text();
    case Target::WindowTitle:
        if (fw::Window* w = LocalisedWindows::Find(target.window))
            return w->Title();
        return std::nullopt;
    case Target::ControlText:
        if (fw::Window* w = LocalisedWindows::Find(target.window))
            return caption(w->control<QWidget>(target.name));
        return std::nullopt;
    }
    // Reached only for a kind value outside the four enumerators, since every case above returns.
    return std::nullopt;
}

} // namespace Localisation
