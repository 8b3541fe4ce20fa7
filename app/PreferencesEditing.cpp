// The preferences command: the owners' values into the preferences dialog, the dialog shown
// modally, and on OK the values back into their owners, the printer metrics refreshed, the file
// written and the path markers re-skinned; on Cancel the language in force before the dialog.
#include "app/App.h"

#include "framework/Exceptions.h"
#include "framework/Guard.h"
#include "framework/PrinterSetup.h"
#include "localisation/Language.h"
#include "magnifier/ModLoupe.h"
#include "magnifier/MW.h"
#include "update/SparkleModule.h"
#include "windows/PrefsDlg.h"

namespace {

// The printer metrics for the orientation in force, from the printer setup; when there is no
// printer, or it fails, 72 dots per inch and a printable area of 559 x 783 (783 x 559 in landscape).
void RefreshPrinterMetrics(App& app)
{
    try {
        if (!app.PrinterExist)
            throw fw::RuntimeException("no printer");
        fw::PrinterSetup& setup = fw::deref(app.PtrSp, "no printer setup");
        setup.setLandscape(app.Orientation == 2);
        const int32_t h = setup.HorizontalResolution();
        const int32_t v = setup.VerticalResolution();
        const bool portrait = app.Orientation == 1;
        const int32_t pageHeight = portrait ? setup.PageHeight() : setup.PageWidth();
        const int32_t pageWidth = portrait ? setup.PageWidth() : setup.PageHeight();
        const int32_t printableHeight = portrait ? setup.Height() : setup.Width();
        const int32_t printableWidth = portrait ? setup.Width() : setup.Height();
        app.HorizontalResolution = h;
        app.VerticalResolution = v;
        app.PageHeight = pageHeight;
        app.PageWidth = pageWidth;
        app.PrintableHeightInPixels = printableHeight;
        app.PrintableWidthInPixels = printableWidth;
    } catch (const std::exception&) {
        app.PrinterExist = false;
        app.HorizontalResolution = 72;
        app.VerticalResolution = 72;
        const bool landscape = app.Orientation == 2;
        app.PrintableWidthInPixels = landscape ? 783 : 559;
        app.PrintableHeightInPixels = landscape ? 559 : 783;
    }
}

} // namespace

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
    RefreshPrinterMetrics(*this);
    // The file holds every value taken back, whatever happens to the markers below.
    WritePreferences();
    HPixelsPerMM = HorizontalResolution / 25.4;
    VPixelsPerMM = VerticalResolution / 25.4;
    // The path markers take the new look; a failure there is reported and changes nothing above.
    fw::guard([] {
        ModLoupe::PointPicture = ModLoupe::CreatePoint(ModLoupe::Rayon, ModLoupe::PointColor, ModLoupe::CircleChoice);
        if (MW* w = MW::Existing())
            w->ResetPointAndSegments();
    });
}
