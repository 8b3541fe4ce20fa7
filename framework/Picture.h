// Pictures with graphics and masks. A picture is a 32-bit RGB image; its mask is another picture
// of the same size whose grey value gives the transparency: black opaque, white transparent.
#pragma once
#include "framework/Color.h"
#include "framework/Graphics.h"

#include <QImage>
#include <QString>
#include <memory>

namespace fw {

class Picture {
public:
    // A blank (white) picture; depth is recorded as the requested colour depth.
    Picture(int width, int height, int depth = 32);
    // Wraps an image; an image with an alpha channel gives the picture a mask from it.
    explicit Picture(const QImage& image);
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // Reads a JPEG, PNG or TIFF file (format recognised from the contents); none when unreadable.
    static std::shared_ptr<Picture> Open(const QString& path);

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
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

private:
    QImage image_;
    int depth_ = 32;
    std::shared_ptr<Picture> mask_;
    std::unique_ptr<Graphics> graphics_;
};

using PicturePtr = std::shared_ptr<Picture>;

} // namespace fw
