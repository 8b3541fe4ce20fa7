/*
 * Draws the magnified capture and the reticle into a canvas picture's pixels, limited to a clip
 * rectangle. DrawCapture copies blocks row by row when each captured pixel covers exactly zoom x
 * zoom canvas units, and lets the toolkit scale the picture otherwise. CanvasArea turns a changed
 * capture rectangle into the canvas rectangle that must be redrawn. ReticleDrawing keeps one plan
 * and its prepared labels for each canvas size and zoom. prepare must run before draw, which
 * writes the axis-aligned lines straight into the pixels and paints only the labels whose box
 * meets the clip.
 */
#include "magnifier/MagnifiedView.h"

#include "framework/Graphics.h"
#include "framework/Picture.h"

#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <cstring>

namespace MagnifiedView {

namespace {

// Gives a 0xRRGGBB colour full alpha, for the direct 32-bit pixel writes below.
constexpr uint32_t opaque(fw::Color c) { return 0xFF000000u | c; }

// The capture's pixels fall on whole Z x Z blocks of the canvas.
bool exactBlocks(const CaptureRect& r, int32_t zoom)
{
    // The products are taken in 64 bits so capW * zoom cannot overflow int; for example, capW 72
    // at zoom 8 must equal a destW of 576.
    return r.capW > 0 && r.capH > 0 && int64_t(r.capW) * zoom == r.destW && int64_t(r.capH) * zoom == r.destH;
}

// One row of blocks: n canvas units from `src` on, each source pixel zoom units wide, the first
// one cut by `skip` units.
void magnifyRow(uint32_t* out, const uint32_t* src, int skip, int n, int32_t zoom)
{
    // At zoom 1 the row is a plain copy of n pixels.
    if (zoom == 1) {
        std::memcpy(out, src, size_t(n) * 4);
        return;
    }
    // The first source pixel is cut by skip: at zoom 4 with skip 1 it fills 3 units, and fewer
    // when n is smaller.
    int first = std::min(zoom - skip, n);
    std::fill(out, out + first, *src++);
    out += first;
    n -= first;
    // Whole blocks follow; any remainder shorter than zoom becomes a cut last block.
    for (; n >= zoom; n -= zoom, out += zoom, ++src)
        std::fill(out, out + zoom, *src);
    if (n > 0)
        std::fill(out, out + n, *src);
}

// The captured pixels drawn as blocks, and grey around them, by rows.
void drawBlocks(QImage& canvas, const QImage* src, const CaptureRect& r, int32_t zoom, const QRect& area)
{
    const uint32_t grey = opaque(Grey);
    QRect dest;
    // dest stays empty unless the blocks are exact and the capture holds capW x capH pixels, and
    // an empty dest turns the whole area grey.
    if (src && exactBlocks(r, zoom) && r.capW <= src->width() && r.capH <= src->height())
        dest = QRect(r.padX, r.padY, r.destW, r.destH) & area;
    const uint32_t* above = nullptr;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* line = reinterpret_cast<uint32_t*>(canvas.scanLine(y));
        if (dest.isEmpty() || y < dest.top() || y > dest.bottom()) {
            std::fill(line + area.left(), line + area.right() + 1, grey);
            continue;
        }
        std::fill(line + area.left(), line + dest.left(), grey);
        std::fill(line + dest.right() + 1, line + area.right() + 1, grey);
        // Canvas rows inside one block show the same source row. Only the first row of each block,
        // or dest's top row, is magnified, and the rows under it copy from the row above.
        if (y > dest.top() && (y - r.padY) % zoom != 0) {
            // The same screen row as the canvas row above.
            std::memcpy(line + dest.left(), above + dest.left(), size_t(dest.width()) * 4);
        } else {
            // The source row is (y - padY) / zoom; for example, y 13 with padY 5 at zoom 4 reads
            // row 2.
            const auto* s = reinterpret_cast<const uint32_t*>(src->constScanLine((y - r.padY) / zoom));
            const int from = dest.left() - r.padX;
            // from is the area's left edge inside dest: from / zoom is the first source pixel and
            // from % zoom the units of it that lie left of the area. For example, from 10 at zoom
            // 4 gives pixel 2 with a skip of 2.
            magnifyRow(line + dest.left(), s + from / zoom, from % zoom, dest.width(), zoom);
        }
        above = line;
    }
}

} // namespace

