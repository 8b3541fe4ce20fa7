// The user's folders of a test: a temporary home with an XDG Desktop folder inside it (or none),
// in place of this process's HOME and XDG_CONFIG_HOME while the object lives.
#pragma once
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace testx {

class UserFolders {
public:
    explicit UserFolders(bool withDesktop)
        : oldHome_(qgetenv("HOME"))
        , oldConfig_(qgetenv("XDG_CONFIG_HOME"))
    {
        QDir(home_.path()).mkpath(QStringLiteral("config"));
        desktop_ = home_.filePath(QStringLiteral("Bureau"));
        if (withDesktop)
            QDir(home_.path()).mkpath(QStringLiteral("Bureau"));
        QFile dirs(home_.filePath(QStringLiteral("config/user-dirs.dirs")));
        dirs.open(QIODevice::WriteOnly);
        dirs.write("XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n");
        dirs.close();
        qputenv("HOME", home_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral("config")).toUtf8());
    }
    ~UserFolders()
    {
        qputenv("HOME", oldHome_);
        if (oldConfig_.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfig_);
    }
    UserFolders(const UserFolders&) = delete;
    UserFolders& operator=(const UserFolders&) = delete;

    QString home() const { return home_.path(); }
    QString desktop() const { return desktop_; }

private:
    QByteArray oldHome_, oldConfig_;
    QTemporaryDir home_;
    QString desktop_;
};

} // namespace testx
