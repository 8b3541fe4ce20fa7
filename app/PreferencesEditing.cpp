// The preferences command: the owners' values into the preferences dialog, the dialog shown
// modally, and on OK the values back into their owners, the printer metrics refreshed, the file
// written and the path markers re-skinned; on Cancel the language in force before the dialog.
#include "app/App.h"

#include "app/PrinterMetrics.h"
#include "framework/Exceptions.h"
#include "framework/Guard.h"
#include "localisation/Language.h"
#include "magnifier/ModLoupe.h"
#include "magnifier/MW.h"
#include "update/SparkleModule.h"
#include "windows/PrefsDlg.h"

void App::DoPrefs()
{
    PrefsDlg& dlg = PrefsDlg::Instance();
    dlg.Ok = false;
    dlg.Longueur = Longueur;
    dlg.Unit = Unit;
    dlg.Orientation = Orientation;
    // A code other than 0 and 1 shows neither notation.
    dlg.RBHex()->setValue(ModLoupe::ColorCode == 0);
    dlg.RBDeci()->setValue(ModLoupe::ColorCode == 1);
    dlg.CBDontAsk()->setValue(ModLoupe::DontAskTheDocAtStart);
    dlg.CBPointsCircular()->setValue(ModLoupe::CircleChoice);
    dlg.CBPointsCircular()->setCaption(ModLoupe::CircleChoice ? ModLoupe::StrCirPoints : ModLoupe::StrRectPoints);
    dlg.RoundRectanglePt()->setFillColor(ModLoupe::PointColor);
    dlg.RoundRectangleSg()->setFillColor(ModLoupe::SegmentColor);
    const AutoLangModule::Choice before = AutoLangModule::CurrentChoice();
    dlg.CBUpdAtStart()->setValue(SparkleModule::CheckAtStart);

    dlg.ShowModal();

    if (!dlg.Ok) {
        // The language picked in the dialog, if any, goes back to the one in force before it.
        AutoLangModule::RestoreChoice(before);
        return;
    }
    ModLoupe::CircleChoice = dlg.CBPointsCircular()->Value();
    ModLoupe::PointColor = dlg.RoundRectanglePt()->FillColor();
    ModLoupe::SegmentColor = dlg.RoundRectangleSg()->FillColor();
    ModLoupe::ColorCode = dlg.RBHex()->Value() ? 0 : 1;
    ModLoupe::DontAskTheDocAtStart = dlg.CBDontAsk()->Value();
    Longueur = dlg.Longueur;
    Scale = Longueur / 500;
    Unit = dlg.Unit;
    // Takes effect at the next start.
    SparkleModule::CheckAtStart = dlg.CBUpdAtStart()->Value();
    Orientation = dlg.Orientation;
    PrinterMetrics::Refresh(*this);
    // The file holds every value taken back, whatever happens to the markers below.
    WritePreferences();
    PrinterMetrics::SetDotsPerMillimetre(*this);
    // The path markers take the new look; a failure there is reported and changes nothing above.
    fw::guard([] {
        ModLoupe::PointPicture = ModLoupe::CreatePoint(ModLoupe::Rayon, ModLoupe::PointColor, ModLoupe::CircleChoice);
        if (MW* w = MW::Existing())
            w->ResetPointAndSegments();
    });
}
