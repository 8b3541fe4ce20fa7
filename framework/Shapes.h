// Controls that show a shape or a picture: a rounded rectangle with its fill colour (which can
// answer a mouse press) and an image well.
#pragma once
#include "framework/Color.h"
#include "framework/Picture.h"

#include <QLabel>
#include <QWidget>
#include <functional>

namespace fw {

class RoundRectangle : public QWidget {
    Q_OBJECT
public:
    RoundRectangle(QWidget* parent, const QString& name);

    Color FillColor() const { return fill_; }
    void setFillColor(Color c);
    Color BorderColor = 0x000000;
    int BorderWidth = 1;
    int OvalWidth = 5;
    int OvalHeight = 5;

    // A mouse button went down over the shape, at (x, y) in its own coordinates.
    std::function<bool(int x, int y)> MouseDown;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    Color fill_ = 0xFFFFFF;
};

class ImageWell : public QLabel {
    Q_OBJECT
public:
    ImageWell(QWidget* parent, const QString& name);
    // The picture, centred in the well; none shows nothing.
    void setImage(const PicturePtr& picture);
};

} // namespace fw
