// Path markers and segments of module ModLoupe: their pictures and the rebuilding of a segment.
#include "framework/Exceptions.h"
#include "framework/System.h"
#include "magnifier/ModLoupe.h"
#include "magnifier/MW.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace ModLoupe {

namespace {
// A white picture of the screen's depth (a new picture is white all over).
fw::PicturePtr blank(int w, int h) { return std::make_shared<fw::Picture>(w, h, fw::Screen::Depth()); }

const TPt& pathPoint(int32_t i)
{
    if (i < 0 || i > UBound(AStep))
        throw fw::OutOfBoundsException("no path point " + std::to_string(i));
    return fw::deref(fw::deref(AStep[i], "empty path entry").P, "path point without a position");
}
} // namespace

fw::PicturePtr CreatePoint(int32_t radius, fw::Color c, bool circular)
{
    const int s = 2 * radius;
    fw::PicturePtr pic = blank(s, s);
    fw::PicturePtr mask = blank(s, s);
    for (auto& [target, colour] : { std::pair{ pic, c }, std::pair{ mask, fw::Color(0) } }) {
        fw::Graphics& g = target->graphics();
        g.ForeColor = colour;
        if (circular)
            g.FillOval(0, 0, s, s);
        else
            g.FillRect(0, 0, s, s);
    }
    pic->setMask(mask);
    return pic;
}

fw::PicturePtr CreateSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t t, fw::Color c)
{
    const int m = margin;
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    const int w = dx + 2 * m + t;
    const int h = dy + 2 * m + t;
    // Each end lies m pixels in from the edge on the side of its smaller coordinate.
    const int sx = x1 < x2 ? m : w - m - t;
    const int ex = x1 < x2 ? w - m - t : m;
    const int sy = y1 < y2 ? m : h - m - t;
    const int ey = y1 < y2 ? h - m - t : m;

    // White with the line drawn by a t x t pen in colour c; the mask white with the same line in
    // black. Both are kept as the line's shape: a segment costs memory by its length, not its box.
    const QRegion stroke = fw::PenStroke(sx, sy, ex, ey, t, t);
    fw::PicturePtr pic = fw::Picture::Shaped(w, h, { 0xFFFFFF, c, stroke }, fw::Screen::Depth());
    pic->setMask(fw::Picture::Shaped(w, h, { 0xFFFFFF, 0x000000, stroke }, fw::Screen::Depth()));
    return pic;
}

void UpdateSegment(int32_t k, int32_t i, int32_t j)
{
    if (k < 0)
        throw fw::OutOfBoundsException("no segment " + std::to_string(k));
    const TPt& a = pathPoint(i);
    const TPt& b = pathPoint(j);
    myPict = CreateSegment(a.X, a.Y, b.X, b.Y, e, SegmentColor);
    const int w = myPict->Width();
    const int h = myPict->Height();
    if (UBound(Segment) < k)
        Segment.resize(size_t(k) + 1);
    // The overlay that was there goes, and its window closes.
    auto segment = std::make_shared<TSegment>(0, 0, w, h, false, true);
    Segment[k] = segment;
    segment->Pict = myPict;
    segment->Mask = myPict->Mask(true);
    segment->setLeft(std::min(a.X, b.X) - margin - Shift);
    segment->setTop(std::min(a.Y, b.Y) - Shift - margin);
    segment->UpdateShow();
}

void RebuildSegmentsAround(int32_t i)
{
    if (i > 0)
        UpdateSegment(i - 1, i - 1, i);
    if (i <= UBound(Segment))
        UpdateSegment(i, i, i + 1);
}

TPointPtr NewMarker(const fw::PicturePtr& pict, int32_t index)
{
    TPointPtr marker = TPoint::Make(pict, index);
    marker->Offset = [] {
        const MW* w = MW::Existing();
        return w ? QPoint(w->MouseOffsetX, w->MouseOffsetY) : QPoint();
    };
    marker->DragStep = [](TPoint& m) { RebuildSegmentsAround(m.Index); };
    return marker;
}

} // namespace ModLoupe
