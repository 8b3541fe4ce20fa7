// A user of the test's own: a temporary home folder with its configuration folder inside, in place
// of this process's HOME and XDG_CONFIG_HOME while the object lives, and given to the programs that
// the test starts. Nothing reads or writes the user's own preferences. The preferences file can be
// seeded before the program starts.
#pragma once
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

namespace testx {

// Writes the preferences file of the user whose configuration folder that is, with these lines,
// each followed by a line end.
void writePreferences(const QString& configFolder, const QStringList& lines);

class UserHome {
public:
    UserHome();
    ~UserHome();
    UserHome(const UserHome&) = delete;
    UserHome& operator=(const UserHome&) = delete;

    QString home() const { return dir_.path(); }
    QString config() const { return dir_.filePath(QStringLiteral("config")); }
    QString preferencesFolder() const { return config() + QStringLiteral("/Marnovelle"); }
    QString preferencesFile() const { return preferencesFolder() + QStringLiteral("/MacPrefsVitrascope.txt"); }

    // Names the folder "Bureau" of this home as the user's XDG Desktop folder (user-dirs.dirs in the
    // configuration folder), made or left missing; its path.
    QString setDesktopFolder(bool create) const;

    // The environment of a program that the test starts: this home and configuration folder.
    QProcessEnvironment environment() const;

    // Writes the preferences file with these lines, each followed by a line end.
    void seedPreferences(const QStringList& lines) const;
    // The lines of a preferences file of the current version holding the defaults, with the
    // documentation prompt declined and no documentation asked for.
    static QStringList decliningPreferences();
    // Seeds that file, so that a start that is not about the documentation prompt shows none.
    void declineDocumentationPrompt() const { seedPreferences(decliningPreferences()); }
    // The file's content; an empty text when there is no file.
    QByteArray preferences() const;

private:
    QTemporaryDir dir_;
    QByteArray oldHome_, oldConfig_;
    bool hadConfig_ = false;
};

} // namespace testx
