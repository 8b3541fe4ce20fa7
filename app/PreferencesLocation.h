// Where the preferences file lives: the file "MacPrefsVitrascope.txt" in the folder "Marnovelle"
// of the user's configuration folder ($XDG_CONFIG_HOME, by default ~/.config).
#pragma once

class App;

namespace PreferencesLocation {
// Sets App::PreferencesFileName, App::PrefsFolder (created when missing; a failure is left to the
// reader of the file) and App::PrefFile.
void Locate(App& app);
} // namespace PreferencesLocation
