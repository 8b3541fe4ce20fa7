// Shortcuts of the menus' design pressed on the real keyboard, and the wait for the keys to be handled.
#include "support/Wait.h"
#include "support/X11Input.h"

#include <QKeyEvent>
#include <QStringList>
#include <map>
#include <vector>

namespace testx {

void pressShortcut(const QString& shortcut)
{
    struct Key { const char* sym; bool shift; };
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
    QByteArray letter;
    if (keys.count(last)) {
        key = keys.at(last);
    } else {
        letter = last.toLower().toLatin1();
        key.sym = letter.constData();
    }
    if (key.shift)
        held.push_back("Shift_L");
    for (const char* k : held)
        keyDown(k);
    tapKey(key.sym);
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        keyUp(*it);
}

bool inputHandled(int timeoutMs)
{
    // The release reaches the program last; it is seen whichever of the program's widgets has the focus.
    struct Watch : QObject {
        bool released = false;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F12
                && !static_cast<QKeyEvent*>(e)->isAutoRepeat())
                released = true;
            return false;
        }
    } watch;
    QCoreApplication::instance()->installEventFilter(&watch);
    tapKey("F12");
    const bool came = waitUntil([&] { return watch.released; }, timeoutMs);
    QCoreApplication::instance()->removeEventFilter(&watch);
    return came;
}

} // namespace testx
