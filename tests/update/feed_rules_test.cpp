// The update framework's rules: feed addresses and redirects, its configuration, the appcast and
// the comparison of versions.
#include "plugins/sparkle/FeedRules.h"

#include <gtest/gtest.h>

using namespace sparkle;

TEST(FeedRules, FeedsComeFromHttpsOrFromPlainHttpOnTheLoopbackAddresses)
{
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        { "https://updates.example/appcast.xml", true },
        { "https://127.0.0.1:8443/feed", true },
        { "http://127.0.0.1:8080/feed", true },
        { "http://[::1]:8080/feed", true },
        { "http://updates.example/appcast.xml", false },
        { "http://localhost/feed", false },
        { "http://127.0.0.2/feed", false },
        { "file:///etc/passwd", false },
        { "ftp://updates.example/appcast.xml", false },
        { "https:///nohost", false },
        { "", false },
        { "appcast.xml", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(isAllowedFeedAddress(QUrl(QString::fromLatin1(c.url))), c.allowed) << c.url;
}

TEST(FeedRules, RedirectsKeepTheSchemeAndTheAddressRule)
{
    const QUrl https(QStringLiteral("https://updates.example/feed"));
    const QUrl local(QStringLiteral("http://127.0.0.1:9/feed"));
    EXPECT_TRUE(isAllowedRedirect(https, QUrl(QStringLiteral("https://mirror.example/feed"))));
    EXPECT_FALSE(isAllowedRedirect(https, QUrl(QStringLiteral("http://127.0.0.1:9/feed"))));
    EXPECT_TRUE(isAllowedRedirect(local, QUrl(QStringLiteral("http://127.0.0.1:9/other"))));
    EXPECT_FALSE(isAllowedRedirect(local, QUrl(QStringLiteral("https://updates.example/feed"))));
    EXPECT_FALSE(isAllowedRedirect(local, QUrl(QStringLiteral("http://updates.example/feed"))));
    EXPECT_FALSE(isAllowedRedirect(local, QUrl(QStringLiteral("file:///etc/passwd"))));
}

TEST(FeedRules, TheConfigurationNeedsAUsableFeedAddressAndSaneTimeouts)
{
    QString why;
    auto c = parseConfiguration("# comment\n\nFeedURL = https://updates.example/feed\r\nTimeout=5\nConnectTimeout=2\n", &why);
    ASSERT_TRUE(c) << why.toStdString();
    EXPECT_EQ(c->feedUrl, QUrl(QStringLiteral("https://updates.example/feed")));
    EXPECT_EQ(c->totalTimeoutMs, 5000);
    EXPECT_EQ(c->connectTimeoutMs, 2000);

    c = parseConfiguration("FeedURL=http://127.0.0.1:80/feed\n", &why);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->totalTimeoutMs, 60000);
    EXPECT_EQ(c->connectTimeoutMs, 15000);

    for (const char* bad : { "", "# FeedURL=https://updates.example/feed\n", "FeedURL=\n",
                             "FeedURL=http://updates.example/feed\n", "FeedURL=file:///etc/passwd\n",
                             "FeedURL=https://updates.example/feed\nTimeout=0\n",
                             "FeedURL=https://updates.example/feed\nTimeout=forever\n",
                             "FeedURL=https://updates.example/feed\nConnectTimeout=601\n",
                             "FeedURL https://updates.example/feed\n" }) {
        why.clear();
        EXPECT_FALSE(parseConfiguration(bad, &why)) << bad;
        EXPECT_FALSE(why.isEmpty()) << bad;
    }
}

