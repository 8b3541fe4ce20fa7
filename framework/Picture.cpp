#include "framework/Picture.h"

#include <QImageReader>

namespace fw {

Picture::Picture(int width, int height, int depth)
    : image_(qMax(width, 0), qMax(height, 0), QImage::Format_RGB32)
    , depth_(depth)
{
    image_.fill(Qt::white);
}

Picture::Picture(const QImage& image)
{
    if (image.hasAlphaChannel()) {
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        image_ = QImage(argb.size(), QImage::Format_RGB32);
        auto mask = std::make_shared<Picture>(argb.width(), argb.height());
        QImage& m = mask->mutableImage();
        for (int y = 0; y < argb.height(); ++y) {
            const QRgb* src = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            QRgb* dst = reinterpret_cast<QRgb*>(image_.scanLine(y));
            QRgb* md = reinterpret_cast<QRgb*>(m.scanLine(y));
            for (int x = 0; x < argb.width(); ++x) {
                dst[x] = 0xFF000000u | (src[x] & 0xFFFFFFu);
                const int t = 255 - qAlpha(src[x]);
                md[x] = qRgb(t, t, t);
            }
        }
        mask_ = std::move(mask);
    } else {
        image_ = image.convertToFormat(QImage::Format_RGB32);
    }
    depth_ = 32;
}

std::shared_ptr<Picture> Picture::Open(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QImage img = reader.read();
    if (img.isNull())
        return nullptr;
    return std::make_shared<Picture>(img);
}

Graphics& Picture::graphics()
{
    if (!graphics_)
        graphics_ = std::make_unique<Graphics>(&image_);
    return *graphics_;
}

std::shared_ptr<Picture> Picture::Mask(bool createIfMissing)
{
    if (!mask_ && createIfMissing) {
        mask_ = std::make_shared<Picture>(Width(), Height(), depth_);
        mask_->mutableImage().fill(Qt::black);
    }
    return mask_;
}

const QImage& Picture::image()
{
    if (graphics_)
        graphics_->end();
    return image_;
}

QImage& Picture::mutableImage()
{
    if (graphics_)
        graphics_->end();
    return image_;
}

Color Picture::pixel(int x, int y)
{
    const QImage& img = image();
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
        return 0;
    return fromQRgb(img.pixel(x, y));
}

} // namespace fw
