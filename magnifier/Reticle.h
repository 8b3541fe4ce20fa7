// The reticle over the magnified view: two axes through the canvas centre, and ticks along both
// axes in the four directions, every s canvas units, with a longer (major) tick every M units and a
// label at a major tick (the distance from the centre in screen units) when it keeps clear of the
// last label drawn in the same direction.
#pragma once
#include <QFont>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Reticle {

// s: tick step in canvas units; M: major period in canvas units; u: screen units per tick.
struct Steps {
    int32_t s, M, u;
};
// The steps of zoom 1, 2, 4 and 8; none for any other zoom (then only the axes are drawn).
std::optional<Steps> StepsFor(int32_t zoom);

enum class Kind { Axis, Minor, Major, Intermediate };

struct Line {
    Kind kind;
    int32_t x1, y1, x2, y2;
    bool operator==(const Line&) const = default;
};

// A label: its text, its left edge and its baseline.
struct Label {
    QString text;
    int32_t x, y;
    bool operator==(const Label&) const = default;
};

struct Plan {
    // In drawing order: the axes, then the runs right, left, down, up. Every line is horizontal or
    // vertical.
    std::vector<Line> lines;
    std::vector<Label> labels; // in the same order
};

// Width of a text in the labels' font.
using TextWidth = std::function<double(const QString&)>;

// Everything to draw on a W x H canvas at the given zoom; th is the labels' text height.
// Ticks and labels that fall outside the canvas are part of the plan (they are clipped).
Plan MakePlan(int32_t W, int32_t H, int32_t zoom, int32_t th, const TextWidth& width);

// The labels' font: DejaVu Sans, 11 pixels (two-digit labels about 14 units wide, text height 12).
QFont LabelFont();

} // namespace Reticle
