/*
 * Registers each measuring dialog with LocalisedWindows under its name. Each lambda calls Instance
 * only when the language chain asks it for the window.
 */
#include "magnifier/LocalisedDialogs.h"

#include "localisation/LocalisedWindows.h"
#include "magnifier/WShowLength.h"
#include "magnifier/WShowPath.h"
#include "magnifier/WShowScale.h"

namespace LocalisedDialogs {

void Register()
{
    LocalisedWindows::Register("WShowScale", [] { return &WShowScale::Instance(); });
    LocalisedWindows::Register("WShowLength", [] { return &WShowLength::Instance(); });
    LocalisedWindows::Register("WShowPath", [] { return &WShowPath::Instance(); });
}

} // namespace LocalisedDialogs
