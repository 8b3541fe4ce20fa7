/*
 * Points this process's HOME and XDG_CONFIG_HOME at a temporary folder and its config subfolder
 * while the object lives, and hands the same pair to started programs through environment(). The
 * helpers write and read a fixed preferences file under the config folder.
 */
#include "support/UserHome.h"

#include <QDir>
#include <QFile>

namespace testx {

UserHome::UserHome()
    : oldHome_(qgetenv("HOME"))
    , oldConfig_(qgetenv("XDG_CONFIG_HOME"))
    , hadConfig_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
{
    // The config folder is made before the variables point at it; dir_ is declared first, so it
    // already exists here.
    QDir().mkpath(config());
    qputenv("HOME", home().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", config().toLocal8Bit());
}

UserHome::~UserHome()
{
    qputenv("HOME", oldHome_);
    // hadConfig_ tells an unset variable from one set to empty, so an unset one is unset again
    // rather than left empty.
    if (hadConfig_)
        qputenv("XDG_CONFIG_HOME", oldConfig_);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

QString UserHome::setDesktopFolder(bool create) const
{
    const QString desktop = dir_.filePath(QStringLiteral("Bureau"));
    if (create)
        QDir().mkpath(desktop);
    QFile dirs(config() + QStringLiteral("/user-dirs.dirs"));
    if (!dirs.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(dirs.fileName()));
    // The path is relative to $HOME, so it names this Bureau only for a reader whose HOME is this
    // folder.
    dirs.write("XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n");
    return desktop;
}

QProcessEnvironment UserHome::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config());
    return env;
}

void writePreferences(const QString& configFolder, const QStringList& lines)
{
    const QString folder = configFolder + QStringLiteral("/Marnovelle");
    QDir().mkpath(folder);
    QFile f(folder + QStringLiteral("/MacPrefsVitrascope.txt"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(f.fileName()));
    for (const QString& line : lines)
        f.write(line.toUtf8() + '\n');
}

void UserHome::seedPreferences(const QStringList& lines) const { writePreferences(config(), lines); }

QStringList UserHome::decliningPreferences()
{
    return { "PrefsVersion", "8", "Ref Length", "135.00000", "Units", "0", "Langage", "0", "Orientation", "1",
             "Old MW position", "100", "0", "CheckAtStart", "false", "1", "ColorCode", "0",
             "DontAskTheDocAtStart,ConsultDoc", "true", "false", "Point, Line parameters", "true",
             "0", "255", "255", "255", "0", "0" };
}

QByteArray UserHome::preferences() const
{
    QFile f(preferencesFile());
    // A missing or unreadable file gives the same empty array as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace testx
