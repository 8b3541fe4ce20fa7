// The update framework's rules: feed addresses and redirects, its configuration, the appcast and
// the comparison of versions.
#include "plugins/sparkle/FeedRules.h"
#include "support/Feeds.h"
#include "support/Repeated.h"
#include "support/TestBound.h"

#include <QStringDecoder>
#include <QStringEncoder>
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
    // Each failing row prints its own URL, so one EXPECT inside the loop still names the case that
    // broke.
    for (const auto& c : cases)
        EXPECT_EQ(isAllowedFeedAddress(QUrl(QString::fromLatin1(c.url))), c.allowed) << c.url;
}

// Redirects are judged against the address they start from. From https, the target must stay
// https, and even loopback http is refused. From loopback http, another loopback http path is
// allowed, but https, a remote http host and a file address are not.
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

// Lines starting with '#', blank lines, blanks around '=' and a CRLF ending are all tolerated.
// Timeouts are written in seconds and stored in milliseconds: Timeout=5 becomes 5000.
TEST(FeedRules, TheConfigurationNeedsAUsableFeedAddressAndSaneTimeouts)
{
    QString why;
    auto c = parseConfiguration("# comment\n\nFeedURL = https://updates.example/feed\r\nTimeout=5\nConnectTimeout=2\n", &why);
    ASSERT_TRUE(c) << why.toStdString();
    EXPECT_EQ(c->feedUrl, QUrl(QStringLiteral("https://updates.example/feed")));
    EXPECT_EQ(c->totalTimeoutMs, 5000);
    EXPECT_EQ(c->connectTimeoutMs, 2000);

    // Without Timeout or ConnectTimeout, the defaults are 60 and 15 seconds, read back as 60000
    // and 15000 ms.
    c = parseConfiguration("FeedURL=http://127.0.0.1:80/feed\n", &why);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->totalTimeoutMs, 60000);
    EXPECT_EQ(c->connectTimeoutMs, 15000);

    // Each text here must be refused with a reason: no FeedURL, a commented-out one, an empty
    // value, an address failing the feed address rule, a zero or non-numeric timeout, a connect
    // timeout of 601 seconds, and a line without '='.
    for (const char* bad : { "", "# FeedURL=https://updates.example/feed\n", "FeedURL=\n",
                             "FeedURL=http://updates.example/feed\n", "FeedURL=file:///etc/passwd\n",
                             "FeedURL=https://updates.example/feed\nTimeout=0\n",
                             "FeedURL=https://updates.example/feed\nTimeout=forever\n",
                             "FeedURL=https://updates.example/feed\nConnectTimeout=601\n",
                             "FeedURL https://updates.example/feed\n" }) {
        // why is cleared each round, so a reason left by the previous case cannot make the
        // non-empty check pass.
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
    // All three items are kept, including the one without an enclosure, whose version stays empty.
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

// Each input must be refused with a reason: empty input, non-XML text, mismatched tags, a root
// other than rss, an rss without a channel, an undefined entity and a second root after the first.
// An rss with an empty channel is accepted.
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

namespace {

// A feed of one item: its title, and its enclosure's attributes as written.
std::string feedWith(const std::string& title, const std::string& enclosure = "sparkle:version=\"2.0\"",
                     const std::string& link = "https://updates.example/")
{
    // The defaults make an item that is read as valid, with version 2.0 and an https link, so each
    // case changes only the part it tests.
    return testx::appcastWithItems(testx::appcastItem(title, link, enclosure));
}

} // namespace

// Limits are tested from both sides. rss and channel plus 254 nested x elements make 256 levels
// and are read, while 255 make 257 and are refused. A 1024-character title passes and a
// 1025-character one fails.
TEST(FeedRules, HostileFeedsAreRefusedWithTheirReasonWithinTheirSize)
{
    const std::string rss = "<rss version=\"2.0\"><channel>";
    // The same refusals must hold for feeds in UTF-16: little-endian here and big-endian below,
    // each with a byte-order mark, so their markup bytes are not plain ASCII.
    const QByteArray utf16Doctype = QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom)(
        QStringLiteral("<!DOCTYPE rss [<!ENTITY e \"x\">]><rss><channel/></rss>"));
    const QByteArray utf16Attributes = QStringEncoder(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom)(
        QString::fromStdString(testx::attributesFeed(300000)));
    struct Case {
        const char* what;
        QByteArray feed;
        const char* why;  // a piece of the reason; null for a feed that is read
    };
    // Lengths count characters after parsing. 1025 references of six bytes each give a
    // 1025-character title, and 300 child elements holding "tttt" give 1200. The link's
    // 18-character prefix plus 2031 letters makes 2049. A character reference to an isolate is
    // refused like the raw character.
    const Case cases[] = {
        { "60,000 unclosed elements in a title", QByteArray::fromStdString(feedWith(testx::repeated("<b>", 60000))), "256 levels" },
        { "257 levels in the channel", QByteArray::fromStdString(rss + testx::repeated("<x>", 255) + testx::repeated("</x>", 255) + "</channel></rss>"),
          "256 levels" },
        { "256 levels", QByteArray::fromStdString(rss + testx::repeated("<x>", 254) + testx::repeated("</x>", 254) + "</channel></rss>"), nullptr },
        // One internal entity of 100 characters referenced until the feed is 1 MiB: 35 million
        // characters once expanded.
        { "an internal entity referenced 349,000 times", QByteArray::fromStdString(testx::entityFeed(100, 349000)), "document type" },
        { "a document type alone", "<?xml version=\"1.0\"?><!DOCTYPE rss><rss><channel/></rss>", "document type" },
        { "an external entity", "<!DOCTYPE rss [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><rss><channel><item><title>&x;"
          "</title></item></channel></rss>", "document type" },
        { "a document type in UTF-16", utf16Doctype, "document type" },
        { "1 MB of attributes", QByteArray::fromStdString(testx::attributesFeed(1000000)), "256 attributes" },
        { "attributes in UTF-16", utf16Attributes, "256 attributes" },
        { "a right-to-left override in the short version",
          QByteArray::fromStdString(feedWith("Vitrascope", "sparkle:version=\"9.9.9\" sparkle:shortVersionString=\"\u202e9.9.9\"")),
          "shortVersionString holds control characters" },
        { "a zero-width space in the version", QByteArray::fromStdString(feedWith("Vitrascope", "sparkle:version=\"9.9\u200b.9\"")),
          "version holds control characters" },
        { "a byte-order mark in the version", QByteArray::fromStdString(feedWith("Vitrascope", "sparkle:version=\"\ufeff9.9.9\"")),
          "version holds control characters" },
        { "a character reference to an isolate in the version",
          QByteArray::fromStdString(feedWith("Vitrascope", "sparkle:version=\"9.9.9&#x2066;\"")), "version holds control characters" },
        { "a title of 1,025 characters", QByteArray::fromStdString(feedWith(std::string(1025, 't'))), "title is longer than 1024" },
        { "a title of 1,024 characters", QByteArray::fromStdString(feedWith(std::string(1024, 't'))), nullptr },
        { "a title grown by references", QByteArray::fromStdString(feedWith(testx::repeated("&#x41;", 1025))), "title is longer than 1024" },
        { "a title grown by child elements", QByteArray::fromStdString(feedWith(testx::repeated("<i>tttt</i>", 300))), "title is longer" },
        { "a link of 2,049 characters",
          QByteArray::fromStdString(feedWith("V", "sparkle:version=\"2.0\"", "https://u.example/" + std::string(2031, 'l'))),
          "link is longer than 2048" },
        { "an enclosure address of 2,049 characters",
          QByteArray::fromStdString(feedWith("V", "sparkle:version=\"2.0\" url=\"https://u.example/" + std::string(2031, 'l') + "\"")),
          "url is longer than 2048" },
        { "a version of 65 characters", QByteArray::fromStdString(feedWith("V", "sparkle:version=\"" + std::string(65, '9') + "\"")),
          "version is longer than 64" },
        { "a signature of 1,025 characters",
          QByteArray::fromStdString(feedWith("V", "sparkle:version=\"2.0\" sparkle:dsaSignature=\"" + std::string(1025, 's') + "\"")),
          "dsaSignature is longer than 1024" },
    };
    // Each feed is asserted to be within kMaxFeedBytes, so a refusal cannot come from the size
    // limit alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_LE(c.feed.size(), kMaxFeedBytes);
        // Each feed is read in far less than this, or the program stops here.
        const testx::StepBound guard(20000, std::string("reading the feed with ") + c.what);
        QString why;
        const std::optional<Appcast> appcast = parseAppcast(c.feed, &why);
        // A case with a reason must be refused with that piece in its text. A case without one
        // must be read, and any reason is printed if it is not.
        if (c.why) {
            EXPECT_FALSE(appcast);
            EXPECT_TRUE(why.contains(QLatin1String(c.why))) << why.toStdString();
        } else {
            EXPECT_TRUE(appcast) << why.toStdString();
        }
    }
}

