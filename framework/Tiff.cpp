/*
 * Reads a TIFF image from the first image file directory only: Fields reads 16- and 32-bit values
 * in the file's byte order and checks each offset against the data before it is read.
 * readPlainTiff collects the fields it needs and picks a QImage format from the sample count,
 * photometric value and extra samples. It then checks that the layout is plain and copies each
 * strip's rows straight into the image's scan lines. Any failed check gives a null image.
 */
#include "framework/Tiff.h"

#include <cstring>
#include <vector>

namespace fw {

namespace {

// Field tags and types of the TIFF format.
enum Tag : quint32 {
    ImageWidth = 256,
    ImageLength = 257,
    BitsPerSample = 258,
    Compression = 259,
    Photometric = 262,
    StripOffsets = 273,
    Orientation = 274,
    SamplesPerPixel = 277,
    RowsPerStrip = 278,
    StripByteCounts = 279,
    PlanarConfiguration = 284,
    ExtraSamples = 338,
};
enum Type : quint32 { Short = 3, Long = 4 };

// Larger than any picture the program ships, small enough that no field can ask for much memory.
constexpr quint32 kMaxSide = 8192;
// Caps a field at 65536 values, so one field spans at most 256 KiB of four-byte values.
constexpr quint32 kMaxValues = 65536;

class Fields {
public:
    explicit Fields(const QByteArray& data)
        : data_(data)
        , little_(data.startsWith("II"))
    {
    }

    // Written as a subtraction so that at + bytes cannot overflow: with size 100, at 96 and bytes
    // 8, the check fails because 8 > 4.
    bool has(qint64 at, qint64 bytes) const
    {
        return at >= 0 && bytes >= 0 && at <= data_.size() && bytes <= data_.size() - at;
    }

    quint32 u16(qint64 at) const
    {
        const auto* p = reinterpret_cast<const uchar*>(data_.constData() + at);
        return little_ ? quint32(p[0] | p[1] << 8) : quint32(p[0] << 8 | p[1]);
    }

    quint32 u32(qint64 at) const
    {
        const auto* p = reinterpret_cast<const uchar*>(data_.constData() + at);
        return little_ ? quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24
                       : quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
    }

    // The values of the 12-byte directory entry at `entry`, shorts or longs; false when the entry
    // has another type, too many values, or values outside the file.
    bool values(qint64 entry, std::vector<quint32>& out) const
    {
        const quint32 type = u16(entry + 2);
        const quint32 count = u32(entry + 4);
        const int size = type == Short ? 2 : type == Long ? 4 : 0;
        if (size == 0 || count == 0 || count > kMaxValues)
            return false;
        const qint64 bytes = qint64(count) * size;
        // Values that fit in four bytes sit in the entry's own value field; larger ones lie at the
        // offset stored there.
        const qint64 at = bytes <= 4 ? entry + 8 : qint64(u32(entry + 8));
        if (!has(at, bytes))
            return false;
        out.resize(count);
        for (quint32 i = 0; i < count; ++i)
            out[i] = size == 2 ? u16(at + 2 * i) : u32(at + 4 * i);
        return true;
    }

private:
    // Held by reference, so the data must outlive the Fields; readPlainTiff's argument does.
    const QByteArray& data_;
    bool little_;
};

} // namespace

QImage readPlainTiff(const QByteArray& data)
{
    if (!data.startsWith(QByteArrayLiteral("II*\0")) && !data.startsWith(QByteArrayLiteral("MM\0*")))
        return {};
    const Fields file(data);
    if (!file.has(0, 8))
        return {};
    const qint64 directory = file.u32(4);
    if (!file.has(directory, 2))
        return {};
    const quint32 entries = file.u16(directory);
    if (!file.has(directory + 2, qint64(entries) * 12))
        return {};

    // Defaults for absent fields. A photometric of ~0u matches no format, so that field must be
    // present. A rowsPerStrip of ~0u means a single strip, because it is clipped to the height
    // below.
    quint32 width = 0, height = 0, compression = 1, photometric = ~0u, samples = 1, rowsPerStrip = ~0u;
    quint32 planar = 1, orientation = 1, extra = 0;
    std::vector<quint32> bits{ 1 }, offsets, byteCounts, value;
    for (quint32 i = 0; i < entries; ++i) {
        const qint64 entry = directory + 2 + qint64(i) * 12;
        quint32* one = nullptr;
        std::vector<quint32>* all = nullptr;
        switch (file.u16(entry)) {
        case ImageWidth: one = &width; break;
        case ImageLength: one = &height; break;
        case Compression: one = &compression; break;
        case Photometric: one = &photometric; break;
        case Orientation: one = &orientation; break;
        case SamplesPerPixel: one = &samples; break;
        case RowsPerStrip: one = &rowsPerStrip; break;
        case PlanarConfiguration: one = &planar; break;
        case ExtraSamples: one = &extra; break;
        case BitsPerSample: all = &bits; break;
        case StripOffsets: all = &offsets; break;
        case StripByteCounts: all = &byteCounts; break;
        default: continue;
        }
        // Single-value tags are read into value and take its first element; a repeated tag
        // overwrites the earlier one.
        if (!file.values(entry, all ? *all : value))
            return {};
        if (one)
            *one = value[0];
    }

    QImage::Format format = QImage::Format_Invalid;
    if (samples == 1 && photometric == 1)
        format = QImage::Format_Grayscale8;
    else if (samples == 3 && photometric == 2)
        format = QImage::Format_RGB888;
    else if (samples == 4 && photometric == 2 && extra == 1)
        format = QImage::Format_RGBA8888_Premultiplied;
    else if (samples == 4 && photometric == 2 && extra == 2)
        format = QImage::Format_RGBA8888;
    for (quint32 b : bits)
        if (b != 8)
            return {};
    if (format == QImage::Format_Invalid || (bits.size() != 1 && bits.size() != samples) || compression != 1
        || planar != 1 || orientation != 1 || width == 0 || height == 0 || width > kMaxSide || height > kMaxSide
        || rowsPerStrip == 0)
        return {};
    rowsPerStrip = qMin(rowsPerStrip, height);
    // A height of 100 with 30 rows per strip gives 4 strips, the last holding 10 rows.
    const quint32 strips = (height + rowsPerStrip - 1) / rowsPerStrip;
    if (offsets.size() != strips || byteCounts.size() != strips)
        return {};

    // Every sample is one byte after the bits check, so a width of 32 with 4 samples gives 128
    // bytes.
    const qint64 rowBytes = qint64(width) * samples;
    QImage image(int(width), int(height), format);
    if (image.isNull())
        return {};
    for (quint32 s = 0; s < strips; ++s) {
        const quint32 first = s * rowsPerStrip;
        const quint32 rows = qMin(rowsPerStrip, height - first);
        // rowBytes * rows is at most 8192 * 4 * 8192, which fits in qint64; a strip may declare
        // more bytes than needed but not fewer.
        if (byteCounts[s] < rowBytes * rows || !file.has(offsets[s], rowBytes * rows))
            return {};
        const char* from = data.constData() + offsets[s];
        for (quint32 r = 0; r < rows; ++r)
            std::memcpy(image.scanLine(int(first + r)), from + r * rowBytes, size_t(rowBytes));
    }
    return image;
}

} // namespace fw
