// The rules of the update framework that need no network and no window: where a feed may come
// from, the framework's configuration file, the appcast's items and the comparison of versions.
#pragma once
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>
#include <vector>

namespace sparkle {

// The feed is read from https addresses, and from plain http only on the loopback addresses
// 127.0.0.1 and ::1.
bool isAllowedFeedAddress(const QUrl& url);
// A redirect is followed only to an allowed address of the same scheme.
bool isAllowedRedirect(const QUrl& from, const QUrl& to);
// An address that may be handed to the browser: http or https with a host.
bool isWebAddress(const QUrl& url);

// The most redirects one fetch follows, and the largest feed it accepts.
inline constexpr int kMaxRedirects = 5;
inline constexpr qint64 kMaxFeedBytes = 1024 * 1024;

// The framework's configuration, "updater.conf" in its folder: "Key=Value" lines, blank lines and
// lines starting with # ignored. FeedURL is required; ConnectTimeout (no answer while connecting
// or while the answer stalls) and Timeout (the whole fetch) are optional, in seconds, 1 to 600.
struct Configuration {
    QUrl feedUrl;
    int connectTimeoutMs = 15000;
    int totalTimeoutMs = 60000;
};
inline const char kConfigurationFile[] = "updater.conf";
std::optional<Configuration> parseConfiguration(const QByteArray& text, QString* error);
std::optional<Configuration> readConfiguration(const QString& frameworkFolder, QString* error);

// The limits of a feed: the depth of its elements, and the length of each text it gives.
inline constexpr int kMaxFeedDepth = 256;
inline constexpr int kMaxAttributes = 256;
inline constexpr qsizetype kMaxTitleChars = 1024;
inline constexpr qsizetype kMaxAddressChars = 2048;
inline constexpr qsizetype kMaxVersionChars = 64;
inline constexpr qsizetype kMaxSignatureChars = 1024;

// One item of an RSS 2.0 appcast: its title and link, and the attributes version,
// shortVersionString and dsaSignature of its enclosure (matched by local name, whatever their
// namespace prefix).
struct AppcastItem {
    QString title;
    QString link;
    QString version;
    QString shortVersion;
    QString dsaSignature;
    QString enclosureUrl;
    // The version shown to the user: the short version when there is one.
    QString displayVersion() const { return shortVersion.isEmpty() ? version : shortVersion; }
};
struct Appcast {
    std::vector<AppcastItem> items;
};
// The appcast, or none and why: not well-formed XML, not an RSS feed with a channel, a document
// type declared (and with it any entity), elements nested deeper than kMaxFeedDepth, an element
// with more than kMaxAttributes attributes, a text longer than its limit, or a version holding a
// control or format character. The texts of an item's title are read with those of the elements
// inside it.
std::optional<Appcast> parseAppcast(const QByteArray& xml, QString* error);

// The numeric fields of a version ("2.1.10" gives 2, 1, 10). Each field must start with digits
// (what follows them is ignored: "3rc1" is 3); none when a field has no digits or the text is empty.
std::optional<std::vector<qint64>> versionFields(const QString& version);
// Compares field by field, missing fields counting as 0: negative, 0 or positive. An unreadable
// version is older than any readable one.
int compareVersions(const QString& a, const QString& b);
// The index of the newest item whose version is newer than the program's own, or -1.
int newestUpdate(const Appcast& appcast, const QString& ownVersion);

// Characters that show nothing of their own but can change what the text around them looks like:
// control characters, format characters (the right-to-left override U+202E, the isolates
// U+2066-U+2069, the zero-width space U+200B, the byte-order mark U+FEFF...), line and paragraph
// separators.
bool isInvisibleCharacter(char32_t c);

// A text from the feed made fit for one line of a window: invisible characters become blanks and
// a text longer than maxChars is cut with an ellipsis.
QString plainLine(const QString& text, int maxChars);

} // namespace sparkle
