// The windows that the text routines write into. Each is reached through its implicit instance,
// so the first localisation creates it, hidden and already captioned. Windows that the program
// does not have yet are not listed: their captions are left alone until they are.
#include "framework/Window.h"
#include "localisation/Targets.h"
#include "magnifier/WShowLength.h"
#include "magnifier/WShowPath.h"
#include "magnifier/WShowScale.h"
#include "update/UpdateDlg.h"
#include "update/WEventLog.h"
#include "update/WLoadUpdate.h"

#include <QHash>

namespace LocalisedWindows {

namespace {
QHash<QString, fw::Window*>& standIns()
{
    static QHash<QString, fw::Window*> windows;
    return windows;
}
} // namespace

fw::Window* Find(const char* name)
{
    const QString key = QString::fromLatin1(name);
    if (fw::Window* w = standIns().value(key))
        return w;
    if (key == QLatin1String("WShowScale"))
        return &WShowScale::Instance();
    if (key == QLatin1String("WShowLength"))
        return &WShowLength::Instance();
    if (key == QLatin1String("WShowPath"))
        return &WShowPath::Instance();
    if (key == QLatin1String("WLoadUpdate"))
        return &WLoadUpdate::Instance();
    if (key == QLatin1String("UpdateDlg"))
        return &UpdateDlg::Instance();
    if (key == QLatin1String("WEventLog"))
        return &WEventLog::Instance();
    // The preferences dialog, the about box and the documentation prompt are listed here as they
    // join the program.
    return nullptr;
}

void setForTests(const char* name, fw::Window* window)
{
    if (window)
        standIns().insert(QString::fromLatin1(name), window);
    else
        standIns().remove(QString::fromLatin1(name));
}

void clearForTests() { standIns().clear(); }

} // namespace LocalisedWindows
