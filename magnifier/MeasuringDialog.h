// What the length and scale dialogs share: the origin and extremity markers shown over the measured
// points while the dialog is up, and the labels of their coordinates.
#pragma once
#include "framework/Controls.h"
#include "magnifier/TPoint.h"

#include <QString>

namespace MeasuringDialog {

// The origin (0) or extremity (1) marker, with its point: the nil-object failure when either is
// missing.
TPoint& Marker(int k);
const TPt& MarkerPoint(int k);

// Shows the origin, then the extremity marker, each placed centred on its point, and asks the
// magnifier to redraw.
void ShowMarkers();
// Hides the origin, then the extremity marker, and asks the magnifier to redraw.
void HideMarkers();

// prefix + the number right-aligned in four characters + " pixels".
QString PixelsText(const QString& prefix, int32_t v);
// prefix + x and y right-aligned in four characters, joined by "," + " pixels".
QString PointText(const QString& prefix, const TPt& p);

// A one-line label of a measuring dialog, in the system font.
fw::Label* MakeLabel(QWidget* parent, const char* name, QRect geometry, Qt::Alignment align,
                     fw::Color color = 0x000000);

// Asks the magnifier to draw anew at its next tick, when the main window exists.
void RequestRedraw();

} // namespace MeasuringDialog
