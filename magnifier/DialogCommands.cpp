/*
 * Guards and opens the measuring dialogs. Each command first checks the shared ModLoupe state,
 * then either shows a message, does nothing, or runs the dialog's ShowModal. SetScale also copies
 * the dialog's result back into ModLoupe.
 */
#include "magnifier/DialogCommands.h"

#include "framework/MessageBox.h"
#include "magnifier/ModLoupe.h"
#include "magnifier/MW.h"
#include "magnifier/WShowLength.h"
#include "magnifier/WShowPath.h"
#include "magnifier/WShowScale.h"

namespace DialogCommands {

namespace {
// Both markers exist and have been given their point at least once.
bool bothMarkersPlaced()
{
    // The size is checked before indexing so Point[1] is never read past the end; each marker must
    // be non-null and hold a P.
    return ModLoupe::Point.size() >= 2 && ModLoupe::Point[0] && ModLoupe::Point[0]->P && ModLoupe::Point[1]
        && ModLoupe::Point[1]->P;
}
} // namespace

void ShowLength()
{
    if (bothMarkersPlaced())
        WShowLength::Instance().ShowModal();
}

void SetScale()
{
    if (!(ModLoupe::HasOrigin && ModLoupe::HasExtremity)) {
        fw::MsgBox(ModLoupe::StrNoScaleSeg);
        return;
    }
    // Cleared before the dialog runs, so a dialog that computes no scale leaves ModLoupe without
    // one.
    ModLoupe::ScaleCalculated = false;
    WShowScale& dlg = WShowScale::Instance();
    dlg.ShowModal();
    if (dlg.ScaleCalculated) {
        ModLoupe::ScaleCalculated = true;
        ModLoupe::UnitU = dlg.Unit;
    }
}

void ShowPath()
{
    // Tests the dialog's own flag, not ModLoupe::ScaleCalculated; a UBound below 0 means the path
    // has no step.
    if (!WShowScale::Instance().ScaleCalculated)
        fw::MsgBox(ModLoupe::StrFixScaleFirst);
    else if (ModLoupe::UBound(ModLoupe::AStep) < 0)
        fw::MsgBox(ModLoupe::StrNoSteps);
    else
        WShowPath::Instance().ShowModal();
}

void SavePictureAs() { MW::Instance().SavePictureAs(); }

} // namespace DialogCommands
