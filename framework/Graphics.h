// Drawing on a picture or on a control being painted. Coordinates are integers in canvas units;
// the drawing colour is ForeColor, lines are PenWidth x PenHeight thick.
#pragma once
#include "framework/Color.h"

#include <QFont>
#include <QPainter>
#include <QRegion>
#include <QString>
#include <memory>

class QImage;

namespace fw {

class Picture;

// What a pw x ph pen covers while its top-left corner runs from (x1, y1) to (x2, y2), one step
// per pixel of the longer axis.
QRegion PenStroke(int x1, int y1, int x2, int y2, int pw, int ph);

class Graphics {
public:
    // Draws into an image; the painter is opened on first use and closed by end().
    explicit Graphics(QImage* target);
    // Draws through a painter that somebody else owns (a control being painted).
    Graphics(QPainter* painter, int width, int height);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    Color ForeColor = 0;
    int PenWidth = 1;
    int PenHeight = 1;

    int Width() const;
    int Height() const;

    void FillRect(int x, int y, int w, int h);
    void FillOval(int x, int y, int w, int h);
    void DrawLine(int x1, int y1, int x2, int y2);
    Color Pixel(int x, int y);

    void DrawPicture(Picture& pic, int x, int y);
    // The source rectangle of pic scaled into the destination rectangle, pixel for pixel
    // (no smoothing).
    void DrawPicture(Picture& pic, int x, int y, int w, int h, int sx, int sy, int sw, int sh);

    const QFont& font() const { return font_; }
    void setFont(const QFont& font);
    void DrawString(const QString& text, int x, int y);
    double StringWidth(const QString& text);
    int TextHeight();
    // Height of a text wrapped at wrapWidth, truncated to an integer.
    int StringHeight(const QString& text, double wrapWidth);
    int TextAscent();

    // Ends the painter opened on an image (the image can then be read or copied safely).
    void end();
    QPainter& painter();

private:
    QImage* image_ = nullptr;
    QPainter* external_ = nullptr;
    std::unique_ptr<QPainter> own_;
    int width_ = 0;
    int height_ = 0;
    QFont font_;
};

} // namespace fw
