// The settings and information windows, registered with the language chain under the names it
// captions them by.
#pragma once

namespace LocalisedSettingsWindows {
// Registers "PrefsDlg", "AboutDlg" and "WaskForDoc" (run at the program's start).
void Register();
}
