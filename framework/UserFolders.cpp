#include "framework/UserFolders.h"

#include "framework/FileNames.h"
#include "framework/PathBytes.h"
#include "framework/WholeFile.h"

#include <QDir>
#include <QList>
#include <optional>

namespace fw::SpecialFolder {

namespace {

// More than any list of the user's folders holds.
constexpr int64_t kMaxUserDirsBytes = 1024 * 1024;

// The home folder: $HOME, or the root folder without it.
QString home()
{
    const QString home = PathFromEnvironment("HOME");
    return home.isEmpty() ? QStringLiteral("/") : QDir::cleanPath(home);
}

// $XDG_CONFIG_HOME, or .config in the home folder.
QString configFolder()
{
    const QString config = PathFromEnvironment("XDG_CONFIG_HOME");
    if (!config.isEmpty())
        return config;
    return home() + QStringLiteral("/.config");
}

// The folder that the last line `XDG_<key>_DIR=<path>` of user-dirs.dirs names, its path quoted or
// not, "$HOME" at its start standing for the home folder; nothing when no line names one.
std::optional<QString> userDir(QStringView key)
{
    QByteArray content;
    if (ReadWhole(configFolder() + QStringLiteral("/user-dirs.dirs"), kMaxUserDirsBytes, content) != 0)
        return std::nullopt;
    if (content.startsWith("\xEF\xBB\xBF"))
        content.remove(0, 3);
    std::optional<QString> result;
    for (QByteArray bytes : content.split('\n')) {
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        const QString line = PathOfBytes(bytes);
        static const QLatin1String prefix("XDG_"), suffix("_DIR=");
        const qsizetype end = line.lastIndexOf(suffix);
        if (!line.startsWith(prefix) || end < prefix.size()
            || QStringView(line).mid(prefix.size(), end - prefix.size()) != key)
            continue;
        QStringView value = QStringView(line).mid(end + suffix.size());
        if (value.size() > 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        QString path = value.startsWith(QLatin1String("$HOME")) ? home() + value.mid(5).toString() : value.toString();
        if (path.size() > 1 && path.endsWith(QLatin1Char('/')))
            path.chop(1);
        result = path;
    }
    return result;
}

} // namespace

QString Desktop()
{
    const QString desktop = userDir(u"DESKTOP").value_or(home() + QStringLiteral("/Desktop"));
    if (!desktop.isEmpty() && FolderExists(desktop))
        return desktop;
    return home();
}

} // namespace fw::SpecialFolder
