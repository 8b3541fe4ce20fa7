#include "localisation/LocalisedWindows.h"

#include "framework/Window.h"

#include <QHash>
#include <QString>

namespace LocalisedWindows {

namespace {
QHash<QString, Accessor> g_registered;
QHash<QString, fw::Window*> g_standIns;
} // namespace

void Register(const char* name, Accessor window) { g_registered.insert(QString::fromLatin1(name), std::move(window)); }

fw::Window* Find(const char* name)
{
    const QString key = QString::fromLatin1(name);
    if (fw::Window* w = g_standIns.value(key))
        return w;
    const auto it = g_registered.constFind(key);
    if (it == g_registered.constEnd() || !*it)
        return nullptr;
    return (*it)();
}

QStringList Names()
{
    QStringList names = g_registered.keys();
    names.sort();
    return names;
}

void setForTests(const char* name, fw::Window* window)
{
    if (window)
        g_standIns.insert(QString::fromLatin1(name), window);
    else
        g_standIns.remove(QString::fromLatin1(name));
}

void clearForTests() { g_standIns.clear(); }

} // namespace LocalisedWindows
