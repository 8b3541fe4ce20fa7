/*
 * MakePlan works out the reticle's lines and labels without drawing anything. The caller supplies
 * the text-width function, so a plan can be built apart from any painting. The axes come first.
 * Then four runs go outward from the centre. Each run adds a tick every s canvas units and a major
 * tick every M units. A label goes at a major tick only if it stays clear of the previous label of
 * its run.
 */
#include "magnifier/Reticle.h"

#include "framework/Numbers.h"

namespace Reticle {

namespace {

using fw::toInt32;

// Half-lengths of the ticks, measured across the axis.
constexpr int32_t MinorHalf = 2;
constexpr int32_t MajorHalf = 5;
constexpr int32_t IntermediateHalf = 4;
// Labels sit 7 units off the axis, 2 units beyond the end of a major tick.
constexpr int32_t LabelGap = MajorHalf + 2;

// One run of ticks along an axis, outwards from the centre. Horizontal runs put their ticks across
// the horizontal axis at x = p; vertical runs across the vertical axis at y = p.
struct Run {
    bool horizontal;
    int32_t step;  // +1 or -1
};

} // namespace

std::optional<Steps> StepsFor(int32_t zoom)
{
    switch (zoom) {
    // At zoom 1, ticks fall every 5 units and every fourth tick (distance 20) is major, labelled
    // 5·i. At zoom 2, every fifth tick of 4 units is major.
    case 1: return Steps{ 5, 20, 5 };
    case 2: return Steps{ 4, 5, 2 };
    case 4: return Steps{ 4, 40, 1 };
    case 8: return Steps{ 8, 40, 1 };
    default: return std::nullopt;
    }
}

Plan MakePlan(int32_t W, int32_t H, int32_t zoom, int32_t th, const TextWidth& width)
{
    Plan plan;
    const double halfW = W / 2.0;
    const double halfH = H / 2.0;
    // The axes use the rounded centre. Ticks are computed from the unrounded halves.
    const int32_t cx = toInt32(halfW);
    const int32_t cy = toInt32(halfH);
    plan.lines.push_back({ Kind::Axis, 0, cy, W, cy });
    plan.lines.push_back({ Kind::Axis, cx, 0, cx, H });

    const std::optional<Steps> steps = StepsFor(zoom);
    // For an unknown zoom, the plan holds only the two axes.
    if (!steps)
        return plan;
    const auto [s, M, u] = *steps;

    // k is the half-length. A horizontal run's tick is a vertical line at x = p, and a vertical
    // run's tick is a horizontal line at y = p.
    auto tick = [&](Kind kind, bool horizontal, int32_t p, int32_t k) {
        if (horizontal)
            plan.lines.push_back({ kind, p, toInt32(halfH - k), p, toInt32(halfH + k) });
        else
            plan.lines.push_back({ kind, toInt32(halfW - k), p, toInt32(halfW + k), p });
    };

    for (const Run run : { Run{ true, 1 }, Run{ true, -1 }, Run{ false, 1 }, Run{ false, -1 } }) {
        const double half = run.horizontal ? halfW : halfH;
        const int32_t size = run.horizontal ? W : H;
        int32_t p = run.horizontal ? cx : cy;
        // The last label's left edge (horizontal runs) or tick (vertical runs).
        int32_t last;
        // The start values set the first label's room. On the right run a label needs tw < lx. On
        // the left run it needs tw < cx − lx. On a vertical run it needs a gap measured from one
        // step before the centre.
        if (run.horizontal)
            last = run.step > 0 ? 0 : cx;
        else
            last = toInt32(run.step > 0 ? halfH - s : halfH + s);

        // The condition tests the p of the previous pass. A run therefore adds one tick past W or
        // H going forward, or continues until p is at or below −size/2 going backward.
        for (int32_t i = 0; run.step > 0 ? p < size : -size / 2.0 < p; i += run.step) {
            p = toInt32(half + double(i) * s);
            // On backward runs i is negative, so the remainder may be negative. The test against 0
            // holds for both signs.
            const int32_t distance = i * s;
            if (distance % M != 0) {
                tick(Kind::Minor, run.horizontal, p, MinorHalf);
            } else {
                tick(Kind::Major, run.horizontal, p, MajorHalf);
                // The centre's major tick is planned once in each run and is never labelled.
                if (i != 0) {
                    if (run.horizontal) {
                        const QString text = QString::number(u * i);
                        const int32_t tw = toInt32(width(text));
                        const int32_t lx = toInt32(p - tw / 2.0);
                        // For example, with W = 300 at zoom 1, i = 4 puts p at 170. A 14-unit-wide
                        // label then gets lx = 163, and 14 < 163 − 0 keeps it.
                        if (run.step > 0 ? tw < lx - last : tw < last - lx) {
                            plan.labels.push_back({ text, lx, toInt32(halfH - LabelGap) });
                            last = lx;
                        }
                    } else {
                        // The sign is flipped, so ticks below the centre (where y grows) read
                        // negative.
                        const QString text = QString::number(-u * i);
                        // Vertical labels need more than two text heights between their ticks.
                        if (run.step > 0 ? 2 * th < p - last : 2 * th < last - p) {
                            // The baseline sits a third of the text height below the tick.
                            plan.labels.push_back({ text, toInt32(halfW + LabelGap), toInt32(p + th / 3.0) });
                            last = p;
                        }
                    }
                }
            }
            // At zoom 4, an extra tick is added every 20 units. It is added after the minor or
            // major tick at the same p, so at multiples of 40 both are planned.
            if (zoom == 4 && distance % 20 == 0)
                tick(Kind::Intermediate, run.horizontal, p, IntermediateHalf);
        }
    }
    return plan;
}

QFont LabelFont()
{
    // The pixel size keeps the labels the same height in canvas units at any screen resolution.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    return f;
}

} // namespace Reticle
