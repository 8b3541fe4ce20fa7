// Plain TIFF pictures read without Qt's plug-in, and the others left to it.
#include "framework/Picture.h"
#include "framework/Tiff.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A plain TIFF file of one strip after its directory: width x height pixels of `samples` 8-bit
// samples each (sample s of pixel i is i * 40 + s), in the byte order asked for. Each change gives
// a field (tag) another value, or adds it.
struct TiffChange {
    quint16 tag = 0;
    quint32 value = 0;
};
QByteArray tiffFile(bool little, quint32 width, quint32 height, quint16 samples, std::vector<TiffChange> changes = {})
{
    QByteArray out;
    auto put16 = [&](quint32 v) {
        const char bytes[2] = { char(little ? v : v >> 8), char(little ? v >> 8 : v) };
        out.append(bytes, 2);
    };
    auto put32 = [&](quint32 v) {
        put16(little ? v & 0xFFFF : v >> 16);
        put16(little ? v >> 16 : v & 0xFFFF);
    };
    std::vector<std::pair<quint16, quint32>> fields = {
        { 256, width }, { 257, height }, { 258, 8 }, { 259, 1 }, { 262, samples >= 3 ? 2u : 1u }, { 273, 0 },
        { 277, samples }, { 278, height }, { 279, width * height * samples }, { 284, 1 },
    };
    if (samples == 4)
        fields.push_back({ 338, 2 });
    for (const TiffChange& c : changes) {
        auto f = std::find_if(fields.begin(), fields.end(), [&](const auto& field) { return field.first == c.tag; });
        if (f != fields.end())
            f->second = c.value;
        else
            fields.push_back({ c.tag, c.value });
    }
    std::sort(fields.begin(), fields.end());
    const quint32 stripAt = 8 + 2 + quint32(fields.size()) * 12 + 4;
    out.append(little ? "II" : "MM");
    put16(42);
    put32(8);
    put16(quint32(fields.size()));
    for (const auto& [tag, v] : fields) {
        put16(tag);
        put16(4);
        put32(1);
        put32(tag == 273 && v == 0 ? stripAt : v);
    }
    put32(0);
    for (quint32 i = 0; i < width * height; ++i)
        for (quint16 s = 0; s < samples; ++s)
            out.append(char(i * 40 + s));
    return out;
}

} // namespace

TEST(PlainTiff, ReadsUncompressedEightBitPicturesAndLeavesTheRestToQt)
{
    struct Case {
        const char* what;
        QByteArray data;
        QRgb firstPixel, lastPixel; // the first and the last pixel; 0 when nothing is read
    };
    const QRgb rgb0 = qRgb(0, 1, 2), rgb5 = qRgb(200, 201, 202);
    const Case cases[] = {
        { "RGB, little-endian", tiffFile(true, 3, 2, 3), rgb0, rgb5 },
        { "RGB, big-endian", tiffFile(false, 3, 2, 3), rgb0, rgb5 },
        { "grey", tiffFile(true, 3, 2, 1), qRgb(0, 0, 0), qRgb(200, 200, 200) },
        { "RGB with alpha", tiffFile(true, 3, 2, 4), qRgba(0, 1, 2, 3), qRgba(200, 201, 202, 203) },
        { "two strips, one offset", tiffFile(true, 3, 2, 3, { { 278, 1 } }), 0, 0 },
        { "compressed", tiffFile(true, 3, 2, 3, { { 259, 5 } }), 0, 0 },
        { "16 bits", tiffFile(true, 3, 2, 3, { { 258, 16 } }), 0, 0 },
        { "planes apart", tiffFile(true, 3, 2, 3, { { 284, 2 } }), 0, 0 },
        { "turned", tiffFile(true, 3, 2, 3, { { 274, 3 } }), 0, 0 },
        { "no rows per strip", tiffFile(true, 3, 2, 3, { { 278, 0 } }), 0, 0 },
        { "a strip beyond the end", tiffFile(true, 3, 2, 3, { { 273, 4000 } }), 0, 0 },
        { "a strip shorter than its rows", tiffFile(true, 3, 2, 3, { { 279, 17 } }), 0, 0 },
        { "a huge width", tiffFile(true, 3, 2, 3, { { 256, 0x7FFFFFFF } }), 0, 0 },
        { "cut short", tiffFile(true, 3, 2, 3).left(60), 0, 0 },
        { "the directory beyond the end", tiffFile(true, 3, 2, 3).replace(5, 1, "\x7F", 1), 0, 0 },
        { "not TIFF", QByteArray("GIF89a......."), 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = fw::readPlainTiff(c.data);
        if (!c.firstPixel) {
            EXPECT_TRUE(image.isNull());
            continue;
        }
        ASSERT_EQ(image.size(), QSize(3, 2));
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(argb.pixel(0, 0), c.firstPixel);
        EXPECT_EQ(argb.pixel(2, 1), c.lastPixel);
    }

    // The cursor the program ships, read plainly, has the pixels Qt's own TIFF reader gives; an LZW
    // copy of it is read through Qt's plug-in, with the same pixels.
    QFile shipped(QStringLiteral(VITRASCOPE_SOURCE_DIR "/resources/pictures/CursorDelete_32x32.tif"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray cursor = shipped.readAll();
    const QImage plain = fw::readPlainTiff(cursor);
    ASSERT_FALSE(plain.isNull());
    QBuffer buffer;
    buffer.setData(cursor);
    const QImage byQt = QImageReader(&buffer, "tiff").read().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(plain.convertToFormat(QImage::Format_RGB32), byQt);
    QTemporaryDir dir;
    const QString lzw = dir.filePath("lzw.tif");
    QImageWriter writer(lzw, "tiff");
    writer.setCompression(1);
    ASSERT_TRUE(writer.write(byQt));
    auto read = fw::Picture::Open(lzw);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->image(), byQt);
    QFile cut(dir.filePath("cut.tif"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(cursor.left(cursor.size() / 2));
    cut.close();
    EXPECT_FALSE(fw::Picture::Open(cut.fileName()));
}
