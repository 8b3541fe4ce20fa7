/*
 * Turns an overlay's mask and picture into QRegions, working row by row on half-open spans of
 * pixels. Opaque takes the mask's shape when it has one, or otherwise scans its pixels, counting
 * grey below 128 as opaque. PlainColour tests whether the picture has a single RGB colour over a
 * region. WithHolesFilled splits each row into gaps and joins gaps that overlap in neighbouring
 * rows with a union-find. It then puts back the gaps that are not linked to the area's edge. Rows
 * are sorted and merged before fromRows builds the region.
 */
#include "plugins/OverlayShape.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace OverlayShape {

namespace {

using Span = std::pair<int, int>;  // [left, right)
using Rows = std::vector<std::vector<Span>>;

// A region built from its rows' spans, each row sorted and without touching spans, in the banded
// order that QRegion keeps.
QRegion fromRows(const Rows& rows)
{
    // Each span becomes a rect one pixel tall at its row's y. setRects relies on the banded order
    // that the callers keep: rows top to bottom, and spans sorted and apart within a row.
    std::vector<QRect> rects;
    for (size_t y = 0; y < rows.size(); ++y)
        for (const Span& s : rows[y])
            rects.emplace_back(s.first, int(y), s.second - s.first, 1);
    QRegion r;
    r.setRects(rects.data(), int(rects.size()));
    return r;
}

// Sorts a row's spans and joins those that overlap or touch.
void sortAndMerge(std::vector<Span>& row)
{
    // After sorting by left edge, a span that starts at or before the last merged right edge joins
    // it: [0,3), [3,5), [7,9) become [0,5), [7,9).
    std::sort(row.begin(), row.end());
    std::vector<Span> merged;
    for (const Span& s : row) {
        if (!merged.empty() && s.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, s.second);
        else
            merged.push_back(s);
    }
    row = std::move(merged);
}

// The region's spans row by row, inside a size-sized area.
Rows rowsOf(const QRegion& region, QSize size)
{
    // A negative height gives no rows. The region is clipped to the area so every y indexes a row,
    // and QRect's right() is inclusive, hence the + 1.
    Rows rows(size_t(std::max(size.height(), 0)), std::vector<Span>());
    for (const QRect& r : region & QRect(QPoint(0, 0), size))
        for (int y = r.top(); y <= r.bottom(); ++y)
            rows[size_t(y)].emplace_back(r.left(), r.right() + 1);
    for (auto& row : rows)
        sortAndMerge(row);
    return rows;
}

// A union-find over gap numbers; find halves the path as it climbs, and join hangs one root under
// the other without ranks.
struct Sets {
    std::vector<size_t> parent;
    size_t find(size_t i)
    {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    }
    void join(size_t a, size_t b) { parent[find(a)] = find(b); }
};

} // namespace

QRegion Opaque(fw::Picture& mask)
{
    const QRect all(0, 0, mask.Width(), mask.Height());
    if (const auto& shape = mask.shape()) {
        // In a shape, the region is where the ink lies; each colour counts as opaque when it is
        // darker than mid-grey. When both colours agree, the mask is all opaque or all clear.
        const bool inkOpaque = qGray(shape->ink) < 128;
        const bool groundOpaque = qGray(shape->ground) < 128;
        if (inkOpaque == groundOpaque)
            return inkOpaque ? QRegion(all) : QRegion();
        return inkOpaque ? shape->region : QRegion(all) - shape->region;
    }
    const QImage& m = mask.image();
    Rows rows(size_t(m.height()), std::vector<Span>());
    for (int y = 0; y < m.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(m.constScanLine(y));
        // Each row is read as alternating runs: light pixels are skipped, then a dark run [start,
        // x) is kept.
        for (int x = 0; x < m.width();) {
            while (x < m.width() && qGray(line[x]) >= 128)
                ++x;
            const int start = x;
            while (x < m.width() && qGray(line[x]) < 128)
                ++x;
            if (x > start)
                rows[size_t(y)].emplace_back(start, x);
        }
    }
    return fromRows(rows);
}

std::optional<fw::Color> PlainColour(fw::Picture& pict, const QRegion& region)
{
    if (region.isEmpty())
        return std::nullopt;
    if (const auto& shape = pict.shape()) {
        // The region lies wholly in the ink, giving ink, or wholly outside it, giving ground; a
        // region across both has no one colour.
        if ((region - shape->region).isEmpty())
            return shape->ink;
        if ((region & shape->region).isEmpty())
            return shape->ground;
        return std::nullopt;
    }
    const QImage& img = pict.image();
    std::optional<QRgb> colour;
    // The region is clipped to the image. Alpha is masked off so only RGB is compared, and the
    // first differing pixel ends the scan.
    for (const QRect& r : region & img.rect())
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb c = line[x] & 0xFFFFFF;
                if (!colour)
                    colour = c;
                else if (*colour != c)
                    return std::nullopt;
            }
        }
    // A region lying outside the image has no colour.
    if (!colour)
        return std::nullopt;
    return fw::Color(*colour);
}

QRegion WithHolesFilled(const QRegion& region, QSize size)
{
    const int w = size.width(), h = size.height();
    if (w <= 0 || h <= 0)
        return region;
    Rows rows = rowsOf(region, size);
    // The gaps of each row, numbered; gaps of neighbouring rows that overlap are joined, and the
    // gaps that touch the area's edge are outside.
    Rows gaps(rows.size());
    // first[y] is the number of the first gap of row y, so gaps are numbered in sequence across
    // rows. outside is one past the last gap. A row with span [2,5) in width 8 has gaps [0,2) and
    // [5,8).
    std::vector<size_t> first(rows.size() + 1, 0);
    for (size_t y = 0; y < rows.size(); ++y) {
        int x = 0;
        for (const Span& s : rows[y]) {
            if (s.first > x)
                gaps[y].emplace_back(x, s.first);
            x = s.second;
        }
        if (x < w)
            gaps[y].emplace_back(x, w);
        first[y + 1] = first[y] + gaps[y].size();
    }
    const size_t outside = first.back();
    Sets sets{ std::vector<size_t>(outside + 1) };
    std::iota(sets.parent.begin(), sets.parent.end(), 0);
    for (size_t y = 0; y < gaps.size(); ++y) {
        for (size_t k = 0; k < gaps[y].size(); ++k) {
            const Span& g = gaps[y][k];
            // Gaps in the top or bottom row, or touching the left or right edge, join outside.
            if (y == 0 || y + 1 == gaps.size() || g.first == 0 || g.second == w)
                sets.join(first[y] + k, outside);
            if (y == 0)
                continue;
            for (size_t j = 0; j < gaps[y - 1].size(); ++j) {
                const Span& a = gaps[y - 1][j];
                // Half-open spans overlap only when they share a column, so [0,2) and [2,4) stay
                // apart: gaps that touch at a corner are not joined.
                if (a.first < g.second && g.first < a.second)
                    sets.join(first[y - 1] + j, first[y] + k);
            }
        }
    }
    // The holes go back into their rows.
    for (size_t y = 0; y < gaps.size(); ++y) {
        bool added = false;
        for (size_t k = 0; k < gaps[y].size(); ++k)
            if (sets.find(first[y] + k) != sets.find(outside)) {
                rows[y].push_back(gaps[y][k]);
                added = true;
            }
        if (added)
            sortAndMerge(rows[y]);
    }
    return fromRows(rows);
}

} // namespace OverlayShape