void DrawCapture(fw::Picture& canvas, fw::Picture* captured, const CaptureRect& r, int32_t zoom, const QRect& clip)
{
    QImage& img = canvas.mutableImage();
    const QRect area = clip & img.rect();
    if (area.isEmpty())
        return;
    const QImage* src = captured ? &captured->image() : nullptr;
    // With no capture or an empty capture rectangle, drawBlocks greys the area; with exact blocks
    // it copies the blocks.
    if (!src || exactBlocks(r, zoom) || r.capW <= 0 || r.capH <= 0) {
        drawBlocks(img, src, r, zoom, area);
        return;
    }
    // Pixels that are no whole blocks (another display ratio): scaled by the toolkit.
    fw::Graphics& g = canvas.graphics();
    QPainter& p = g.painter();
    p.save();
    p.setClipRect(area);
    g.ForeColor = Grey;
    // Fills the whole picture, but the painter's clip limits the grey to area.
    g.FillRect(0, 0, img.width(), img.height());
    // Scales the source rectangle (0, 0, capW, capH) onto the rectangle (padX, padY, destW,
    // destH).
    g.DrawPicture(*captured, r.padX, r.padY, r.destW, r.destH, 0, 0, r.capW, r.capH);
    p.restore();
}

QRect CanvasArea(const CaptureRect& r, int32_t zoom, const QRect& changed, const QSize& canvas)
{
    const QRect whole(QPoint(0, 0), canvas);
    // Nothing changed gives an empty rectangle, so the tick draws nothing.
    if (changed.isEmpty())
        return QRect();
    // Without exact blocks the changed pixels map to no known block rectangle, so the whole canvas
    // is redrawn.
    if (!exactBlocks(r, zoom))
        return whole;
    // For example, padX 3 at zoom 4 with a change at left 5, width 2, gives canvas x 23, width 8.
    const QRect blocks(r.padX + changed.left() * zoom, r.padY + changed.top() * zoom, changed.width() * zoom,
                       changed.height() * zoom);
    return blocks & whole;
}

void ReticleDrawing::prepare(int32_t W, int32_t H, int32_t zoom)
{
    // The same size and zoom keep the plan and the labels already laid out.
    if (planned_ && W == W_ && H == H_ && zoom == zoom_)
        return;
    // A 1 x 1 scratch picture only lends its graphics for measuring text in the label font.
    fw::Picture scratch(1, 1);
    fw::Graphics& g = scratch.graphics();
    g.setFont(Reticle::LabelFont());
    // The height of "1" in the label font is the text height handed to the plan.
    const int32_t th = g.StringHeight(QStringLiteral("1"), 1000);
    plan_ = Reticle::MakePlan(W, H, zoom, th, [&g](const QString& t) { return g.StringWidth(t); });
    // The plan's label y is a baseline, while drawStaticText takes a top-left point; subtracting
    // the ascent converts one to the other.
    ascent_ = QFontMetricsF(g.font()).ascent();
    labels_.clear();
    boxes_.clear();
    for (const Reticle::Label& l : plan_.labels) {
        QStaticText text(l.text);
        text.setTextFormat(Qt::PlainText);
        text.prepare(QTransform(), g.font());
        labels_.push_back(text);
        // Each box is aligned to whole units and padded by 3 on every side; draw skips a label
        // whose box misses the clip.
        boxes_.push_back(QRectF(QPointF(l.x, l.y - ascent_), text.size()).toAlignedRect().adjusted(-3, -3, 3, 3));
    }
    W_ = W;
    H_ = H;
    zoom_ = zoom;
    planned_ = true;
}

void ReticleDrawing::draw(fw::Picture& canvas, fw::Color colour, const QRect& clip) const
{
    QImage& img = canvas.mutableImage();
    const QRect area = clip & img.rect();
    if (area.isEmpty())
        return;
    const uint32_t pen = opaque(colour);
    // The plan's lines all run along the axes (the axes and the ticks across them): written
    // straight into the pixels, both ends included.
    for (const Reticle::Line& l : plan_.lines) {
        // Clamping the ends to area makes a line that lies outside give x1 > x2 or y1 > y2, so the
        // loop writes nothing.
        const int x1 = std::max(std::min(l.x1, l.x2), area.left());
        const int x2 = std::min(std::max(l.x1, l.x2), area.right());
        const int y1 = std::max(std::min(l.y1, l.y2), area.top());
        const int y2 = std::min(std::max(l.y1, l.y2), area.bottom());
        for (int y = y1; y <= y2 && x1 <= x2; ++y) {
            auto* line = reinterpret_cast<uint32_t*>(img.scanLine(y));
            std::fill(line + x1, line + x2 + 1, pen);
        }
    }
    if (labels_.empty())
        return;
    fw::Graphics& g = canvas.graphics();
    g.setFont(Reticle::LabelFont());
    QPainter& p = g.painter();
    p.save();
    // The painter gets a clip only when area is not the whole picture.
    if (area != img.rect())
        p.setClipRect(area);
    p.setPen(fw::toQColor(colour));
    for (size_t i = 0; i < labels_.size(); ++i)
        if (boxes_[i].intersects(area))
            p.drawStaticText(QPointF(plan_.labels[i].x, plan_.labels[i].y - ascent_), labels_[i]);
    p.restore();
}

} // namespace MagnifiedView
