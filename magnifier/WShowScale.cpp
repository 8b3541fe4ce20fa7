/*
 * Shows the marked origin and extremity with their signed differences and pixel length L, and
 * turns the typed actual length and unit into the scale Ech. Event_Activate refills both fields
 * from ModLoupe's remembered Linit and XUnit and computes once; every later edit in either field
 * reruns ComputeScale. OK writes the fields back to ModLoupe and records in IsOk whether a scale
 * was in force.
 */
#include "magnifier/WShowScale.h"

#include "framework/System.h"
#include "localisation/DuzudBasicTexts.h"
#include "magnifier/MeasureRules.h"
#include "magnifier/ModLoupe.h"

#include <QSignalBlocker>

using namespace MeasuringDialog;

WShowScale::WShowScale()
{
    Layout();
    CreateControls();
}

void WShowScale::Layout()
{
    ApplyDesign(*this, "WShowScale", 267, 285);
    CenterOnMainScreen();
}

void WShowScale::CreateControls()
{
    const Qt::Alignment left = Qt::AlignLeft;
    MakeLabel(this, "LabelOrg", { 20, 14, 221, 20 }, left);
    MakeLabel(this, "LabelExt", { 20, 40, 221, 20 }, left);
    MakeLabel(this, "LabelDx", { 20, 65, 220, 20 }, left);
    MakeLabel(this, "LabelDy", { 20, 88, 221, 20 }, left);
    MakeLabel(this, "LabelLentgth", { 20, 116, 220, 20 }, Qt::AlignHCenter, 0xFF0000);
    MakeOkButton(this, { 85, 245, 114, 20 }, [this] { PBOk_Action(); });
    MakeLabel(this, "LabelLongReal", { 22, 153, 108, 17 }, Qt::AlignRight, 0x0000FF);
    auto* length = new fw::TextField(this, QStringLiteral("TFLongReal"));
    length->setGeometry(133, 150, 114, 20);
    length->setAlignment(Qt::AlignCenter);
    length->TextChange = [this] { TFLongReal_TextChange(); };
    MakeLabel(this, "LabelUnit", { 76, 182, 54, 18 }, Qt::AlignRight);
    auto* unit = new fw::TextField(this, QStringLiteral("TFUnit"));
    unit->setGeometry(133, 180, 114, 20);
    unit->setAlignment(Qt::AlignCenter);
    unit->TextChange = [this] { TFUnit_TextChange(); };
    // This sample text stands only until the first ComputeScale, which every activation runs.
    MakeLabel(this, "LabelScale", { 26, 215, 217, 18 }, Qt::AlignHCenter)
        ->setText(QStringLiteral("Échelle 100 px = 2500 m"));
    // Typing goes to the actual length first.
    length->setFocus();
}

void WShowScale::Event_Activate()
{
    const Points p = ShowMarkedPoints();
    // The signed differences, not the extents.
    LabelDx()->setText(PixelsText(ModLoupe::LabelDxText, p.ext.X - p.org.X));
    LabelDy()->setText(PixelsText(ModLoupe::LabelDyText, p.ext.Y - p.org.Y));
    L = Measure::PixelLength(p.org.X, p.org.Y, p.ext.X, p.ext.Y);
    LabelLentgth()->setText(PixelsText(ModLoupe::LabelLentgthText, L));
    {
        // The fields are written first and computed from once, with the new L: a write that leaves
        // a field's text as it was raises no change, and the scale must follow the new length.
        const QSignalBlocker unitBlocker(TFUnit());
        const QSignalBlocker lengthBlocker(TFLongReal());
        TFUnit()->setText(ModLoupe::XUnit);
        TFLongReal()->setText(ModLoupe::Linit);
    }
    ComputeScale();
    PBOk()->setCaption(DuzudBasic::StrOk);
    // Each activation clears IsOk, so only an OK during this showing can set it.
    IsOk = false;
}

void WShowScale::ComputeScale()
{
    const QString unit = TFUnit()->Text();
    // An empty field gives " UA"; otherwise one blank and the trimmed text, so " km " becomes "
    // km" and a field of blanks only becomes " ".
    Unit = unit.isEmpty() ? QStringLiteral(" UA") : QStringLiteral(" ") + unit.trimmed();

    const std::optional<double> ech = Measure::ScaleOf(Measure::ParseActualLength(TFLongReal()->Text()), L);
    if (ech) {
        Ech = *ech;
        // The label shows the units for 100 pixels: Ech 25 shows 2500 with two decimals, then
        // Unit.
        LabelScale()->setText(ModLoupe::StrScale + Measure::FormatWithTwoDecimals(Ech * 100.0) + Unit);
        ScaleCalculated = true;
    } else {
        // Ech keeps its value, but the label shows no scale while none is in force.
        LabelScale()->setText(ModLoupe::StrScale);
        ScaleCalculated = false;
        fw::Beep();
    }
}

void WShowScale::TFLongReal_TextChange() { ComputeScale(); }

void WShowScale::TFUnit_TextChange() { ComputeScale(); }

void WShowScale::PBOk_Action()
{
    HideMarkers();
    // An OK without a valid scale leaves IsOk false, while Ech keeps its older value.
    IsOk = ScaleCalculated;
    // The fields' raw text is remembered, not Unit, so the next activation starts from exactly
    // what was typed.
    ModLoupe::XUnit = TFUnit()->Text();
    ModLoupe::Linit = TFLongReal()->Text();
    hide();
}
