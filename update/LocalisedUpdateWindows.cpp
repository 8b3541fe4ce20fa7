/*
 * Registers the three update windows with the language chain; each lambda fetches its singleton
 * only when it is called, not at registration.
 */
#include "update/LocalisedUpdateWindows.h"

#include "localisation/LocalisedWindows.h"
#include "update/UpdateDlg.h"
#include "update/WEventLog.h"
#include "update/WLoadUpdate.h"

namespace LocalisedUpdateWindows {

void Register()
{
    LocalisedWindows::Register("WLoadUpdate", [] { return &WLoadUpdate::Instance(); });
    LocalisedWindows::Register("UpdateDlg", [] { return &UpdateDlg::Instance(); });
    LocalisedWindows::Register("WEventLog", [] { return &WEventLog::Instance(); });
}

} // namespace LocalisedUpdateWindows
