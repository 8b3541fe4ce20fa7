// The update windows, registered with the language chain under the names it captions them by.
#pragma once

namespace LocalisedUpdateWindows {
// Registers "WLoadUpdate", "UpdateDlg" and "WEventLog" (run at the program's start).
void Register();
}
