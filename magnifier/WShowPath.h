// The path dialog: the number of segments of the path, its length in pixels and in the scale's
// unit; it also clears the path. Shown modally, hidden by OK, never destroyed.
#pragma once
#include "framework/Controls.h"
#include "framework/Window.h"

#include <cstdint>

class WShowPath : public fw::Window, public fw::Implicit<WShowPath> {
    Q_OBJECT
public:
    WShowPath();

    int32_t TotalLenthInPixels = 0;
    double TotalLenthInUnit = 0.0;

    fw::Label* LabelLengthPixels() const { return control<fw::Label>("LabelLengthPixels"); }
    fw::Label* LabelLengthUnit() const { return control<fw::Label>("LabelLengthUnit"); }
    fw::PushButton* PBOk() const { return control<fw::PushButton>("PBOk"); }
    fw::PushButton* PBErase() const { return control<fw::PushButton>("PBErase"); }
    fw::Label* LabelStepNbr() const { return control<fw::Label>("LabelStepNbr"); }

    void PBOk_Action();
    void PBErase_Action();
    void Event_Open() override {}
    void Event_Activate() override;
    // OK is the only way out.
    bool Event_CancelClose(bool) override { return true; }

private:
    void Layout();
    void CreateControls();
    // Computes the path's figures and writes them into the labels.
    void ShowFigures();
};
