// Where the text routines write: a module text, a menu item's caption, a window's title or a
// control's caption. Menu items are found by name in the program's menu bar, windows through
// LocalisedWindows (which creates them, hidden, on first use), controls by name in their window.
#pragma once
#include "localisation/LocalisedWindows.h"

#include <QString>
#include <optional>

namespace Localisation {

struct Target {
    enum Kind { Variable, MenuCaption, WindowTitle, ControlText };
    Kind kind;
    QString* variable = nullptr;  // Variable
    const char* window = nullptr; // WindowTitle, ControlText
    const char* name = nullptr;   // the variable's, menu item's or control's name

    // What the target is, for messages: "ModLoupe::StrScale", "menu MenuFixeOrg",
    // "WShowScale title", "WShowScale.LabelUnit".
    QString describe() const;
};

constexpr Target Var(QString& variable, const char* name) { return { Target::Variable, &variable, nullptr, name }; }
constexpr Target Menu(const char* item) { return { Target::MenuCaption, nullptr, nullptr, item }; }
constexpr Target Title(const char* window) { return { Target::WindowTitle, nullptr, window, nullptr }; }
constexpr Target Control(const char* window, const char* control)
{
    return { Target::ControlText, nullptr, window, control };
}
// A module text named as written: LOCALISED_VAR(ModLoupe::StrScale).
#define LOCALISED_VAR(v) ::Localisation::Var(v, #v)

// Writes the text. A missing menu item or control raises the nil-object failure; a window that the
// program does not have yet is left alone.
void Write(const Target& target, const QString& text);
// The target's current text; nullopt for a window that the program does not have yet.
std::optional<QString> Read(const Target& target);

} // namespace Localisation
