#include "windows/LocalisedSettingsWindows.h"

#include "localisation/LocalisedWindows.h"
#include "windows/PrefsDlg.h"

namespace LocalisedSettingsWindows {

void Register()
{
    LocalisedWindows::Register("PrefsDlg", [] { return &PrefsDlg::Instance(); });
}

} // namespace LocalisedSettingsWindows
