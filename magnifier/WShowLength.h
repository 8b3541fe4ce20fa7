// The length dialog: the origin and extremity points, their extents and the distance in pixels.
// Shown modally; OK hides the markers and the dialog, which is never destroyed.
#pragma once
#include "magnifier/MeasuringDialog.h"

class WShowLength : public MarkerDialog, public fw::Implicit<WShowLength> {
    Q_OBJECT
public:
    WShowLength();

    void PBOk_Action();
    void Event_Activate() override;

private:
    void Layout();
    void CreateControls();
};