// The title is every text inside it joined in document order. That takes in nested elements, a
// nested title, a CDATA section kept verbatim and a resolved entity, giving "abcd<e>&f". The 200
// nested u elements make 204 levels with rss, channel, item and title, under the 256-level limit.
// Link and version are still read after such a title.
TEST(FeedRules, ATitleIsReadWithTheTextsOfTheElementsInsideIt)
{
    QString why;
    const auto appcast = parseAppcast(QByteArray::fromStdString(
                                          feedWith("a<b>b<i>c</i></b><title>d</title><![CDATA[<e>]]>&amp;" + testx::repeated("<u>", 200)
                                                   + "f" + testx::repeated("</u>", 200))),
                                      &why);
    ASSERT_TRUE(appcast) << why.toStdString();
    ASSERT_EQ(appcast->items.size(), 1u);
    EXPECT_EQ(appcast->items[0].title, "abcd<e>&f");
    EXPECT_EQ(appcast->items[0].link, "https://updates.example/");
    EXPECT_EQ(appcast->items[0].version, "2.0");
}

// The declaration's encoding decides how the bytes are read. A UTF-16LE feed with a byte-order
// mark and no declaration is read by its mark. An unknown name is refused with the name in the
// reason. An undeclared feed whose bytes are not UTF-8 is refused as not correctly encoded.
TEST(FeedRules, AFeedInAnotherEncodingIsReadAsItsDeclarationSays)
{
    QString why;
    auto appcast = parseAppcast("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><rss><channel><item><title>Caf\xe9"
                                "</title></item></channel></rss>",
                                &why);
    ASSERT_TRUE(appcast) << why.toStdString();
    EXPECT_EQ(appcast->items[0].title, QStringLiteral("Caf\u00e9"));
    appcast = parseAppcast(QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom)(
                               QStringLiteral("<rss><channel><item><title>Caf\u00e9</title></item></channel></rss>")),
                           &why);
    ASSERT_TRUE(appcast) << why.toStdString();
    EXPECT_EQ(appcast->items[0].title, QStringLiteral("Caf\u00e9"));
    EXPECT_FALSE(parseAppcast("<?xml version=\"1.0\" encoding=\"no-such-encoding\"?><rss><channel/></rss>", &why));
    EXPECT_TRUE(why.contains(QStringLiteral("no-such-encoding"))) << why.toStdString();
    EXPECT_FALSE(parseAppcast("<rss><channel><item><title>\xff\xfe\xfd</title></item></channel></rss>", &why));
    EXPECT_TRUE(why.contains(QStringLiteral("encoded"))) << why.toStdString();
}

