/*
 * Paints a rounded rectangle with an optional border and hands mouse presses to a callback. Also
 * shows a picture centred in a label.
 */
#include "framework/Shapes.h"

#include "framework/Guard.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace fw {

RoundRectangle::RoundRectangle(QWidget* parent, const QString& name)
    : QWidget(parent)
{
    setObjectName(name);
}

void RoundRectangle::setFillColor(Color c)
{
    // Drops every bit above the low 24: 0xFF123456 becomes 0x123456.
    fill_ = c & 0xFFFFFF;
    update();
}

void RoundRectangle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the outline, so insetting by half its width keeps the border inside
    // the widget. A width of 4 insets by 2.
    const qreal inset = BorderWidth / 2.0;
    const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    p.setBrush(toQColor(fill_));
    if (BorderWidth > 0)
        p.setPen(QPen(toQColor(BorderColor), BorderWidth));
    else
        p.setPen(Qt::NoPen);
    // The radii are half the oval sizes: 5 gives 2.5.
    p.drawRoundedRect(r, OvalWidth / 2.0, OvalHeight / 2.0);
}

void RoundRectangle::mousePressEvent(QMouseEvent* e)
{
    bool handled = false;
    if (MouseDown) {
        const QPoint at = e->position().toPoint();
        guard([&] { handled = MouseDown(at.x(), at.y()); });
    }
    // A press the callback did not return true for goes on to QWidget's default handling.
    if (!handled)
        QWidget::mousePressEvent(e);
}

ImageWell::ImageWell(QWidget* parent, const QString& name)
    : QLabel(parent)
{
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
}

void ImageWell::setImage(const PicturePtr& picture)
{
    // A null picture clears the label.
    if (picture)
        setPixmap(QPixmap::fromImage(picture->readImage()));
    else
        clear();
}

} // namespace fw
