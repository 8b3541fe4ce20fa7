#include "FeedRules.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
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

AppcastItem readItem(QXmlStreamReader& r)
{
    AppcastItem item;
    bool haveTitle = false, haveLink = false, haveEnclosure = false;
    int depth = 1;
    while (depth > 0 && !r.atEnd()) {
        r.readNext();
        if (r.isEndElement()) {
            --depth;
            continue;
        }
        if (!r.isStartElement())
            continue;
        ++depth;
        if (depth != 2)
            continue;
        const QStringView name = localName(r.qualifiedName());
        if (name == u"title" && !haveTitle) {
            item.title = r.readElementText(QXmlStreamReader::IncludeChildElements);
            haveTitle = true;
            --depth;
        } else if (name == u"link" && !haveLink) {
            item.link = r.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            haveLink = true;
            --depth;
        } else if (name == u"enclosure" && !haveEnclosure) {
            haveEnclosure = true;
            for (const QXmlStreamAttribute& a : r.attributes()) {
                const QStringView attr = localName(a.qualifiedName());
                if (attr == u"version")
                    item.version = a.value().trimmed().toString();
                else if (attr == u"shortVersionString")
                    item.shortVersion = a.value().trimmed().toString();
                else if (attr == u"dsaSignature")
                    item.dsaSignature = a.value().toString();
                else if (attr == u"url")
                    item.enclosureUrl = a.value().trimmed().toString();
            }
        }
    }
    return item;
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
    QXmlStreamReader r(xml);
    r.setNamespaceProcessing(false);
    Appcast out;
    bool sawRss = false, sawChannel = false;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const QStringView name = localName(r.qualifiedName());
        if (!sawRss) {
            if (name != u"rss") {
                fail(error, QStringLiteral("The feed is not an RSS feed."));
                return std::nullopt;
            }
            sawRss = true;
        } else if (name == u"channel") {
            sawChannel = true;
        } else if (name == u"item" && sawChannel) {
            out.items.push_back(readItem(r));
        }
    }
    if (r.hasError()) {
        fail(error, QStringLiteral("The feed is not well-formed XML (line %1: %2).")
                        .arg(r.lineNumber())
                        .arg(r.errorString()));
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

QString plainLine(const QString& text, int maxChars)
{
    QString out = text;
    for (QChar& c : out)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    if (out.size() > maxChars) {
        qsizetype keep = qMax(0, maxChars - 1);
        if (keep > 0 && out.at(keep - 1).isHighSurrogate())
            --keep;
        out = out.left(keep) + QChar(0x2026);
    }
    return out;
}

} // namespace sparkle
