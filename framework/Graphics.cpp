/*
 * Graphics draws either on a picture's QImage, through a painter it opens on first use and ends
 * when pixels are read back or on destruction, or through a painter lent by a canvas's paint
 * event. ForeColor, PenWidth, PenHeight and the font set the look.
 */
#include "framework/Graphics.h"

#include "framework/Picture.h"

#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <vector>

namespace fw {

// Walks the line in max(|dx|,|dy|) steps, putting a pw × ph rectangle at each rounded point. From
// (0,0) to (4,2) with a 2 × 2 pen there are 4 steps and 4 rows, and row 1 gets spans 0–2, 1–3 and
// 2–4, merged into one rectangle from 0 to 4.
QRegion PenStroke(int x1, int y1, int x2, int y2, int pw, int ph)
{
    pw = qMax(pw, 1);
    ph = qMax(ph, 1);
    const int top = qMin(y1, y2);
    const int rows = qAbs(y2 - y1) + ph;
    // The spans each row gets from the pen squares, merged: a region built row by row in the
    // banded order that QRegion keeps, in time proportional to the line's length.
    std::vector<std::vector<std::pair<int, int>>> spans;
    spans.resize(size_t(rows));
    const int steps = qMax(qAbs(x2 - x1), qAbs(y2 - y1));
    for (int i = 0; i <= steps; ++i) {
        const int x = steps ? x1 + int(qRound(double(x2 - x1) * i / steps)) : x1;
        const int y = steps ? y1 + int(qRound(double(y2 - y1) * i / steps)) : y1;
        for (int r = 0; r < ph; ++r)
            spans[size_t(y - top + r)].emplace_back(x, x + pw);
    }
    std::vector<QRect> rects;
    for (int r = 0; r < rows; ++r) {
        auto& row = spans[size_t(r)];
        std::sort(row.begin(), row.end());
        for (size_t k = 0; k < row.size();) {
            int left = row[k].first, right = row[k].second;
            // Spans that touch, whose start equals the current right end, merge too.
            for (++k; k < row.size() && row[k].first <= right; ++k)
                right = qMax(right, row[k].second);
            rects.emplace_back(left, top + r, right - left, 1);
        }
    }
    QRegion stroke;
    // setRects wants rectangles sorted by row, then by x, without overlap; they are built in that
    // order.
    stroke.setRects(rects.data(), int(rects.size()));
    return stroke;
}

Graphics::Graphics(QImage* target)
    : image_(target)
    , width_(target->width())
    , height_(target->height())
{
}

Graphics::Graphics(QPainter* painter, int width, int height)
    : external_(painter)
    , width_(width)
    , height_(height)
{
    // The painter's font is kept, so metrics agree with drawing until setFont.
    if (painter)
        font_ = painter->font();
}

Graphics::~Graphics() { end(); }

int Graphics::Width() const { return image_ ? image_->width() : width_; }
int Graphics::Height() const { return image_ ? image_->height() : height_; }

QPainter& Graphics::painter()
{
    if (external_)
        return *external_;
    // The image painter opens lazily, antialiasing off, with the current font.
    if (!own_) {
        own_ = std::make_unique<QPainter>(image_);
        own_->setRenderHint(QPainter::Antialiasing, false);
        own_->setFont(font_);
    }
    return *own_;
}

void Graphics::end()
{
    if (own_) {
        own_->end();
        own_.reset();
    }
}

void Graphics::FillRect(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    painter().fillRect(x, y, w, h, toQColor(ForeColor));
}

void Graphics::FillOval(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    QPainter& p = painter();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(toQColor(ForeColor));
    p.drawEllipse(x, y, w, h);
    p.restore();
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2)
{
    QPainter& p = painter();
    const int pw = qMax(PenWidth, 1), ph = qMax(PenHeight, 1);
    if (pw == 1 && ph == 1) {
        p.setPen(toQColor(ForeColor));
        p.drawLine(x1, y1, x2, y2);
        return;
    }
    // A thick pen is a pw x ph rectangle whose top-left follows the line.
    const QColor colour = toQColor(ForeColor);
    for (const QRect& r : PenStroke(x1, y1, x2, y2, pw, ph))
        p.fillRect(r, colour);
}

Color Graphics::Pixel(int x, int y)
{
    // A canvas target has no image to read, so its pixels read as 0.
    if (!image_)
        return 0;
    // The image painter is ended before reading; the next drawing call opens a new one through
    // painter().
    end();
    if (x < 0 || y < 0 || x >= image_->width() || y >= image_->height())
        return 0;
    return fromQRgb(image_->pixel(x, y));
}

void Graphics::DrawPicture(Picture& pic, int x, int y)
{
    DrawPicture(pic, x, y, pic.Width(), pic.Height(), 0, 0, pic.Width(), pic.Height());
}

void Graphics::DrawPicture(Picture& pic, int x, int y, int w, int h, int sx, int sy, int sw, int sh)
{
    if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0)
        return;
    const QImage src = pic.readImage();
    QPainter& p = painter();
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The source rectangle is scaled into the destination without smoothing.
    p.drawImage(QRect(x, y, w, h), src, QRect(sx, sy, sw, sh));
}

void Graphics::setFont(const QFont& font)
{
    if (font == font_)
        return;
    font_ = font;
    // A painter not yet opened takes font_ when painter() opens it.
    if (own_ || external_)
        painter().setFont(font_);
}

void Graphics::DrawString(const QString& text, int x, int y)
{
    QPainter& p = painter();
    // The font is set on each call, so text uses font_ even if the painter's font changed
    // elsewhere.
    p.setFont(font_);
    p.setPen(toQColor(ForeColor));
    p.drawText(x, y, text);
}

double Graphics::StringWidth(const QString& text) { return QFontMetricsF(font_).horizontalAdvance(text); }
int Graphics::StringHeight(const QString& text, double wrapWidth)
{
    // A very tall box leaves the height free while lines wrap at wrapWidth.
    const QRectF r = QFontMetricsF(font_).boundingRect(QRectF(0, 0, wrapWidth, 1e6), Qt::TextWordWrap, text);
    return int(r.height());
}

// Heights are truncated to whole pixels.
int Graphics::TextHeight() { return QFontMetricsF(font_).height(); }
int Graphics::TextAscent() { return QFontMetricsF(font_).ascent(); }

} // namespace fw
