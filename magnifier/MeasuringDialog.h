// What the measuring dialogs share: their window design, and for the length and scale dialogs the
// origin and extremity markers shown over the measured points while the dialog is up, with the
// labels of their coordinates and the OK button.
#pragma once
#include "framework/Controls.h"
#include "framework/Window.h"
#include "magnifier/TPoint.h"

#include <QString>

namespace MeasuringDialog {

// A movable modal dialog of that size in the dialogs' face, not resizable, without close box,
// above the program's floating windows, filled by its activation handler as soon as it is shown.
void ApplyDesign(fw::Window& w, const char* name, int width, int height);

// A one-line label of a measuring dialog, in the dialogs' face.
fw::Label* MakeLabel(QWidget* parent, const char* name, QRect geometry, Qt::Alignment align,
                     fw::Color color = 0x000000);
// The dialog's default button, pressed by Return.
fw::PushButton* MakeOkButton(QWidget* parent, QRect geometry, std::function<void()> action);

// prefix + the number right-aligned in four characters + " pixels".
QString PixelsText(const QString& prefix, int32_t v);

} // namespace MeasuringDialog

// A dialog about the origin and extremity markers: the length and scale dialogs.
class MarkerDialog : public fw::Window {
public:
    fw::Label* LabelOrg() const { return control<fw::Label>("LabelOrg"); }
    fw::Label* LabelExt() const { return control<fw::Label>("LabelExt"); }
    fw::Label* LabelDx() const { return control<fw::Label>("LabelDx"); }
    fw::Label* LabelDy() const { return control<fw::Label>("LabelDy"); }
    fw::Label* LabelLentgth() const { return control<fw::Label>("LabelLentgth"); }
    fw::PushButton* PBOk() const { return control<fw::PushButton>("PBOk"); }

    // OK is the only way out.
    bool Event_CancelClose(bool) override { return true; }

protected:
    struct Points {
        const TPt& org;
        const TPt& ext;
    };
    // Shows the origin, then the extremity marker, each placed centred on its point, asks the
    // magnifier to redraw and writes the two points into LabelOrg and LabelExt. The nil-object
    // failure when a marker or its point is missing.
    Points ShowMarkedPoints();
    // Hides the origin, then the extremity marker, and asks the magnifier to redraw.
    static void HideMarkers();
};
