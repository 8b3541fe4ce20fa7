// Where the magnifier's view comes from on the screen and where it goes on the canvas.
//
// The canvas shows screen units as exact Z x Z blocks. The canvas unit trunc(W / 2) (the vertical
// axis of the reticle) falls in the block of the unit at the shifted pointer, whose colour the
// status text reports; the rows likewise. The captured span covers the whole canvas; where it would
// leave the main screen's available area (wherever that area lies in the global coordinates) it is
// cut and the canvas shows grey there.
#pragma once
#include <cstdint>

struct CaptureRect {
    // The shown span in screen units: left and top inclusive, right and bottom exclusive.
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    // Grey canvas units before the first captured column and row (the screen's left or top edge).
    int32_t padX = 0, padY = 0;
    // Canvas units the captured span is drawn into: (right - left) x Z by (bottom - top) x Z.
    int32_t destW = 0, destH = 0;
    // Rectangle (left, top, capW, capH) asked of the screen capture, and the source rectangle
    // (0, 0, capW, capH) of its picture that is drawn: the span at Ratio pixels per unit.
    int32_t capW = 0, capH = 0;

    bool operator==(const CaptureRect&) const = default;
};

// The part of the screen that the view shows, in global screen units: left and top inclusive, right
// and bottom exclusive.
struct ScreenLimits {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// ax, ay: shifted pointer; canvasW, canvasH: canvas size; zoom: 1, 2, 4 or 8 (any zoom of 1 or
// more works; below 1 throws std::invalid_argument); ratio: pixels per screen unit; limits: the
// main screen's available area.
// An empty or negative capW or capH means that nothing of the screen is in view; the values are
// passed on as they are.
CaptureRect CaptureRectangle(int32_t ax, int32_t ay, int32_t canvasW, int32_t canvasH, int32_t zoom,
                             double ratio, const ScreenLimits& limits);
