// Shortcuts of the menus' design pressed on the real keyboard.
#include "support/X11Input.h"

#include <QStringList>
#include <map>
#include <vector>

namespace testx {

void pressShortcut(const QString& shortcut)
{
    struct Key { const char* sym; bool shift; };
    // Keys whose keysym name differs from their character; colon also needs Shift.
    const std::map<QString, Key> keys = {
        { ",", { "comma", false } }, { ":", { "colon", true } }, { ";", { "semicolon", false } },
        { "F1", { "F1", false } },
    };
    QStringList parts = shortcut.split(QLatin1Char('+'));
    const QString last = parts.takeLast();
    std::vector<const char*> held;
    for (const QString& m : parts)
        held.push_back(m == QLatin1String("Cmd") ? "Control_L" : "Alt_L");
    Key key{ nullptr, false };
    // This buffer must outlive the tap, because key.sym points into it.
    QByteArray letter;
    if (keys.count(last)) {
        key = keys.at(last);
    } else {
        // Other keys are taken as lowercase keysyms: "Cmd+Q" holds Control_L and taps "q".
        letter = last.toLower().toLatin1();
        key.sym = letter.constData();
    }
    if (key.shift)
        held.push_back("Shift_L");
    for (const char* k : held)
        keyDown(k);
    tapKey(key.sym);
    // Modifiers are released in the reverse of their pressing order.
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        keyUp(*it);
}

} // namespace testx