// Each case builds the same feed twice from one encoded text. whole, with the "@" markers removed,
// must be read back with its title and short version. broken, with each marker replaced by the
// case's bytes and the trailing bytes appended, must be refused.
TEST(FeedRules, AFeedThatIsNotOfItsEncodingIsRefusedAndOneThatIsIsRead)
{
    // Each feed in its encoding with a title and a short version of that encoding's own
    // characters, "@" in them standing for the bytes put in afterwards; bytes may follow the
    // feed's end too.
    const struct {
        const char* what;
        const char* encoding;
        QString title, shortVersion;
        QByteArray at, after;
    } cases[] = {
        { "UTF-8, a sequence cut at the end", "UTF-8", QStringLiteral("Caf\u00e9"), "9.0.1", {}, "\xe2\x82" },
        { "UTF-8, a byte of no sequence", "UTF-8", QStringLiteral("Caf\u00e9@"), "9.0.1", "\xff", {} },
        { "UTF-16, a lone surrogate in the short version", "UTF-16LE", QStringLiteral("Caf\u00e9 \U0001F600"), "9.0.1@",
          QByteArray("\x00\xd8", 2), {} },
        { "UTF-16, a body of odd length", "UTF-16BE", QStringLiteral("Caf\u00e9"), "9.0.1", {}, QByteArray("\x00", 1) },
        { "UTF-32, a unit beyond Unicode", "UTF-32LE", QStringLiteral("Caf\u00e9@"), "9.0.1", QByteArray("\x00\x00\x11\x00", 4), {} },
        { "EUC-KR, a byte of no character", "EUC-KR", QStringLiteral("\ubc84\uc804 @"), "9.0.1", "\xff", {} },
        { "GB18030, a four-byte sequence broken off", "GB18030", QStringLiteral("\u7248\u672c @"), "9.0.1", "\x81\x30\x41", {} },
        { "ISO-8859-8, a byte the encoding leaves out", "ISO-8859-8", QStringLiteral("\u05d2\u05e8\u05e1\u05d4 @"), "9.0.1",
          "\xa1", {} },
        { "EUC-JP, the short version followed by a byte of no character", "EUC-JP", QStringLiteral("\u7248"), "9.0.1@",
          "\xff", {} },
        { "EUC-JP, a sequence cut at the end", "EUC-JP", QStringLiteral("\u7248"), "9.0.1", {}, "\xa4" },
        { "EUC-JP by its registered name of 45 characters, a byte of no character",
          "Extended_UNIX_Code_Packed_Format_for_Japanese", QStringLiteral("\u7248 @"), "9.0.1", "\xff", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Asserting the encoder is valid makes a system without that codec fail here, not inside
        // parseAppcast.
        QStringEncoder encoder(c.encoding);
        ASSERT_TRUE(encoder.isValid());
        const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n<rss><channel><item><title>%2</title>"
                                            "<enclosure sparkle:version=\"9.0.1\" sparkle:shortVersionString=\"%3\"/>"
                                            "</item></channel></rss>\n")
                                 .arg(QLatin1String(c.encoding), c.title, c.shortVersion);
        QByteArray whole = encoder(text);
        ASSERT_FALSE(encoder.hasError());
        // The marker is encoded in the case's own encoding because "@" is two bytes in UTF-16 and
        // four in UTF-32. Replacing only its one-byte form would leave stray zero bytes behind.
        const QByteArray marker = QStringEncoder(c.encoding)(QStringLiteral("@"));
        // broken is copied before whole loses its markers, since both must start from the same
        // encoded text.
        QByteArray broken = whole;
        broken.replace(marker, c.at).append(c.after);
        whole.replace(marker, QByteArray());

        QString why;
        const std::optional<Appcast> read = parseAppcast(whole, &why);
        ASSERT_TRUE(read) << why.toStdString();
        ASSERT_EQ(read->items.size(), 1u);
        EXPECT_EQ(read->items[0].title, QString(c.title).remove(u'@'));
        EXPECT_EQ(read->items[0].shortVersion, QStringLiteral("9.0.1"));

        EXPECT_FALSE(parseAppcast(broken, &why));
        // The reason is compared in full, so every kind of wrongly encoded input must give this
        // one text.
        EXPECT_EQ(why, QStringLiteral("The feed is not well-formed XML (its text is not correctly encoded)."));
    }

    // A declared name that is none: whatever its length, it is refused, never read as UTF-8. So is
    // a name that carries options of the system's converters, although their decoder takes it.
    const std::string withOptions[] = { "UTF-8,swaplfnl", "ISO-2022-JP,version=1" };
    // Both names with options are shown to be taken by QStringDecoder first, so their refusal
    // below must come from parseAppcast's own check of the name.
    for (const std::string& name : withOptions)
        EXPECT_TRUE(QStringDecoder(name.c_str()).isValid()) << name << ": the system's decoder refuses it";
    // Names of 41, 300 and 900000 letters, one with a trailing blank, and the two with options
    // must all be refused as unknown. The reason must stay within 100 characters however long the
    // name.
    for (const std::string& name : { std::string(41, 'x'), std::string(300, 'x'), std::string(900000, 'x'), std::string("UTF-8 "),
                                     withOptions[0], withOptions[1] }) {
        // Only the name's first 50 characters go into the trace, so the 900000-letter case does
        // not flood the output.
        SCOPED_TRACE(name.substr(0, 50));
        QString why;
        EXPECT_FALSE(parseAppcast(QByteArray::fromStdString("<?xml version=\"1.0\" encoding=\"" + name + "\"?><rss><channel/></rss>"), &why));
        EXPECT_TRUE(why.startsWith(QStringLiteral("The feed's encoding ")) && why.endsWith(QStringLiteral(" is not known.")))
            << why.toStdString();
        EXPECT_LE(why.size(), 100) << "the name is not cut";
    }
}

