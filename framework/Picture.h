// Pictures with graphics and masks. A picture is a 32-bit RGB image; its mask is another picture
// of the same size whose grey value gives the transparency: black opaque, white transparent.
// A picture that is one colour over a shape on a plain ground (a line, a disc) can be kept as that
// shape, without pixels: it costs memory in proportion to its shape, not to its size, and gets its
// pixels only when somebody draws into it or reads them whole. Likewise a JPEG picture read from a
// file is kept as the file's bytes (a tenth of its pixels or less) until somebody draws into it or
// reads its pixels whole; drawing it elsewhere decodes it for that drawing only.
#pragma once
#include "framework/Color.h"
#include "framework/Graphics.h"

#include <QImage>
#include <QRegion>
#include <QString>
#include <memory>
#include <optional>

namespace fw {

class Picture {
public:
    // A blank (white) picture; depth is recorded as the requested colour depth.
    Picture(int width, int height, int depth = 32);
    // Wraps an image; an image with an alpha channel gives the picture a mask from it.
    explicit Picture(const QImage& image);
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // Reads a JPEG, PNG or TIFF file (format recognised from the contents, a plain TIFF file read by
    // Tiff.h); none when unreadable.
    static std::shared_ptr<Picture> Open(const QString& path);

    // A width x height picture of colour `ground`, with colour `ink` over `shape` (clipped to the
    // picture), kept as that shape.
    struct Shape {
        Color ground = 0xFFFFFF;
        Color ink = 0;
        QRegion region;
    };
    static std::shared_ptr<Picture> Shaped(int width, int height, Shape shape, int depth = 32);
    // The shape, while the picture is kept as one.
    const std::optional<Shape>& shape() const { return shape_; }

    int Width() const { return shape_ || !jpeg_.isEmpty() ? size_.width() : image_.width(); }
    int Height() const { return shape_ || !jpeg_.isEmpty() ? size_.height() : image_.height(); }
    int Depth() const { return depth_; }

    Graphics& graphics();

    // The mask picture; with createIfMissing a missing mask is made all black (fully opaque).
    std::shared_ptr<Picture> Mask(bool createIfMissing = true);
    void setMask(std::shared_ptr<Picture> mask) { mask_ = std::move(mask); }
    bool hasMask() const { return mask_ != nullptr; }

    // The pixels; any drawing under way is finished first.
    const QImage& image();
    QImage& mutableImage();
    Color pixel(int x, int y);
    // The pixels for one reading, as image() gives them; a picture kept as its file stays so.
    QImage readImage();

private:
    // Gives a picture kept as a shape or as its file its pixels.
    void makePixels();

    QSize size_;  // while kept as a shape or as its file
    QByteArray jpeg_; // while kept as its file
    QImage image_;
    std::optional<Shape> shape_;
    int depth_ = 32;
    std::shared_ptr<Picture> mask_;
    std::unique_ptr<Graphics> graphics_;
};

using PicturePtr = std::shared_ptr<Picture>;

} // namespace fw
