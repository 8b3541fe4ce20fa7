/*
 * Sums the path's segments into a length in pixels and in the scale's unit, and shows them with
 * the segment count; it can also clear the path. ShowFigures reads the shared step list in
 * ModLoupe and the scale dialog's Ech, so the unit length follows whatever scale that dialog holds
 * at the time. Erasing hides and drops ModLoupe's steps and segments, then reruns ShowFigures.
 */
#include "magnifier/WShowPath.h"

#include "framework/Exceptions.h"
#include "localisation/DuzudBasicTexts.h"
#include "magnifier/ColorHelpers.h"
#include "magnifier/MeasureRules.h"
#include "magnifier/MeasuringDialog.h"
#include "magnifier/ModLoupe.h"
#include "magnifier/WShowScale.h"

#include <algorithm>

WShowPath::WShowPath()
{
    Layout();
    CreateControls();
}

void WShowPath::Layout()
{
    // Unlike the length and scale dialogs, this one is not centred on the main screen here.
    MeasuringDialog::ApplyDesign(*this, "WShowPath", 290, 169);
}

void WShowPath::CreateControls()
{
    using namespace MeasuringDialog;
    MakeLabel(this, "LabelLengthPixels", { 20, 39, 250, 20 }, Qt::AlignHCenter);
    MakeLabel(this, "LabelLengthUnit", { 20, 65, 250, 20 }, Qt::AlignHCenter);
    MakeOkButton(this, { 105, 129, 80, 20 }, [this] { PBOk_Action(); });
    auto* erase = new fw::PushButton(this, QStringLiteral("PBErase"));
    erase->setGeometry(70, 97, 150, 20);
    erase->Action = [this] { PBErase_Action(); };
    MakeLabel(this, "LabelStepNbr", { 20, 14, 250, 20 }, Qt::AlignHCenter);
}

void WShowPath::Event_Activate()
{
    fw::PushButton* ok = PBOk();
    ok->setCaption(DuzudBasic::StrOk);
    // OK's height is reset to the shared button height on every activation, keeping its width.
    ok->resize(ok->width(), DuzudBasic::PBHeight);
    ShowFigures();
}

void WShowPath::ShowFigures()
{
    std::vector<QPoint> points;
    points.reserve(ModLoupe::AStep.size());
    for (const TPointPtr& marker : ModLoupe::AStep) {
        // A missing marker, or a marker without a point, ends the computation with deref's failure
        // before any label changes.
        const TPt& p = fw::deref(fw::deref(marker, "path point without a marker").P, "path point without a point");
        points.emplace_back(p.X, p.Y);
    }
    // The points go to PathPixelLength in the order of AStep, so the steps' order decides which
    // segments are summed.
    TotalLenthInPixels = Measure::PathPixelLength(points);
    // Ech is units per pixel: for example, Ech 25 and 100 pixels give 2500 units.
    TotalLenthInUnit = WShowScale::Instance().Ech * TotalLenthInPixels;

    LabelLengthPixels()->setText(ModLoupe::LabelLentgthText
                                 + DuzudBasic::FormatInteger(QString::number(TotalLenthInPixels))
                                 + QStringLiteral(" pixels"));
    LabelLengthUnit()->setText(ModLoupe::LabelRealLentgthText + Measure::FormatWithTwoDecimals(TotalLenthInUnit)
                               + QStringLiteral(" ") + ModLoupe::UnitU);
    // The number of segments: one less than the number of points, none for an empty path.
    LabelStepNbr()->setText(QString::number(std::max(ModLoupe::UBound(ModLoupe::AStep), 0)) + QStringLiteral(" ")
                            + ModLoupe::StrEtapes);
}

void WShowPath::PBOk_Action() { hide(); }

void WShowPath::PBErase_Action()
{
    // Each overlay is hidden before the lists drop it; null entries are skipped.
    for (const TPointPtr& marker : ModLoupe::AStep)
        if (marker)
            marker->Hide();
    for (const TSegmentPtr& segment : ModLoupe::Segment)
        if (segment)
            segment->Hide();
    // Emptying the lists releases the overlays, which closes their windows.
    ModLoupe::AStep.clear();
    ModLoupe::Segment.clear();
    // The dialog stays open: it shows the figures of the empty path.
    ShowFigures();
}
