/*
 * Maps each window name to a function returning its shared instance, so each window is reached
 * only when the language chain calls that function, not at registration.
 */
#include "windows/LocalisedSettingsWindows.h"

#include "localisation/LocalisedWindows.h"
#include "windows/AboutDlg.h"
#include "windows/PrefsDlg.h"
#include "windows/WaskForDoc.h"

namespace LocalisedSettingsWindows {

void Register()
{
    LocalisedWindows::Register("PrefsDlg", [] { return &PrefsDlg::Instance(); });
    LocalisedWindows::Register("AboutDlg", [] { return &AboutDlg::Instance(); });
    LocalisedWindows::Register("WaskForDoc", [] { return &WaskForDoc::Instance(); });
}

} // namespace LocalisedSettingsWindows