// Versions compare as dot-separated numeric fields. Missing fields count as zero ("1.0" equals
// "1.0.0"), fields compare as numbers (10 beats 9), and trailing letters are ignored ("1.2.3rc1"
// equals "1.2.3"). A non-numeric or empty field ranks below 0, so "x" < "0" and "1..0" < "1.0".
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
        // Only the sign of the result is compared, so any magnitude passes.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
    // A 20-digit field does not overflow: it saturates at the qint64 maximum.
    EXPECT_EQ(versionFields(QStringLiteral("99999999999999999999.1"))->front(), std::numeric_limits<qint64>::max());

    // newestUpdate returns the index of the highest version above the current one, or -1. Against
    // 1.0.0, both 2.1.10 and 2.2.0 are newer and 2.2.0, at index 3, wins. Against 2.2.0 nothing is
    // newer, and an empty appcast also gives -1.
    Appcast feed;
    for (const char* v : { "1.0.0", "2.1.10", "abc", "2.2.0", "0.9", "" })
        feed.items.push_back({ QString(), QString(), QString::fromLatin1(v), QString(), QString(), QString() });
    EXPECT_EQ(newestUpdate(feed, QStringLiteral("1.0.0")), 3);
    EXPECT_EQ(newestUpdate(feed, QStringLiteral("2.2.0")), -1);
    EXPECT_EQ(newestUpdate(Appcast{}, QStringLiteral("1.0.0")), -1);
}

