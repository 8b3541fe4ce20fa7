// The scale dialog: the origin and extremity points, their signed differences and the pixel length
// L between them; the user types the actual length of that segment and its unit, and the scale Ech
// (units per pixel) follows every keystroke. The dialog holds the scale; it is never destroyed.
#pragma once
#include "magnifier/MeasuringDialog.h"

#include <QString>
#include <cstdint>

class WShowScale : public MarkerDialog, public fw::Implicit<WShowScale> {
    Q_OBJECT
public:
    WShowScale();

    // The last OK closed the dialog with a computed scale.
    bool IsOk = false;
    // The dialog holds a scale: what the last computation reported.
    bool ScaleCalculated = false;
    // Pixel length between the origin and the extremity, set at each activation.
    int32_t L = 0;
    // Units of the actual length per pixel; kept when a computation fails.
    double Ech = 0.0;
    // The unit as shown after the scale, with one leading blank.
    QString Unit;

    fw::Label* LabelLongReal() const { return control<fw::Label>("LabelLongReal"); }
    fw::TextField* TFLongReal() const { return control<fw::TextField>("TFLongReal"); }
    fw::Label* LabelUnit() const { return control<fw::Label>("LabelUnit"); }
    fw::TextField* TFUnit() const { return control<fw::TextField>("TFUnit"); }
    fw::Label* LabelScale() const { return control<fw::Label>("LabelScale"); }

    void PBOk_Action();
    void TFLongReal_TextChange();
    void TFUnit_TextChange();
    void Event_Activate() override;

    // Recomputes Unit, and from the actual length and L the scale, its label and ScaleCalculated;
    // beeps when the actual length gives no scale.
    void ComputeScale();

private:
    void Layout();
    void CreateControls();
};
