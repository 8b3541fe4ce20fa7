// Drawing the magnifier's view into the picture of its canvas, one part of the canvas at a time:
// grey where the screen ends, the captured units as Z x Z blocks, and the reticle over them. A part
// drawn alone gets exactly the pixels that drawing the whole canvas gives it, so a tick redraws
// only what changed.
#pragma once
#include "framework/Color.h"
#include "magnifier/CaptureGeometry.h"
#include "magnifier/Reticle.h"

#include <QRect>
#include <QStaticText>
#include <vector>

namespace fw {
class Picture;
}

namespace MagnifiedView {

// The grey of the canvas where no screen is captured.
constexpr fw::Color Grey = 0x7F7F7F;

// Draws into `canvas`, inside `clip` (canvas units): the rectangle (padX, padY, destW, destH) of `r`
// shows the source rectangle (0, 0, capW, capH) of `captured` scaled by the zoom, every other unit
// is grey. `captured` is null when nothing of the screen is in view.
void DrawCapture(fw::Picture& canvas, fw::Picture* captured, const CaptureRect& r, int32_t zoom, const QRect& clip);

// The canvas units that show the captured pixels `changed` (in the capture's pixels), whole
// blocks, within the canvas; the whole canvas when the capture's pixels are not exact Z x Z blocks
// (a display ratio other than 1).
QRect CanvasArea(const CaptureRect& r, int32_t zoom, const QRect& changed, const QSize& canvas);

// The reticle for one canvas size and zoom: planned once, labels laid out once.
class ReticleDrawing {
public:
    // Plans anew when the size or the zoom differ from those of the last plan.
    void prepare(int32_t W, int32_t H, int32_t zoom);
    // Draws the plan in the colour, inside `clip`, over what the canvas holds.
    void draw(fw::Picture& canvas, fw::Color colour, const QRect& clip) const;

    const Reticle::Plan& plan() const { return plan_; }

private:
    bool planned_ = false;
    int32_t W_ = 0, H_ = 0, zoom_ = 0;
    Reticle::Plan plan_;
    std::vector<QStaticText> labels_;
    // Around each label, with room to spare: the canvas units its drawing can touch.
    std::vector<QRect> boxes_;
    double ascent_ = 0;
};

} // namespace MagnifiedView
