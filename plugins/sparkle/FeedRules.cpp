#include "FeedRules.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QSysInfo>
#include <QXmlStreamReader>
#include <QtEndian>
#include <limits>

namespace sparkle {

namespace {

bool isLoopbackHost(const QString& host)
{
    return host == QLatin1String("127.0.0.1") || host == QLatin1String("::1");
}

bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

// The name after any namespace prefix: "sparkle:version" gives "version".
QStringView localName(QStringView qualified)
{
    const qsizetype colon = qualified.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? qualified : qualified.mid(colon + 1);
}

std::optional<int> seconds(const QString& value)
{
    bool ok = false;
    const int s = value.toInt(&ok);
    if (!ok || s < 1 || s > 600)
        return std::nullopt;
    return s * 1000;
}

// Calls f with each code point of the text and the number of UTF-16 units it takes (a lone
// surrogate is a code point of its own).
template <class F>
void forEachCodePoint(const QString& text, F&& f)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            f(QChar::surrogateToUcs4(c, text.at(i + 1)), i, 2);
            ++i;
        } else {
            f(char32_t(c.unicode()), i, 1);
        }
    }
}

bool hasInvisibleCharacter(const QString& text)
{
    bool found = false;
    forEachCodePoint(text, [&](char32_t c, qsizetype, int) { found = found || isInvisibleCharacter(c); });
    return found;
}

QString noDocumentType() { return QStringLiteral("The feed declares a document type, which a feed does not use."); }

// Whether the bytes are whole UTF-32 code units, each a Unicode scalar value, in that byte order:
// Qt's decoder turns any other unit into some character without a word.
bool isWholeUtf32(const QByteArray& bytes, bool bigEndian)
{
    if (bytes.size() % 4 != 0)
        return false;
    for (qsizetype i = 0; i < bytes.size(); i += 4) {
        const uchar* p = reinterpret_cast<const uchar*>(bytes.constData()) + i;
        const char32_t unit = bigEndian ? qFromBigEndian<quint32>(p) : qFromLittleEndian<quint32>(p);
        if (unit > 0x10FFFF || (unit >= 0xD800 && unit <= 0xDFFF))
            return false;
    }
    return true;
}

