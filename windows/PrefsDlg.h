// The preferences dialog: the language (automatic, English, French or German), the update check at
// start, the notation of copied colours, the documentation prompt at start, the shape of the path
// points and the colours of the path points and segments. The preferences command fills it before
// each showing and takes its values back after OK; the one choice the dialog applies by itself is
// the language, at once, to the whole program. The dialog is hidden, never destroyed, between
// showings; OK and Cancel are its only ways out (a close request or Esc is Cancel).
#pragma once
#include "framework/ChoiceControls.h"
#include "framework/Controls.h"
#include "framework/Shapes.h"
#include "framework/Window.h"

#include <cstdint>

class PrefsDlg : public fw::Window, public fw::Implicit<PrefsDlg> {
    Q_OBJECT
public:
    PrefsDlg();

    // Left with OK (true) or Cancel (false).
    bool Ok = false;
    // Carried for the caller, unchanged: no control shows them.
    double Longueur = 0.0;
    int32_t Unit = 0;
    int32_t Orientation = 0;

    fw::PushButton* PBOk() const { return control<fw::PushButton>("PBOk"); }
    fw::PushButton* PBCancel() const { return control<fw::PushButton>("PBCancel"); }
    fw::PopupMenu* PPLangage() const { return control<fw::PopupMenu>("PPLangage"); }
    fw::Label* STLangage() const { return control<fw::Label>("STLangage"); }
    fw::Label* STOrientation() const { return control<fw::Label>("STOrientation"); }
    fw::ImageWell* ImageWell1() const { return control<fw::ImageWell>("ImageWell1"); }
    fw::CheckBox* CBUpdAtStart() const { return control<fw::CheckBox>("CBUpdAtStart"); }
    fw::GroupBox* GBCodage() const { return control<fw::GroupBox>("GBCodage"); }
    fw::RadioButton* RBHex() const { return control<fw::RadioButton>("RBHex"); }
    fw::RadioButton* RBDeci() const { return control<fw::RadioButton>("RBDeci"); }
    fw::CheckBox* CBDontAsk() const { return control<fw::CheckBox>("CBDontAsk"); }
    fw::CheckBox* CBPointsCircular() const { return control<fw::CheckBox>("CBPointsCircular"); }
    fw::RoundRectangle* RoundRectanglePt() const { return control<fw::RoundRectangle>("RoundRectanglePt"); }
    fw::Label* LabelColorPoint() const { return control<fw::Label>("LabelColorPoint"); }
    fw::RoundRectangle* RoundRectangleSg() const { return control<fw::RoundRectangle>("RoundRectangleSg"); }
    fw::Label* LabelColorSegments() const { return control<fw::Label>("LabelColorSegments"); }

    void PBOk_Action();
    void PBCancel_Action();
    void PPLangage_Change();
    void CBPointsCircular_Action();
    bool RoundRectanglePt_MouseDown(int x, int y);
    bool RoundRectangleSg_MouseDown(int x, int y);
    void Event_Open() override;
    void Event_Activate() override;
    bool Event_CancelClose(bool appQuitting) override;

    // The pop-up's rows, the title and the language label in the language in force, and the
    // centred places of the language label, the pop-up and the update check box.
    void Init();
    // Localises the whole program in the language just picked, then this dialog's own texts.
    void FixeLangage();

    // Where a control goes so that its centre lies half way to the icon's left edge.
    static int32_t CentredLeft(int32_t iconLeft, int32_t width);

private:
    void CreateControls();
    // Opens the colour picker on a swatch's colour; the swatch takes the colour confirmed.
    void PickColor(fw::RoundRectangle* swatch);
};
