// The length dialog: the origin and extremity points, their extents and the distance in pixels.
// Shown modally; OK hides the markers and the dialog, which is never destroyed.
#pragma once
#include "framework/Controls.h"
#include "framework/Window.h"

class WShowLength : public fw::Window, public fw::Implicit<WShowLength> {
    Q_OBJECT
public:
    WShowLength();

    fw::Label* LabelOrg() const { return control<fw::Label>("LabelOrg"); }
    fw::Label* LabelExt() const { return control<fw::Label>("LabelExt"); }
    fw::Label* LabelDx() const { return control<fw::Label>("LabelDx"); }
    fw::Label* LabelDy() const { return control<fw::Label>("LabelDy"); }
    fw::Label* LabelLentgth() const { return control<fw::Label>("LabelLentgth"); }
    fw::PushButton* PBOk() const { return control<fw::PushButton>("PBOk"); }

    void PBOk_Action();
    void Event_Activate() override;
    // OK is the only way out.
    bool Event_CancelClose(bool) override { return true; }

private:
    void Layout();
    void CreateControls();
};