// Newlines, tabs and the escape character become blanks, which is why "[31m" stays. Text over the
// limit is cut to limit-1 characters plus an ellipsis: "abcdef" at 4 gives "abc…", and at 6 it
// stays whole.
TEST(FeedRules, FeedTextsBecomeOneLineOfBoundedLength)
{
    EXPECT_EQ(plainLine(QStringLiteral("a\nb\x1b[31mc\td"), 100), "a b [31mc d");
    EXPECT_EQ(plainLine(QStringLiteral("abcdef"), 4), QStringLiteral("abc\u2026"));
    EXPECT_EQ(plainLine(QStringLiteral("abcdef"), 6), "abcdef");
    // Format characters, which would turn the sentence around them or hide in it, are blanks too,
    // those beyond the basic plane included (one blank for the pair).
    EXPECT_EQ(plainLine(QStringLiteral("a\u202eb\u2066c\u2067d\u2068e\u2069f\u200bg\ufeffh\u2028i") + QChar(0xDB40) + QChar(0xDC01)
                            + QStringLiteral("j\u00adk"),
                        100),
              "a b c d e f g h i j k");
    // A character beyond the basic plane is never cut in two.
    EXPECT_EQ(plainLine(QStringLiteral("ab\U0001F600cd"), 4), QStringLiteral("ab\u2026"));
}