TEST(FeedRules, AppcastItemsTakeTheirEnclosureAttributesByLocalName)
{
    const QByteArray xml = R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle" xmlns:s="urn:other">
  <channel>
    <title>Vitrascope</title>
    <item>
      <title>Version 2.1</title>
      <link>https://updates.example/2.1.html</link>
      <enclosure url="https://updates.example/v2.1.tar.gz" sparkle:version="2.1.0"
                 sparkle:shortVersionString="2.1" sparkle:dsaSignature="MCwCFQ=="/>
    </item>
    <item>
      <title>Other <b>prefix</b> &amp; no short version</title>
      <enclosure s:version=" 1.5.0 " s:dsaSignature="sig"/>
    </item>
    <item><title>No enclosure</title></item>
  </channel>
</rss>)";
    QString why;
    const auto appcast = parseAppcast(xml, &why);
    ASSERT_TRUE(appcast) << why.toStdString();
    ASSERT_EQ(appcast->items.size(), 3u);
    const AppcastItem& a = appcast->items[0];
    EXPECT_EQ(a.title, "Version 2.1");
    EXPECT_EQ(a.link, "https://updates.example/2.1.html");
    EXPECT_EQ(a.version, "2.1.0");
    EXPECT_EQ(a.displayVersion(), "2.1");
    EXPECT_EQ(a.dsaSignature, "MCwCFQ==");
    EXPECT_EQ(a.enclosureUrl, "https://updates.example/v2.1.tar.gz");
    const AppcastItem& b = appcast->items[1];
    EXPECT_EQ(b.title, "Other prefix & no short version");
    EXPECT_EQ(b.version, "1.5.0");
    EXPECT_EQ(b.displayVersion(), "1.5.0");
    EXPECT_EQ(b.dsaSignature, "sig");
    EXPECT_TRUE(appcast->items[2].version.isEmpty());
}

TEST(FeedRules, MalformedOrForeignFeedsAreRefused)
{
    for (const char* bad : { "", "not xml at all", "<rss><channel><item></channel></rss>",
                             "<html><body>404</body></html>", "<rss version=\"2.0\"></rss>",
                             "<rss><channel><item><title>&undefined;</title></item></channel></rss>",
                             "<rss><channel></channel></rss><rss/>" }) {
        QString why;
        EXPECT_FALSE(parseAppcast(bad, &why)) << bad;
        EXPECT_FALSE(why.isEmpty()) << bad;
    }
    QString why;
    EXPECT_TRUE(parseAppcast("<rss><channel/></rss>", &why)) << why.toStdString();
}

TEST(FeedRules, VersionsCompareFieldByFieldAndTheNewestNewerItemWins)
{
    const struct {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        { "1.0.0", "1.0.0", 0 }, { "1.0", "1.0.0", 0 },   { "1.0.1", "1.0.0", 1 },   { "2.2.0", "2.1.10", 1 },
        { "2.1.10", "2.1.9", 1 }, { "10.0", "9.9.9", 1 }, { "1.2.3rc1", "1.2.3", 0 }, { "1.0.0", "1.0.0.1", -1 },
        { "x", "0", -1 },         { "", "", 0 },           { "1..0", "1.0", -1 },
    };
    for (const auto& c : cases) {
        const int r = compareVersions(QString::fromLatin1(c.a), QString::fromLatin1(c.b));
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
    EXPECT_EQ(versionFields(QStringLiteral("99999999999999999999.1"))->front(), std::numeric_limits<qint64>::max());

    Appcast feed;
    for (const char* v : { "1.0.0", "2.1.10", "abc", "2.2.0", "0.9", "" })
        feed.items.push_back({ QString(), QString(), QString::fromLatin1(v), QString(), QString(), QString() });
    EXPECT_EQ(newestUpdate(feed, QStringLiteral("1.0.0")), 3);
    EXPECT_EQ(newestUpdate(feed, QStringLiteral("2.2.0")), -1);
    EXPECT_EQ(newestUpdate(Appcast{}, QStringLiteral("1.0.0")), -1);
}

TEST(FeedRules, FeedTextsBecomeOneLineOfBoundedLength)
{
    EXPECT_EQ(plainLine(QStringLiteral("a\nb\x1b[31mc\td"), 100), "a b [31mc d");
    EXPECT_EQ(plainLine(QStringLiteral("abcdef"), 4), QStringLiteral("abc\u2026"));
    EXPECT_EQ(plainLine(QStringLiteral("abcdef"), 6), "abcdef");
}
