/*
 * Converts between a path's raw bytes and text. PathOfBytes decodes each well-formed UTF-8
 * sequence and carries every other byte of 0x80 or above as the character U+DC00 plus that byte.
 * BytesOfPath writes the text back as UTF-8, except for those carried characters, each of which it
 * writes as its single byte. isCarriedByte and sequenceAt decide, position by position, which case
 * applies.
 */
#include "framework/PathBytes.h"

#include <QStringView>
#include <cstdint>

namespace fw {

namespace {

constexpr char16_t kByteBase = 0xDC00;

// A byte that PathOfBytes carried: a low surrogate of the carried range that no high one precedes.
bool isCarriedByte(const QString& path, qsizetype i)
{
    const char16_t c = path.at(i).unicode();
    // A low surrogate that follows a high one is half of a real pair, which toUtf8 encodes as
    // text. Only an unpaired one in U+DC80..U+DCFF goes back to a byte.
    return c >= kByteBase + 0x80 && c <= kByteBase + 0xFF && !(i > 0 && path.at(i - 1).isHighSurrogate());
}

// The length of the well-formed UTF-8 sequence at `at` (RFC 3629: no overlong form, no surrogate,
// nothing above U+10FFFF) and its code point; 0 when there is none.
int sequenceAt(const QByteArray& bytes, qsizetype at, char32_t& code)
{
    const auto byte = [&](qsizetype i) { return uint8_t(bytes.at(i)); };
    const uint8_t lead = byte(at);
    int length = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the bytes is not UTF-8, so its lead byte is carried
    // alone.
    if (at + length > bytes.size())
        return 0;
    for (int k = 1; k < length; ++k) {
        if ((byte(at + k) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(at + k) & 0x3F);
    }
    // C0 80 decodes to 0, below the 0x80 least, so it is overlong; F4 90 80 80 decodes to
    // 0x110000, above the range; ED A0 80 is a surrogate. Each gives 0.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

QString PathOfBytes(const QByteArray& bytes)
{
    QString path;
    path.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        const uint8_t lead = uint8_t(bytes.at(i));
        char32_t code = 0;
        // ASCII bytes, NUL included, stand for themselves.
        if (lead < 0x80) {
            path += QChar(lead);
            ++i;
        } else if (const int length = sequenceAt(bytes, i, code)) {
            path += QStringView(QChar::fromUcs4(code));
            i += length;
        } else {
            // Example: a lone Latin-1 byte E9 looks like a 3-byte lead, but no continuation byte
            // follows, so it becomes U+DCE9.
            path += QChar(char16_t(kByteBase + lead));
            ++i;
        }
    }
    return path;
}

QByteArray BytesOfPath(const QString& path)
{
    QByteArray bytes;
    bytes.reserve(path.size());
    qsizetype text = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (!isCarriedByte(path, i))
            continue;
        // The text since the last carried byte goes out as UTF-8 before the byte itself.
        bytes += QStringView(path).mid(text, i - text).toUtf8();
        bytes += char(path.at(i).unicode() - kByteBase);
        text = i + 1;
    }
    bytes += QStringView(path).mid(text).toUtf8();
    return bytes;
}

// qgetenv gives an empty array for an unset variable, so the path is empty.
QString PathFromEnvironment(const char* name) { return PathOfBytes(qgetenv(name)); }

} // namespace fw
