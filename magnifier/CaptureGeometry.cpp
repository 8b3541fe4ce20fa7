#include "magnifier/CaptureGeometry.h"

#include "framework/Numbers.h"

#include <stdexcept>

namespace {

struct Axis {
    int64_t start, end, pad, dest;
};

// One axis: `a` is the shifted pointer, `size` the canvas size, `low` and `limit` the screen's near
// and far edges.
Axis span(int32_t a, int32_t size, int32_t zoom, int32_t low, int32_t limit)
{
    // Whole units left of (above) the pointer's unit: the canvas centre trunc(size / 2) then falls
    // in the pointer's block, since trunc(size / 2) / Z and (size / Z) / 2 truncate alike.
    const int64_t before = fw::toInt32((double(size) / zoom) / 2);
    // Units the canvas shows, the last one perhaps in part.
    const int64_t shown = (int64_t(size) + zoom - 1) / zoom;
    Axis s{ int64_t(a) - before, int64_t(a) - before + shown, 0, 0 };
    if (s.start < low) {
        s.pad = (low - s.start) * zoom;
        s.start = low;
    }
    if (limit < s.end)
        s.end = limit;
    s.dest = (s.end - s.start) * zoom;
    return s;
}

int32_t clamp32(int64_t v) { return fw::toInt32(double(v)); }

// Pixels of the capture's picture that cover `dest` canvas units.
int32_t captured(int64_t dest, double ratio, int32_t zoom)
{
    return fw::toInt32(fw::toInt32(double(dest) * ratio) / double(zoom));
}

} // namespace

CaptureRect CaptureRectangle(int32_t ax, int32_t ay, int32_t canvasW, int32_t canvasH, int32_t zoom,
                             double ratio, const ScreenLimits& limits)
{
    if (zoom < 1)
        throw std::invalid_argument("zoom factor below 1");
    const Axis x = span(ax, canvasW, zoom, limits.left, limits.right);
    const Axis y = span(ay, canvasH, zoom, limits.top, limits.bottom);
    CaptureRect r;
    r.left = clamp32(x.start);
    r.right = clamp32(x.end);
    r.padX = clamp32(x.pad);
    r.destW = clamp32(x.dest);
    r.capW = captured(x.dest, ratio, zoom);
    r.top = clamp32(y.start);
    r.bottom = clamp32(y.end);
    r.padY = clamp32(y.pad);
    r.destH = clamp32(y.dest);
    r.capH = captured(y.dest, ratio, zoom);
    return r;
}
