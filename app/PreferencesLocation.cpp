#include "app/PreferencesLocation.h"

#include "app/App.h"
#include "framework/FileCodes.h"
#include "framework/FileNames.h"
#include "framework/PathBytes.h"

#include <QDir>
#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace PreferencesLocation {

namespace {

// The paths from the environment and the user database are the file system's bytes, whatever
// their encoding (PathBytes.h).
QString HomeFolder()
{
    const QString home = fw::PathFromEnvironment("HOME");
    if (!home.isEmpty())
        return home;
    // Without HOME, the home folder that the user database gives this user.
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir
        && found->pw_dir[0] == '/')
        return fw::PathOfBytes(found->pw_dir);
    return QDir::homePath();
}

// Makes the folder and the folders above it that are missing; the file error code of the failure.
int MakeFolder(const QString& path)
{
    const QByteArray name = fw::BytesOfPath(QDir::cleanPath(path));
    for (qsizetype end = 1; end <= name.size(); ++end) {
        if (end < name.size() && name[end] != '/')
            continue;
        const QByteArray part = name.left(end);
        if (::mkdir(part.constData(), 0777) == 0)
            continue;
        const int error = errno;
        struct stat st {};
        if (error == EEXIST && ::stat(part.constData(), &st) == 0 && S_ISDIR(st.st_mode))
            continue;
        return fw::FileCode::OfSystemError(error == EEXIST ? ENOTDIR : error);
    }
    return fw::FileCode::NoError;
}

} // namespace

QString ConfigFolder()
{
    // A relative path is no configuration folder (XDG base directories).
    const QString xdg = fw::PathFromEnvironment("XDG_CONFIG_HOME");
    if (QDir::isAbsolutePath(xdg))
        return xdg;
    return HomeFolder() + QStringLiteral("/.config");
}

void Locate(App& app)
{
    app.PreferencesFileName = QStringLiteral("MacPrefsVitrascope.txt");
    const QString folder = QDir(ConfigFolder()).absoluteFilePath(QStringLiteral("Marnovelle"));
    app.PrefsFolderError = fw::FolderExists(folder) ? fw::FileCode::NoError : MakeFolder(folder);
    app.PrefsFolder = folder + QLatin1Char('/');
    app.PrefFile = app.PrefsFolder + app.PreferencesFileName;
}

} // namespace PreferencesLocation
