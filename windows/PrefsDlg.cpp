/*
 * Builds the preferences dialog's controls in code at fixed design places, then lays out and
 * localises them on each opening or activation through Init. The OK and Cancel handlers record the
 * choice in Ok and hide the window, so the caller reads the result once it is gone. The language
 * pop-up applies its choice at once through FixeLangage, and the two colour swatches edit their
 * own fill colours through the colour picker. Controls are found later by their object names, so
 * the names given here must match the header's accessors.
 */
#include "windows/PrefsDlg.h"

#include "framework/ColorPicker.h"
#include "framework/Numbers.h"
#include "localisation/DuzudBasicTexts.h"
#include "localisation/Language.h"
#include "magnifier/BundlePictures.h"
#include "magnifier/ModLoupe.h"

namespace {

// Plain text on one line in black; the caller's horizontal alignment is combined with vertical
// centring.
fw::Label* makeLabel(QWidget* parent, const char* name, QRect geometry, Qt::Alignment align)
{
    auto* label = new fw::Label(parent, QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->setAlignment(align | Qt::AlignVCenter);
    label->setTextColor(0x000000);
    return label;
}

fw::CheckBox* makeCheckBox(QWidget* parent, const char* name, QRect geometry)
{
    auto* box = new fw::CheckBox(parent, QString::fromLatin1(name));
    box->setGeometry(geometry);
    return box;
}

// A white rounded box with a one-unit black border; the hand cursor shows that a click on it opens
// the colour picker.
fw::RoundRectangle* makeSwatch(QWidget* parent, const char* name, QRect geometry)
{
    auto* swatch = new fw::RoundRectangle(parent, QString::fromLatin1(name));
    swatch->setGeometry(geometry);
    swatch->setFillColor(0xFFFFFF);
    swatch->BorderColor = 0x000000;
    swatch->BorderWidth = 1;
    swatch->OvalWidth = 5;
    swatch->OvalHeight = 5;
    swatch->setCursor(Qt::PointingHandCursor);
    return swatch;
}

} // namespace

PrefsDlg::PrefsDlg()
{
    setObjectName(QStringLiteral("PrefsDlg"));
    // A movable modal dialog above the program's floating windows. Its one title-bar button is the
    // close box, which cancels: without it the window manager would offer every button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowStaysOnTopHint);
    setSize(539, 319);
    // Filled as soon as it is shown, whenever the window manager gives it the focus.
    ActivateOnShow = true;
    CreateControls();
}

void PrefsDlg::CreateControls()
{
    auto* ok = new fw::PushButton(this, QStringLiteral("PBOk"));
    ok->setGeometry(132, 279, 80, 20);
    // Enter presses OK, while the Cancel flag on the next button gives it Esc.
    ok->setDefault(true);
    ok->Action = [this] { PBOk_Action(); };
    auto* cancel = new fw::PushButton(this, QStringLiteral("PBCancel"));
    cancel->setGeometry(308, 279, 80, 20);
    cancel->Cancel = true;
    cancel->Action = [this] { PBCancel_Action(); };

    auto* popup = new fw::PopupMenu(this, QStringLiteral("PPLangage"));
    popup->setGeometry(245, 68, 80, 20);
    popup->Change = [this] { PPLangage_Change(); };
    makeLabel(this, "STLangage", { 214, 44, 143, 20 }, Qt::AlignHCenter);
    makeLabel(this, "STOrientation", { 35, 44, 132, 20 }, Qt::AlignHCenter);

    auto* icon = new fw::ImageWell(this, QStringLiteral("ImageWell1"));
    icon->setGeometry(376, 14, 128, 128);
    icon->setImage(Icon120());

    auto* update = makeCheckBox(this, "CBUpdAtStart", { 45, 14, 306, 20 });

    // The radio buttons' places are given in the window; the group box holds them.
    const QRect group(87, 131, 197, 100);
    auto* coding = new fw::GroupBox(this, QStringLiteral("GBCodage"));
    coding->setGeometry(group);
    auto* hex = new fw::RadioButton(coding, QStringLiteral("RBHex"));
    // RBHex's design place (102, 159) minus the group's corner (87, 131) gives (15, 28) inside the
    // box.
    hex->setGeometry(QRect(102, 159, 100, 20).translated(-group.topLeft()));
    hex->setCaption(QStringLiteral("Hexa"));
    auto* deci = new fw::RadioButton(coding, QStringLiteral("RBDeci"));
    deci->setGeometry(QRect(102, 191, 100, 20).translated(-group.topLeft()));
    deci->setCaption(QStringLiteral("Decimal"));

    auto* dontAsk = makeCheckBox(this, "CBDontAsk", { 20, 244, 368, 20 });
    auto* circular = makeCheckBox(this, "CBPointsCircular", { 357, 154, 155, 20 });
    circular->Action = [this] { CBPointsCircular_Action(); };

    auto* pointColor = makeSwatch(this, "RoundRectanglePt", { 356, 181, 20, 20 });
    pointColor->MouseDown = [this](int x, int y) { return RoundRectanglePt_MouseDown(x, y); };
    makeLabel(this, "LabelColorPoint", { 379, 180, 125, 23 }, Qt::AlignLeft);
    auto* segmentColor = makeSwatch(this, "RoundRectangleSg", { 356, 210, 20, 20 });
    segmentColor->MouseDown = [this](int x, int y) { return RoundRectangleSg_MouseDown(x, y); };
    makeLabel(this, "LabelColorSegments", { 379, 209, 125, 23 }, Qt::AlignLeft);

    // The keyboard goes through the controls in the order of the design.
    QWidget* order[] = { ok, cancel, popup, update, hex, deci, dontAsk, circular };
    // Each step links the previous control to the next, so the eight controls take seven calls,
    // starting at index 1.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Halves iconLeft minus width and rounds through toInt32: iconLeft 376 and width 120 give 128, so
// the control spans 128 to 248, centred on 188, half of 376.
int32_t PrefsDlg::CentredLeft(int32_t iconLeft, int32_t width) { return fw::toInt32((iconLeft - width) / 2.0); }

void PrefsDlg::Init()
{
    AutoLangModule::SetPrefsLangage();
    setTitle(DuzudBasic::PrefsDlgTitle);
    STLangage()->setText(DuzudBasic::STLangageText);
    // The orientation label stays hidden, though FixeLangage still sets its text.
    STOrientation()->setVisible(false);
    fw::PopupMenu* popup = PPLangage();
    // Widened to 120 before centring, because CentredLeft works from the current width.
    popup->resize(120, popup->height());
    const int32_t iconLeft = ImageWell1()->x();
    STLangage()->move(CentredLeft(iconLeft, STLangage()->width()), STLangage()->y());
    popup->move(CentredLeft(iconLeft, popup->width()), popup->y());
    fw::CheckBox* update = CBUpdAtStart();
    // Keeps its row at y 14 and is shown again on every Init.
    update->move(CentredLeft(iconLeft, update->width()), 14);
    update->setVisible(true);
}

void PrefsDlg::FixeLangage()
{
    // The program's texts switch first, so the title and labels set below take the strings of the
    // language just picked.
    DuzudBasic::SetLangage();
    setTitle(DuzudBasic::PrefsDlgTitle);
    AutoLangModule::SetPrefsLangage();
    STOrientation()->setText(DuzudBasic::STOrientationText);
    STLangage()->setText(DuzudBasic::STLangageText);
}

void PrefsDlg::PBOk_Action()
{
    // Ok is set before the hide, so it already holds the answer when the dialog disappears.
    Ok = true;
    hide();
}

void PrefsDlg::PBCancel_Action()
{
    Ok = false;
    hide();
}

void PrefsDlg::PPLangage_Change()
{
    // Row 0 follows the system's language; row r is language r - 1.
    const int row = PPLangage()->ListIndex();
    // Row 2, for instance, gives language 1; row 0 marks the choice automatic and asks the module
    // for the system's index.
    if (row == 0) {
        AutoLangModule::Automatic = true;
        DuzudBasic::Langage = AutoLangModule::AutomaticIndex();
    } else {
        AutoLangModule::Automatic = false;
        DuzudBasic::Langage = row - 1;
    }
    FixeLangage();
}

void PrefsDlg::CBPointsCircular_Action()
{
    fw::CheckBox* box = CBPointsCircular();
    // The caption names the shape in force: StrCirPoints when ticked, StrRectPoints when not.
    box->setCaption(box->Value() ? ModLoupe::StrCirPoints : ModLoupe::StrRectPoints);
}

void PrefsDlg::PickColor(fw::RoundRectangle* swatch)
{
    // The picker works on a copy, so a cancelled picker leaves the swatch's colour as it was.
    fw::Color c = swatch->FillColor();
    if (fw::SelectColor(c, QString(), this))
        swatch->setFillColor(c);
}

bool PrefsDlg::RoundRectanglePt_MouseDown(int, int)
{
    PickColor(RoundRectanglePt());
    return false;
}

bool PrefsDlg::RoundRectangleSg_MouseDown(int, int)
{
    PickColor(RoundRectangleSg());
    return false;
}

// Opening and every activation both run Init, so a language changed while the dialog was hidden
// shows in its texts.
void PrefsDlg::Event_Open() { Init(); }

void PrefsDlg::Event_Activate() { Init(); }

bool PrefsDlg::Event_CancelClose(bool)
{
    // A close request from the window manager is Cancel; the dialog stays, hidden.
    PBCancel_Action();
    return true;
}