// The text of bytes in that encoding, or none when they are not exactly of it: bytes that are not
// of the encoding (which a decoder would turn into replacement characters), a sequence cut at the
// end, a UTF-16 body of odd length or with a lone surrogate, a UTF-32 unit beyond Unicode. The
// decoder is made here and used once: one moved into another forgets the errors of the system's
// converters.
std::optional<QString> decodeExactly(const QByteArray& bytes, const QByteArray& encoding)
{
    QStringDecoder decoder(encoding.constData(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return std::nullopt;
    QString text = decoder.decode(bytes);
    if (decoder.hasError() || !text.isValidUtf16())
        return std::nullopt;
    // Qt's own UTF-16 and UTF-32 decoders copy their units as they come, in the byte order named,
    // else in that of the byte-order mark, else in this machine's.
    using E = QStringConverter::Encoding;
    const std::optional<E> named = QStringConverter::encodingForName(encoding.constData());
    if (named == E::Utf16 || named == E::Utf16LE || named == E::Utf16BE)
        return bytes.size() % 2 == 0 ? std::optional<QString>(text) : std::nullopt;
    if (named == E::Utf32 || named == E::Utf32LE || named == E::Utf32BE) {
        bool bigEndian = named == E::Utf32BE;
        if (named == E::Utf32)
            bigEndian = bytes.startsWith(QByteArray("\x00\x00\xFE\xFF", 4))
                || (!bytes.startsWith(QByteArray("\xFF\xFE\x00\x00", 4)) && QSysInfo::ByteOrder == QSysInfo::BigEndian);
        if (!isWholeUtf32(bytes, bigEndian))
            return std::nullopt;
    }
    return text;
}

// The feed's text, decoded as an XML reader decodes it: by its byte-order mark or the pattern of
// its first "<", else by the encoding that its declaration names, else as UTF-8. The reader is
// given the text, so that the checks below see what it reads. Every way refuses bytes that it
// cannot decode exactly.
std::optional<QString> decodeFeed(const QByteArray& xml, QString* error)
{
    QByteArray encoding = "UTF-8";
    if (const std::optional<QStringConverter::Encoding> e = QStringConverter::encodingForData(xml, u'<')) {
        encoding = QStringConverter::nameForEncoding(*e);
    } else if (xml.startsWith("<?xml")) {
        // The name as written, whatever its length; one that is not an encoding's name is refused.
        static const QRegularExpression declaration(QStringLiteral(R"(^<\?xml\s[^>]*?encoding\s*=\s*(["'])(.*?)\1)"),
                                                    QRegularExpression::DotMatchesEverythingOption);
        const qsizetype end = xml.indexOf('>');
        const QRegularExpressionMatch m = declaration.match(QString::fromLatin1(end < 0 ? xml : xml.left(end + 1)));
        if (m.hasMatch()) {
            // Only a name as XML writes one is looked up: no byte that would end it early, no option
            // of the system's converters. Its length is free: the system's converters refuse a name
            // of 60 characters or more at once, and some names that they know exceed 40 characters.
            static const QRegularExpression encodingName(QStringLiteral("^[A-Za-z][A-Za-z0-9._-]*$"));
            const QString name = m.captured(2);
            if (!encodingName.match(name).hasMatch() || !QStringDecoder(name.toLatin1().constData()).isValid()) {
                fail(error, QStringLiteral("The feed's encoding %1 is not known.").arg(plainLine(name, 60)));
                return std::nullopt;
            }
            encoding = name.toLatin1();
        }
    }
    std::optional<QString> text = decodeExactly(xml, encoding);
    if (!text)
        fail(error, QStringLiteral("The feed is not well-formed XML (its text is not correctly encoded)."));
    return text;
}

// Refuses, in one pass, what would cost the XML reader far more than the feed's size: a document
// type (the reader expands its entities) and an element with many attributes (the reader compares
// each attribute with every other).
bool withinReaderLimits(const QString& text, QString* error)
{
    const qsizetype n = text.size();
    auto skipPast = [&](qsizetype from, QStringView end) {
        const qsizetype at = text.indexOf(end, from);
        return at < 0 ? n : at + end.size();
    };
    qsizetype i = 0;
    while ((i = text.indexOf(u'<', i)) >= 0) {
        const QStringView rest = QStringView(text).mid(i);
        if (rest.startsWith(u"<!--")) {
            i = skipPast(i + 4, u"-->");
        } else if (rest.startsWith(u"<![CDATA[")) {
            i = skipPast(i + 9, u"]]>");
        } else if (rest.startsWith(u"<!DOCTYPE")) {
            return fail(error, noDocumentType());
        } else if (rest.startsWith(u"<?")) {
            i = skipPast(i + 2, u"?>");
        } else if (rest.startsWith(u"</") || rest.startsWith(u"<!")) {
            i = skipPast(i + 2, u">");
        } else {
            // A start tag: its attributes are counted by their "=" outside quoted values.
            int attributes = 0;
            QChar quote;
            for (++i; i < n; ++i) {
                const QChar c = text.at(i);
                if (!quote.isNull()) {
                    if (c == quote)
                        quote = QChar();
                } else if (c == u'"' || c == u'\'') {
                    quote = c;
                } else if (c == u'=') {
                    if (++attributes > kMaxAttributes)
                        return fail(error, QStringLiteral("An element of the feed has more than %1 attributes.")
                                               .arg(kMaxAttributes));
                } else if (c == u'>' || c == u'<') {
                    break;
                }
            }
        }
    }
    return true;
}

// The enclosure's attributes, each within its limit; a version must be printable.
bool readEnclosure(const QXmlStreamReader& r, AppcastItem& item, QString* error)
{
    for (const QXmlStreamAttribute& a : r.attributes()) {
        const QStringView attr = localName(a.qualifiedName());
        QString* into = nullptr;
        qsizetype maxChars = 0;
        bool version = false;
        if (attr == u"version" || attr == u"shortVersionString") {
            into = attr == u"version" ? &item.version : &item.shortVersion;
            maxChars = kMaxVersionChars;
            version = true;
        } else if (attr == u"dsaSignature") {
            into = &item.dsaSignature;
            maxChars = kMaxSignatureChars;
        } else if (attr == u"url") {
            into = &item.enclosureUrl;
            maxChars = kMaxAddressChars;
        } else {
            continue;
        }
        // The signature is kept as it came; the other values without surrounding blanks.
        *into = (into == &item.dsaSignature ? a.value() : a.value().trimmed()).toString();
        if (into->size() > maxChars) {
            fail(error, QStringLiteral("The feed's %1 is longer than %2 characters.").arg(attr).arg(maxChars));
            return false;
        }
        if (version && hasInvisibleCharacter(*into)) {
            fail(error, QStringLiteral("The feed's %1 holds control characters.").arg(attr));
            return false;
        }
    }
    return true;
}

} // namespace

bool isAllowedFeedAddress(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && isLoopbackHost(url.host());
}

bool isAllowedRedirect(const QUrl& from, const QUrl& to)
{
    return to.scheme() == from.scheme() && isAllowedFeedAddress(to);
}

bool isWebAddress(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
}

std::optional<Configuration> parseConfiguration(const QByteArray& text, QString* error)
{
    Configuration c;
    bool haveFeed = false;
    for (QByteArray raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0) {
            fail(error, QStringLiteral("a line of the configuration is not Key=Value"));
            return std::nullopt;
        }
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("FeedURL")) {
            c.feedUrl = QUrl(value, QUrl::StrictMode);
            haveFeed = true;
        } else if (key == QLatin1String("ConnectTimeout") || key == QLatin1String("Timeout")) {
            const std::optional<int> ms = seconds(value);
            if (!ms) {
                fail(error, key + QStringLiteral(" is not a number of seconds from 1 to 600"));
                return std::nullopt;
            }
            (key == QLatin1String("Timeout") ? c.totalTimeoutMs : c.connectTimeoutMs) = *ms;
        }
    }
    if (!haveFeed) {
        fail(error, QStringLiteral("the configuration has no FeedURL"));
        return std::nullopt;
    }
    if (!isAllowedFeedAddress(c.feedUrl)) {
        fail(error, QStringLiteral("the feed address is not https (or http on 127.0.0.1 or ::1)"));
        return std::nullopt;
    }
    return c;
}

