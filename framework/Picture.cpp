/*
 * Builds, loads and lazily fills pictures. A picture's pixels are in image_, or else, until
 * makePixels runs, in jpeg_ (a file's bytes) or shape_ (a shape to paint), with size_ giving the
 * dimensions. graphics(), image() and mutableImage() call makePixels first, so the pixels they
 * expose are decoded or painted. pixel() answers a shape without painting it, and readImage()
 * decodes a JPEG without keeping the result. Open recognises the format from the file's first
 * bytes and gives Qt's reader that format alone.
 */
#include "framework/Picture.h"

#include "framework/Tiff.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>

namespace fw {

namespace {

// The format of a picture file from its first bytes: "jpeg", "png" or "tiff"; empty for anything
// else. Qt's reader is then given that format alone, so that it loads no image plug-in but the one
// that format needs (probing the contents would load every plug-in installed, with their libraries).
QByteArray formatOf(QIODevice& file)
{
    // peek leaves the read position at the start, so a later readAll sees the whole file.
    const QByteArray head = file.peek(8);
    if (head.startsWith("\xFF\xD8\xFF"))
        return "jpeg";
    if (head.startsWith("\x89PNG\r\n\x1A\n"))
        return "png";
    // The TIFF signatures hold a NUL byte. A plain C string would end there, so the full literals
    // are compared.
    if (head.startsWith(QByteArrayLiteral("II*\0")) || head.startsWith(QByteArrayLiteral("MM\0*")))
        return "tiff";
    return {};
}

QImage decode(QIODevice& file, const QByteArray& format)
{
    QImageReader reader(&file, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QImage decodeJpeg(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // Converted to RGB32, the format of every other picture's pixels.
    return decode(buffer, "jpeg").convertToFormat(QImage::Format_RGB32);
}

} // namespace

// A negative width or height gives an empty image rather than an invalid one.
Picture::Picture(int width, int height, int depth)
    : image_(qMax(width, 0), qMax(height, 0), QImage::Format_RGB32)
    , depth_(depth)
{
    image_.fill(Qt::white);
}

std::shared_ptr<Picture> Picture::Shaped(int width, int height, Shape shape, int depth)
{
    // Made at 0 by 0 so that no pixel buffer is allocated. Width() and Height() read size_ while
    // shape_ is set.
    auto pic = std::make_shared<Picture>(0, 0, depth);
    pic->size_ = QSize(qMax(width, 0), qMax(height, 0));
    // Example: a region 0,0 200×200 on a 100×50 picture is clipped to 0,0 100×50.
    shape.region &= QRect(QPoint(0, 0), pic->size_);
    pic->shape_ = std::move(shape);
    return pic;
}

void Picture::makePixels()
{
    if (!jpeg_.isEmpty()) {
        image_ = decodeJpeg(jpeg_);
        jpeg_.clear();
        return;
    }
    if (!shape_)
        return;
    // The ground colour fills the whole picture, then the ink colour fills each rectangle of the
    // region.
    image_ = QImage(size_, QImage::Format_RGB32);
    image_.fill(toQColor(shape_->ground));
    QPainter p(&image_);
    const QColor ink = toQColor(shape_->ink);
    for (const QRect& r : shape_->region)
        p.fillRect(r, ink);
    // The painter is finished before shape_ is cleared; from then on Width() and Height() read
    // image_.
    p.end();
    shape_.reset();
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
                // The colour is kept and made opaque, and the alpha goes to the mask, inverted.
                // Example: 0x80FF0000 gives 0xFFFF0000 and a grey of 127; a fully opaque pixel
                // gives black.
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray format = formatOf(file);
    if (format.isEmpty())
        return nullptr;
    if (format == "jpeg") {
        // Read whole once, so that a file that cannot be read gives no picture, then kept as its file.
        const QByteArray bytes = file.readAll();
        const QImage img = decodeJpeg(bytes);
        if (img.isNull())
            return nullptr;
        // The decoded image served only as a check and is dropped; the picture keeps the bytes and
        // the size.
        auto pic = std::make_shared<Picture>(0, 0);
        pic->size_ = img.size();
        pic->jpeg_ = bytes;
        return pic;
    }
    QImage img;
    if (format == "tiff")
        img = readPlainTiff(file.readAll());
    if (img.isNull()) {
        // readPlainTiff consumed the file, so Qt's reader starts again from its beginning.
        file.seek(0);
        img = decode(file, format);
    }
    if (img.isNull())
        return nullptr;
    // PNG and TIFF pictures hold pixels at once and gain a mask when the image has alpha.
    return std::make_shared<Picture>(img);
}

QImage Picture::readImage()
{
    if (!jpeg_.isEmpty())
        return decodeJpeg(jpeg_);
    return image();
}

Graphics& Picture::graphics()
{
    makePixels();
    // One Graphics is made over image_ and reused. image() and mutableImage() end its drawing
    // before handing out the pixels.
    if (!graphics_)
        graphics_ = std::make_unique<Graphics>(&image_);
    return *graphics_;
}

std::shared_ptr<Picture> Picture::Mask(bool createIfMissing)
{
    // A new mask has the picture's size and depth and is filled black, which means fully opaque.
    if (!mask_ && createIfMissing) {
        mask_ = std::make_shared<Picture>(Width(), Height(), depth_);
        mask_->mutableImage().fill(Qt::black);
    }
    return mask_;
}

const QImage& Picture::image()
{
    makePixels();
    if (graphics_)
        graphics_->end();
    return image_;
}

QImage& Picture::mutableImage()
{
    makePixels();
    if (graphics_)
        graphics_->end();
    return image_;
}

Color Picture::pixel(int x, int y)
{
    // A position outside the picture reads as colour 0.
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return 0;
    if (shape_)
        return shape_->region.contains(QPoint(x, y)) ? shape_->ink : shape_->ground;
    return fromQRgb(image().pixel(x, y));
}

} // namespace fw
