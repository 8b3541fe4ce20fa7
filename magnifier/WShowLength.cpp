#include "magnifier/WShowLength.h"

#include "localisation/DuzudBasicTexts.h"
#include "magnifier/MeasureRules.h"
#include "magnifier/MeasuringDialog.h"
#include "magnifier/ModLoupe.h"

using namespace MeasuringDialog;

WShowLength::WShowLength()
{
    Layout();
    CreateControls();
}

void WShowLength::Layout()
{
    setObjectName(QStringLiteral("WShowLength"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setSize(230, 184);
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
    auto* ok = new fw::PushButton(this, QStringLiteral("PBOk"));
    ok->setGeometry(75, 144, 80, 20);
    ok->setDefault(true);
    ok->Action = [this] { PBOk_Action(); };
}

void WShowLength::Event_Activate()
{
    ShowMarkers();
    const TPt& org = MarkerPoint(0);
    const TPt& ext = MarkerPoint(1);
    LabelOrg()->setText(PointText(ModLoupe::LabelOrgText, org));
    LabelExt()->setText(PointText(ModLoupe::LabelExtText, ext));
    // The extents, never the signed differences.
    LabelDx()->setText(PixelsText(ModLoupe::LabelDxText, Measure::PixelExtent(org.X, ext.X)));
    LabelDy()->setText(PixelsText(ModLoupe::LabelDyText, Measure::PixelExtent(org.Y, ext.Y)));
    LabelLentgth()->setText(
        PixelsText(ModLoupe::LabelLentgthText, Measure::PixelLength(org.X, org.Y, ext.X, ext.Y)));
    PBOk()->setCaption(DuzudBasic::StrOk);
}

void WShowLength::PBOk_Action()
{
    HideMarkers();
    hide();
}