std::optional<Configuration> readConfiguration(const QString& frameworkFolder, QString* error)
{
    QFile file(frameworkFolder + QLatin1Char('/') + QLatin1String(kConfigurationFile));
    const QFileInfo info(file);
    if (!info.isFile() || info.size() > 64 * 1024 || !file.open(QIODevice::ReadOnly)) {
        fail(error, QStringLiteral("no readable configuration file ") + file.fileName());
        return std::nullopt;
    }
    return parseConfiguration(file.read(64 * 1024), error);
}

std::optional<Appcast> parseAppcast(const QByteArray& xml, QString* error)
{
    const std::optional<QString> decoded = decodeFeed(xml, error);
    if (!decoded || !withinReaderLimits(*decoded, error))
        return std::nullopt;
    QXmlStreamReader r(*decoded);
    r.setNamespaceProcessing(false);
    Appcast out;
    bool sawRss = false, sawChannel = false;
    // Everything is read in this one loop, whatever the nesting: the depth of the element that
    // the reader stands in, the item being read (and its depth), and the text being gathered
    // (from the element at textDepth, its children's texts included).
    int depth = 0;
    std::optional<AppcastItem> item;
    int itemDepth = 0;
    bool haveTitle = false, haveLink = false, haveEnclosure = false;
    QString* text = nullptr;
    int textDepth = 0;
    qsizetype textMax = 0;
    const char* textName = "";
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::DTD:
            // A feed has no use for a document type, and its entities are a way to blow a
            // small feed up into a huge text.
            fail(error, noDocumentType());
            return std::nullopt;
        case QXmlStreamReader::StartElement: {
            if (++depth > kMaxFeedDepth) {
                fail(error, QStringLiteral("The feed nests its elements more than %1 levels deep.").arg(kMaxFeedDepth));
                return std::nullopt;
            }
            if (text)
                break;
            const QStringView name = localName(r.qualifiedName());
            if (!sawRss) {
                if (name != u"rss") {
                    fail(error, QStringLiteral("The feed is not an RSS feed."));
                    return std::nullopt;
                }
                sawRss = true;
            } else if (item) {
                if (depth != itemDepth + 1)
                    break;
                if (name == u"title" && !haveTitle) {
                    haveTitle = true;
                    text = &item->title;
                    textMax = kMaxTitleChars;
                    textName = "title";
                } else if (name == u"link" && !haveLink) {
                    haveLink = true;
                    text = &item->link;
                    textMax = kMaxAddressChars;
                    textName = "link";
                } else if (name == u"enclosure" && !haveEnclosure) {
                    haveEnclosure = true;
                    if (!readEnclosure(r, *item, error))
                        return std::nullopt;
                }
                if (text)
                    textDepth = depth;
            } else if (name == u"channel") {
                sawChannel = true;
            } else if (name == u"item" && sawChannel) {
                item.emplace();
                itemDepth = depth;
                haveTitle = haveLink = haveEnclosure = false;
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            if (text && depth == textDepth) {
                if (text == &item->link)
                    *text = text->trimmed();
                text = nullptr;
            }
            if (item && depth == itemDepth) {
                out.items.push_back(std::move(*item));
                item.reset();
            }
            --depth;
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            if (text) {
                // Checked before it is added: the text never grows past its limit.
                if (text->size() + r.text().size() > textMax) {
                    fail(error, QStringLiteral("The feed's %1 is longer than %2 characters.")
                                    .arg(QLatin1String(textName))
                                    .arg(textMax));
                    return std::nullopt;
                }
                text->append(r.text());
            }
            break;
        default:
            break;
        }
    }
    if (r.hasError()) {
        // Where the reader stopped, in the framework's words: its own text comes in the program's
        // language.
        const QString where = QStringLiteral("line %1, column %2").arg(r.lineNumber()).arg(r.columnNumber());
        fail(error, r.error() == QXmlStreamReader::PrematureEndOfDocumentError
                        ? QStringLiteral("The feed is not well-formed XML (it ends too early, at %1).").arg(where)
                        : QStringLiteral("The feed is not well-formed XML (%1).").arg(where));
        return std::nullopt;
    }
    if (!sawRss || !sawChannel) {
        fail(error, QStringLiteral("The feed is not an RSS feed with a channel."));
        return std::nullopt;
    }
    return out;
}

