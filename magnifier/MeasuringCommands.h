// The measuring commands: zoom, grow and shrink, origin, extremity, path point, colour copy,
// offset reset and reticle. They work on the main window and the measuring state; the application
// object's menu handlers run them.
#pragma once
#include <cstdint>

namespace MeasuringCommands {

// Zoom factor n (1, 2, 4 or 8), with its check mark.
void Zoom(int32_t n);
// Grows (or shrinks) the main window's height by the fourth root of 2, within its limits; the
// window lays itself out again for the new height before the assignment returns. A window grown
// past the screen's edge moves left or up, as little as needed, to stay whole on the screen.
void Resize(bool grow);
// Sets the origin (marker 0) or the extremity (marker 1) at the shifted pointer, unless the other
// marker, once set, is at that very point.
void SetMarker(int k);
// The colour under the reticle goes to the clipboard as text: "hFF,h80,h00" in hexadecimal,
// "255,128,  0" in decimal. With another notation code the text area keeps (and copies) what it holds.
void CopyColor();
// Cancels the arrow-key shift.
void UndoShift();
// Appends a path point at the shifted pointer; from the second point on, a segment joins it to
// the previous one. The path grows only once the new marker is made.
void AddPoint();
// Shows or hides the reticle.
void ReticuleOnOff();

} // namespace MeasuringCommands
