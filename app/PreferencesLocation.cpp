#include "app/PreferencesLocation.h"

#include "app/App.h"

#include <QDir>
#include <QStandardPaths>

namespace PreferencesLocation {

void Locate(App& app)
{
    app.PreferencesFileName = QStringLiteral("MacPrefsVitrascope.txt");
    const QDir config(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    const QString folder = config.absoluteFilePath(QStringLiteral("Marnovelle"));
    if (!QDir(folder).exists())
        QDir().mkpath(folder);
    app.PrefsFolder = folder + QLatin1Char('/');
    app.PrefFile = app.PrefsFolder + app.PreferencesFileName;
}

} // namespace PreferencesLocation
