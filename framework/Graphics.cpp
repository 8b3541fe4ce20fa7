#include "framework/Graphics.h"

#include "framework/Picture.h"

#include <QFontMetricsF>
#include <QImage>

namespace fw {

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
    if (y1 == y2) {
        FillRect(qMin(x1, x2), y1, qAbs(x2 - x1) + pw, ph);
    } else if (x1 == x2) {
        FillRect(x1, qMin(y1, y2), pw, qAbs(y2 - y1) + ph);
    } else {
        const int steps = qMax(qAbs(x2 - x1), qAbs(y2 - y1));
        for (int i = 0; i <= steps; ++i) {
            const int x = x1 + int(qRound(double(x2 - x1) * i / steps));
            const int y = y1 + int(qRound(double(y2 - y1) * i / steps));
            p.fillRect(x, y, pw, ph, toQColor(ForeColor));
        }
    }
}

Color Graphics::Pixel(int x, int y)
{
    if (!image_)
        return 0;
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
    const QImage& src = pic.image();
    QPainter& p = painter();
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QRect(x, y, w, h), src, QRect(sx, sy, sw, sh));
}

void Graphics::setFont(const QFont& font)
{
    if (font == font_)
        return;
    font_ = font;
    if (own_ || external_)
        painter().setFont(font_);
}

void Graphics::DrawString(const QString& text, int x, int y)
{
    QPainter& p = painter();
    p.setFont(font_);
    p.setPen(toQColor(ForeColor));
    p.drawText(x, y, text);
}

double Graphics::StringWidth(const QString& text) { return QFontMetricsF(font_).horizontalAdvance(text); }
int Graphics::StringHeight(const QString& text, double wrapWidth)
{
    const QRectF r = QFontMetricsF(font_).boundingRect(QRectF(0, 0, wrapWidth, 1e6), Qt::TextWordWrap, text);
    return int(r.height());
}

int Graphics::TextHeight() { return QFontMetricsF(font_).height(); }
int Graphics::TextAscent() { return QFontMetricsF(font_).ascent(); }

} // namespace fw
