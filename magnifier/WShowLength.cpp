/*
 * Builds the length dialog's labels and OK button, and on each activation fills them from the
 * marked origin and extremity through the measuring rules.
 */
#include "magnifier/WShowLength.h"

#include "localisation/DuzudBasicTexts.h"
#include "magnifier/MeasureRules.h"
#include "magnifier/ModLoupe.h"

using namespace MeasuringDialog;

WShowLength::WShowLength()
{
    Layout();
    CreateControls();
}

void WShowLength::Layout()
{
    ApplyDesign(*this, "WShowLength", 230, 184);
    CenterOnMainScreen();
}

void WShowLength::CreateControls()
{
    const Qt::Alignment left = Qt::AlignLeft;
    MakeLabel(this, "LabelOrg", { 20, 14, 190, 20 }, left);
    MakeLabel(this, "LabelExt", { 20, 40, 190, 20 }, left);
    MakeLabel(this, "LabelDx", { 20, 65, 190, 20 }, left);
    MakeLabel(this, "LabelDy", { 20, 88, 190, 20 }, left);
    MakeLabel(this, "LabelLentgth", { 20, 112, 190, 20 }, left);
    MakeOkButton(this, { 75, 144, 80, 20 }, [this] { PBOk_Action(); });
}

void WShowLength::Event_Activate()
{
    // The origin and extremity here are the only source of the three figures below.
    const Points p = ShowMarkedPoints();
    // The extents, never the signed differences.
    LabelDx()->setText(PixelsText(ModLoupe::LabelDxText, Measure::PixelExtent(p.org.X, p.ext.X)));
    LabelDy()->setText(PixelsText(ModLoupe::LabelDyText, Measure::PixelExtent(p.org.Y, p.ext.Y)));
    LabelLentgth()->setText(
        PixelsText(ModLoupe::LabelLentgthText, Measure::PixelLength(p.org.X, p.org.Y, p.ext.X, p.ext.Y)));
    // The caption is set again on each activation rather than once at construction.
    PBOk()->setCaption(DuzudBasic::StrOk);
}

void WShowLength::PBOk_Action()
{
    // The markers go before the dialog; the dialog is only hidden, so the next activation reuses
    // it with its controls.
    HideMarkers();
    hide();
}
