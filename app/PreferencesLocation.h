// Where the preferences file lives: the file "MacPrefsVitrascope.txt" in the folder "Marnovelle"
// of the user's configuration folder ($XDG_CONFIG_HOME when it is an absolute path, else .config in
// the home folder: $HOME, or the user database's when HOME is not set).
#pragma once
#include <QString>

class App;

namespace PreferencesLocation {
// Sets App::PreferencesFileName, App::PrefsFolder (created when missing; the code of a failure to
// make it goes to App::PrefsFolderError, for the reader of the file to report) and App::PrefFile.
void Locate(App& app);
// The user's configuration folder, as the environment and the user database name it.
QString ConfigFolder();
} // namespace PreferencesLocation