std::optional<std::vector<qint64>> versionFields(const QString& version)
{
    const QString v = version.trimmed();
    if (v.isEmpty())
        return std::nullopt;
    std::vector<qint64> fields;
    for (const QString& field : v.split(QLatin1Char('.'))) {
        qint64 n = 0;
        qsizetype digits = 0;
        while (digits < field.size() && field.at(digits).isDigit() && field.at(digits).unicode() < 128) {
            // Saturates instead of overflowing.
            const int d = field.at(digits).unicode() - '0';
            n = n > (std::numeric_limits<qint64>::max() - d) / 10 ? std::numeric_limits<qint64>::max() : n * 10 + d;
            ++digits;
        }
        if (digits == 0)
            return std::nullopt;
        fields.push_back(n);
    }
    return fields;
}

int compareVersions(const QString& a, const QString& b)
{
    const auto fa = versionFields(a);
    const auto fb = versionFields(b);
    if (!fa || !fb)
        return int(bool(fa)) - int(bool(fb));
    const size_t n = std::max(fa->size(), fb->size());
    for (size_t i = 0; i < n; ++i) {
        const qint64 x = i < fa->size() ? (*fa)[i] : 0;
        const qint64 y = i < fb->size() ? (*fb)[i] : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

int newestUpdate(const Appcast& appcast, const QString& ownVersion)
{
    int best = -1;
    for (size_t i = 0; i < appcast.items.size(); ++i) {
        const QString& v = appcast.items[i].version;
        if (!versionFields(v) || compareVersions(v, ownVersion) <= 0)
            continue;
        if (best < 0 || compareVersions(v, appcast.items[size_t(best)].version) > 0)
            best = int(i);
    }
    return best;
}

bool isInvisibleCharacter(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Other_Control || category == QChar::Other_Format || c == 0x2028 || c == 0x2029;
}

QString plainLine(const QString& text, int maxChars)
{
    QString out;
    out.reserve(qMin(text.size(), qsizetype(maxChars) + 1));
    forEachCodePoint(text, [&](char32_t c, qsizetype at, int units) {
        if (out.size() > maxChars)
            return;
        if (isInvisibleCharacter(c))
            out += QLatin1Char(' ');
        else
            out += QStringView(text).mid(at, units);
    });
    if (out.size() > maxChars) {
        qsizetype keep = qMax(0, maxChars - 1);
        if (keep > 0 && out.at(keep - 1).isHighSurrogate())
            --keep;
        out = out.left(keep) + QChar(0x2026);
    }
    return out;
}

} // namespace sparkle
