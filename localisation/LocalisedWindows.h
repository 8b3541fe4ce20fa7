// The windows that the text routines write into, by the names the language chain gives them
// ("WShowScale", "PrefsDlg"). The folder that owns a window registers it here at the program's
// start, before the first localisation; the text routines then reach it without knowing its class.
#pragma once
#include <QStringList>
#include <functional>

namespace fw {
class Window;
}

namespace LocalisedWindows {

// The window's implicit instance: created, hidden, on first use.
using Accessor = std::function<fw::Window*()>;

// Registers the window of that name; a second registration of a name replaces the first.
void Register(const char* name, Accessor window);

// The window of that name, created hidden on first use; null while the program has no such window.
fw::Window* Find(const char* name);

// The names registered, sorted.
QStringList Names();

// Tests stand a window in for one that the program has not got yet; null removes it. Cleared by
// Localisation::Initialize (the registered windows stay).
void setForTests(const char* name, fw::Window* window);
void clearForTests();

} // namespace LocalisedWindows
