// The update check against feeds served on 127.0.0.1: at start and on demand, the updater's rows,
// the framework's windows and the update's page, every failure ending in its error window, and the
// framework's loading.
#include "plugins/SUUpdaterMBS.h"
#include "plugins/sparkle/FeedRules.h"
#include "support/DebugLogCapture.h"
#include "support/MessageBoxes.h"
#include "support/Repeated.h"
#include "support/ResidentMemory.h"
#include "support/QtTranslationFiles.h"
#include "support/StandardError.h"
#include "support/TestBound.h"
#include "UpdateFixture.h"

#include <QElapsedTimer>
#include <QResizeEvent>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QStringEncoder>
#include <atomic>
#include <cstdio>
#include <functional>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

using testx::frameworkWindow;
using testx::HttpServer;
using testx::UpdateTest;

namespace {

const QStringList kFoundRows = { "didFinishLoadingAppcast", "didFindValidUpdate", "Title: Vitrascope 2.1",
                                 "Version: 2.1", "DSA Signature: MCwCFQ==" };

// A port of 127.0.0.1 that refuses connections while the object lives: bound, so that no one else
// takes it, but not listening.
class RefusingPort {
public:
    RefusingPort()
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            qFatal("no port of 127.0.0.1 to refuse connections on");
        port_ = ntohs(address.sin_port);
    }
    ~RefusingPort() { ::close(fd_); }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int port() const { return port_; }

private:
    int fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int port_ = 0;
};

std::string feedWithUpdate()
{
    return testx::appcast({ { "0.9.0", "0.9", "Vitrascope 0.9", "https://updates.example/0.9.html" },
                            { "2.1.0", "2.1", "Vitrascope 2.1", "https://updates.example/2.1.html" },
                            { "1.5.0", "1.5", "Vitrascope 1.5", "https://updates.example/1.5.html" } });
}

} // namespace

TEST_F(UpdateTest, TheCheckAtStartAsksOnceAndLogsTheFoundUpdateInOrder)
{
    testx::DebugLogCapture log;
    HttpServer server;
    server.route("/appcast.xml", HttpServer::text(200, feedWithUpdate()));
    installFramework(feedConfiguration(server.url("/appcast.xml")));
    SparkleModule::CheckAtStart = true;

    EXPECT_TRUE(initSparkle().isEmpty());
    EXPECT_TRUE(SparkleModule::gSparkleOn);
    ASSERT_TRUE(SparkleModule::Sparkle);
    // The check runs on the event loop: start-up goes on at once.
    ASSERT_TRUE(waitForHeading(QStringLiteral("A new version of Vitrascope is available."))) << heading().toStdString();
    EXPECT_EQ(server.requestCount("/appcast.xml"), 1);
    EXPECT_EQ(rows(), kFoundRows);
    EXPECT_EQ(log.linesAmong(kFoundRows), kFoundRows);
    EXPECT_FALSE(WEventLog::Instance().isVisible());
    EXPECT_TRUE(message().contains(QStringLiteral("Vitrascope 2.1 is available; you have 1.0.0.")));
    EXPECT_TRUE(MainMenuBar::Instance()->Item("MenuCheckUpdate")->Visible());

    // The button hands the item's page to the browser, and the window goes.
    frameworkWindow()->findChild<QPushButton*>(QStringLiteral("OpenPage"))->click();
    EXPECT_EQ(opened, QStringList{ "https://updates.example/2.1.html" });
    EXPECT_TRUE(testx::waitUntil([] { return frameworkWindow() == nullptr; }));
}

// On a desktop where nothing opens the update's page, the program's message names it, in the
// language in force, once the desktop has answered: whether the opener fails at once, a moment
// later or cannot even start. The framework's window has gone by then. A working opener is handed
// the page, and no message comes.
TEST_F(UpdateTest, APageThatNothingOpensIsNamedInTheProgramsMessage)
{
    enum class Opener { Works, FailsAtOnce, FailsLater, Missing };
    const struct {
        const char* what;
        Opener opener;
        int32_t langage;
        const char* message;  // or null
    } cases[] = {
        { "an opener that fails at once", Opener::FailsAtOnce, 1,
          "Impossible d'ouvrir l'adresse\u00A0:\nhttps://updates.example/2.1.html" },
        { "an opener that fails a moment later", Opener::FailsLater, 2,
          "Die Adresse kann nicht geöffnet werden:\nhttps://updates.example/2.1.html" },
        { "no opener at all", Opener::Missing, 0, "Unable to open the address:\nhttps://updates.example/2.1.html" },
        { "a working opener", Opener::Works, 1, nullptr },
    };
    ASSERT_FALSE(qEnvironmentVariable("VITRASCOPE_TEST_OPENED").isEmpty()) << "run under tests/support/with-x";
    HttpServer server;
    server.route("/appcast.xml", HttpServer::text(200, feedWithUpdate()));
    installFramework(feedConfiguration(server.url("/appcast.xml")));
    ASSERT_TRUE(initSparkle().isEmpty());
    // The stand-in of xdg-open that tests/support/with-x puts first on the PATH.
    fw::System::setURLOpenerForTests({});
    const QString page = QStringLiteral("https://updates.example/2.1.html");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        localise(c.langage);
        std::optional<testx::DesktopOpenerFails> fails;
        std::optional<testx::DesktopOpenerHeld> held;
        if (c.opener == Opener::FailsAtOnce)
            fails.emplace(QStringLiteral("/2.1.html"));
        if (c.opener == Opener::FailsLater)
            held.emplace(QStringLiteral("/2.1.html"));
        // Without an opener at all: a PATH without xdg-open while the page goes to the desktop.
        QTemporaryDir empty;
        const QByteArray path = qgetenv("PATH");
        const auto restorePath = qScopeGuard([path] { qputenv("PATH", path); });
        EXPECT_TRUE(command().isEmpty());
        ASSERT_TRUE(waitForHeading(QStringLiteral("A new version of Vitrascope is available.")));
        if (c.opener == Opener::Missing)
            qputenv("PATH", QFile::encodeName(empty.path()));

        const qsizetype before = testx::desktopOpened().size();
        testx::MessageBoxes boxes([] { return QString::fromLatin1(frameworkWindow() ? "window shown" : "window gone"); }, 10000);
        frameworkWindow()->findChild<QPushButton*>(QStringLiteral("OpenPage"))->click();
        EXPECT_TRUE(testx::waitUntil([] { return frameworkWindow() == nullptr; }));
        if (c.opener != Opener::Missing)
            ASSERT_TRUE(testx::waitUntil([&] { return testx::desktopOpened().mid(before) == page + "\n"; }, 10000))
                << "not handed to the desktop: " << testx::desktopOpened().mid(before).toStdString();
        if (held) {
            // The opener was started before it wrote the page down.
            QElapsedTimer since;
            since.start();
            ASSERT_TRUE(testx::waitUntil([&] { return since.elapsed() > 300; }, 10000));
            ASSERT_TRUE(held->end(testx::DesktopOpenerHeld::Ending::Failure)) << "the opener does not wait";
        }
        // Its answer taken, and whatever followed it ended (the message comes with the answer).
        ASSERT_TRUE(testx::waitUntil([] { return fw::System::openersRunning() == 0; }, 10000));
        ASSERT_TRUE(testx::postedEventsHandled());
        EXPECT_EQ(boxes.texts(), c.message ? QStringList(QString::fromUtf8(c.message)) : QStringList());
        for (const testx::MessageBoxes::Box& box : boxes.seen())
            EXPECT_EQ(box.probed, "window gone");
        EXPECT_EQ(testx::desktopOpened().mid(before), c.opener == Opener::Missing ? QString() : page + "\n");
    }
}

TEST_F(UpdateTest, WithoutTheCheckAtStartOnlyTheCommandAsks)
{
    HttpServer server;
    server.route("/appcast.xml", HttpServer::text(200, testx::appcast({ { "1.0.0", "1.0", "Same", "https://u.example/" } })));
    installFramework(feedConfiguration(server.url("/appcast.xml")));
    EXPECT_TRUE(initSparkle().isEmpty());
    EXPECT_EQ(frameworkWindow(), nullptr);
    EXPECT_TRUE(command().isEmpty());
    ASSERT_TRUE(waitForHeading(QStringLiteral("You're up to date.")));
    // One request in all: the command's.
    EXPECT_EQ(server.requestCount("/appcast.xml"), 1);
    EXPECT_EQ(rows(), (QStringList{ "didFinishLoadingAppcast", "updaterDidNotFindUpdate" }));
    EXPECT_EQ(message(), "Vitrascope 1.0.0 is the newest version available.");
}

TEST_F(UpdateTest, ASecondCheckWhileOneRunsBringsItsWindowForward)
{
    HttpServer server;
    std::atomic<bool> answer = false;
    server.route("/appcast.xml", [&](const testx::HttpRequest&, testx::HttpConnection& c) {
        c.holdUntil([&] { return answer.load(); });
        c.respond(200, feedWithUpdate(), "application/rss+xml");
    });
    installFramework(feedConfiguration(server.url("/appcast.xml")));
    SparkleModule::CheckAtStart = true;
    initSparkle();
    ASSERT_TRUE(testx::waitUntil([&] { return server.requestCount("/appcast.xml") == 1; }));
    ASSERT_TRUE(waitForHeading(kChecking));
    // The user closes the window of the running check's progress and asks twice more.
    frameworkWindow()->hide();
    EXPECT_TRUE(command().isEmpty());
    EXPECT_TRUE(command().isEmpty());
    EXPECT_EQ(heading(), kChecking);
    answer = true;
    ASSERT_TRUE(waitForHeading(QStringLiteral("A new version of Vitrascope is available.")));
    EXPECT_EQ(server.requestCount("/appcast.xml"), 1);
    EXPECT_EQ(rows(), kFoundRows);
}

// From the progress to the answer, the shown window is asked for one size only, the answer's: a
// size in between would reach the window manager too, which on a busy desktop may apply it long
// after, under the user's pointer.
TEST_F(UpdateTest, TheWindowGoesFromTheProgressToTheAnswerInOneSize)
{
    struct Sizes : QObject {
        QStringList asked;  // width x height
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Resize && !e->spontaneous() && o == frameworkWindow()) {
                const QSize size = static_cast<QResizeEvent*>(e)->size();
                asked << QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            }
            return false;
        }
    };
    const struct {
        const char* feed;
        std::string body;
        QString heading;
    } cases[] = {
        { "an-update-with-its-page", feedWithUpdate(), QStringLiteral("A new version of Vitrascope is available.") },
        { "no-update", testx::appcast({ { "1.0.0", "1.0", "Same", "https://u.example/" } }),
          QStringLiteral("You're up to date.") },
        { "not-a-feed", "<html><body>Moved</body></html>", kFailed },
    };
    HttpServer server;
    std::atomic<bool> answer = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.feed);
        const std::string path = "/" + std::string(c.feed);
        const std::string body = c.body;
        answer = false;
        server.route(path, [&answer, body](const testx::HttpRequest&, testx::HttpConnection& conn) {
            conn.holdUntil([&] { return answer.load(); });
            conn.respond(200, body, "application/rss+xml");
        });
        SparkleModule::Release();
        installFramework(feedConfiguration(server.url(path)));
        ASSERT_TRUE(initSparkle().isEmpty());
        EXPECT_TRUE(command().isEmpty());
        ASSERT_TRUE(waitForHeading(kChecking));
        ASSERT_TRUE(testx::waitUntil([] { return frameworkWindow()->testAttribute(Qt::WA_Mapped); }));
        Sizes sizes;
        qApp->installEventFilter(&sizes);
        answer = true;
        ASSERT_TRUE(waitForHeading(c.heading)) << heading().toStdString();
        qApp->removeEventFilter(&sizes);
        EXPECT_EQ(sizes.asked.size(), 1) << sizes.asked.join(QStringLiteral(", ")).toStdString();
        frameworkWindow()->close();
    }
}

TEST_F(UpdateTest, EveryFailedFetchEndsInTheErrorWindowWithoutARowWhileTheMagnifierTicks)
{
    HttpServer server;
    HttpServer secure(HttpServer::Scheme::Https);
    server.route("/404", HttpServer::text(404, "no feed here"));
    server.route("/500", HttpServer::text(500, feedWithUpdate()));
    server.route("/to-passwd", HttpServer::redirect(302, "file:///etc/passwd"));
    server.route("/to-http", HttpServer::redirect(302, "http://updates.example/appcast.xml"));
    server.route("/loop", HttpServer::redirect(302, "/loop"));
    server.route("/no-location", HttpServer::text(302, "moved, but where?"));
    server.route("/silent", HttpServer::stallForever());
    server.route("/truncated", HttpServer::truncated(feedWithUpdate().substr(0, 200), feedWithUpdate().size()));
    server.route("/huge", HttpServer::huge(10 * 1024 * 1024, true));
    server.route("/huge-unannounced", HttpServer::huge(10 * 1024 * 1024, false));
    server.route("/malformed", HttpServer::text(200, "<rss><channel><item><title>2.1</item></channel>"));
    server.route("/html", HttpServer::text(200, "<html><body>Moved</body></html>", "text/html"));
    secure.route("/appcast.xml", HttpServer::text(200, feedWithUpdate()));
    const struct {
        QString url;
        const char* why;  // a piece of the reason shown
    } cases[] = {
        { server.url("/404"), "404" },
        { server.url("/500"), "500" },
        { server.url("/to-passwd"), "file:///etc/passwd" },
        { server.url("/to-http"), "not allowed" },
        { server.url("/loop"), "too many" },
        { server.url("/no-location"), "answered 302" },
        { server.url("/silent"), "did not answer in time" },
        { server.url("/truncated"), "closed the connection" },
        { server.url("/huge"), "1 MiB" },
        { server.url("/huge-unannounced"), "1 MiB" },
        { server.url("/malformed"), "well-formed" },
        { server.url("/html"), "RSS" },
        { secure.url("/appcast.xml"), "self-signed" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        SparkleModule::Release();
        installFramework(feedConfiguration(c.url));
        ASSERT_TRUE(initSparkle().isEmpty());
        const int before = ticks;
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(command().isEmpty());
        // The command returns at once; the answer comes on the event loop.
        EXPECT_EQ(heading(), kChecking);
        ASSERT_TRUE(waitForHeading(kFailed)) << heading().toStdString();
        EXPECT_LT(clock.elapsed(), 12000);
        EXPECT_TRUE(message().contains(QString::fromLatin1(c.why), Qt::CaseInsensitive)) << message().toStdString();
        EXPECT_TRUE(rows().isEmpty()) << rows().join(" | ").toStdString();
        if (c.url.endsWith("/silent")) {
            EXPECT_GE(ticks - before, 5);  // two seconds of waiting: the magnifier went on
        }
    }
    EXPECT_EQ(server.requestCount("/loop"), 6);
    EXPECT_EQ(server.requestCount("/no-location"), 1);
    EXPECT_EQ(server.requestCount("/to-passwd"), 1);
    EXPECT_GE(ticks, 5);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(UpdateTest, AnEndlessFeedIsCutOffAtItsLimitAndTheNextCheckWorks)
{
    using Framing = testx::EndlessAnswer::Framing;
    const struct {
        const char* what;
        Framing framing;
        const char* why;  // a piece of the reason shown
    } cases[] = {
        { "in chunks", Framing::Chunked, "1 MiB" },
        { "without a length", Framing::NoLength, "1 MiB" },
        // Counted as sent: the fetch asks for no compression, and a MiB of it is a few hundred
        // bytes.
        { "compressed", Framing::Compressed, "1 MiB" },
        // The announced bytes are all the feed: what follows them is never read.
        { "past its announced length", Framing::ShortLength, "well-formed" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HttpServer server;
        // The first request gets the endless answer, the next ones an ordinary feed.
        const auto endless = std::make_shared<testx::EndlessAnswer>();
        std::atomic<int> requests = 0;
        const testx::HttpHandler endlessly = HttpServer::endless(c.framing, endless, uint64_t(sparkle::kMaxFeedBytes));
        server.route("/appcast.xml", [&](const testx::HttpRequest& r, testx::HttpConnection& connection) {
            if (requests++ == 0)
                endlessly(r, connection);
            else
                connection.respond(200, feedWithUpdate(), "application/rss+xml");
        });
        SparkleModule::Release();
        installFramework(feedConfiguration(server.url("/appcast.xml")));
        ASSERT_TRUE(initSparkle().isEmpty());
        ASSERT_TRUE(testx::postedEventsHandled());
        resetPeakResident();
        const double before = statusKb("VmRSS");

        EXPECT_TRUE(command().isEmpty());
        ASSERT_TRUE(waitForHeading(kFailed)) << heading().toStdString();
        EXPECT_TRUE(message().contains(QString::fromLatin1(c.why))) << message().toStdString();
        // The program ends the transfer and closes the connection itself: the server would send
        // for ever.
        EXPECT_TRUE(testx::waitUntil([&] { return endless->closed.load(); }, 10000))
            << endless->sent << " bytes taken, and the connection still open";
        const double peakMb = (statusKb("VmHWM") - before) / 1024.0;
        // Whatever the kernel's buffers on either side held, the program read no more than its
        // limit and a little.
        EXPECT_LT(endless->sent, uint64_t(sparkle::kMaxFeedBytes) + 16 * 1024 * 1024);
        EXPECT_LT(peakMb, 20.0);
        std::printf("[          ] %s: %.1f MB of peak memory above the program's, %.1f MB sent, closed %lld ms after "
                    "the first MiB\n",
                    c.what, peakMb, double(endless->sent) / 1048576.0, (long long)endless->closedAfterMarkMs.load());

        // The check is over: the next one reads an ordinary feed.
        EXPECT_TRUE(command().isEmpty());
        EXPECT_TRUE(waitForHeading(QStringLiteral("A new version of Vitrascope is available."))) << message().toStdString();
        EXPECT_EQ(requests, 2);
    }
}

TEST_F(UpdateTest, TheErrorWindowShowsFeedTextsAsPlainText)
{
    HttpServer server;
    server.route("/appcast.xml", HttpServer::text(200, testx::appcast({ { "3.0.0", "&lt;b&gt;3&lt;/b&gt;",
                                                                          "&lt;a href='x'&gt;Click&lt;/a&gt;\nme\u202egnp.exe\u2066",
                                                                          "javascript:alert(1)" } })));
    installFramework(feedConfiguration(server.url("/appcast.xml")));
    initSparkle();
    command();
    ASSERT_TRUE(waitForHeading(QStringLiteral("A new version of Vitrascope is available.")));
    const auto* label = frameworkWindow()->findChild<QLabel*>(QStringLiteral("Message"));
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_TRUE(label->text().contains(QStringLiteral("Vitrascope <b>3</b> is available")));
    // A right-to-left override cannot turn the title around: it shows as a blank.
    EXPECT_TRUE(label->text().contains(QStringLiteral("<a href='x'>Click</a> me gnp.exe ")));
    for (const QChar c : label->text())
        EXPECT_NE(c.category(), QChar::Other_Format) << label->text().toStdString();
    // A page that is not a web address is never handed on.
    EXPECT_FALSE(frameworkWindow()->findChild<QPushButton*>(QStringLiteral("OpenPage"))->isVisible());
}

TEST_F(UpdateTest, HostileFeedsEndInTheFailureMessage)
{
    // An appcast in UTF-16 whose short version ends in half a surrogate pair.
    const auto loneSurrogateFeed = [] {
        const QString feed = QString::fromStdString(testx::appcast({ { "9.0.1", "9.0.1@", "Vitrascope", "https://updates.example/" } }))
                                 .replace(QStringLiteral("encoding=\"utf-8\""), QStringLiteral("encoding=\"UTF-16\""));
        QByteArray bytes = QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom)(feed);
        return bytes.replace(QByteArray("@\0", 2), QByteArray("\x00\xd8", 2)).toStdString();
    };
    HttpServer server;
    const struct {
        const char* what;
        std::string body;
        const char* why;  // a piece of the reason shown
    } cases[] = {
        // Each crashed, froze or misled the program before.
        { "60,000 unclosed elements in the title",
          testx::appcast({ { "2.1.0", "2.1", testx::repeated("<b>", 60000), "https://updates.example/2.1.html" } }), "256 levels" },
        { "an entity of 100 characters referenced 349,000 times", testx::entityFeed(100, 349000), "document type" },
        { "1 MB of attributes", testx::attributesFeed(1000000), "256 attributes" },
        { "a short version behind a right-to-left override",
          testx::appcast({ { "9.9.9", "\u202e9.9.9", "Vitrascope", "https://updates.example/" } }), "control characters" },
        // It was offered as "Vitrascope 9.0.1? is available".
        { "a lone surrogate in a UTF-16 short version", loneSurrogateFeed(), "not correctly encoded" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_LE(c.body.size(), size_t(sparkle::kMaxFeedBytes));
        const std::string path = "/" + std::to_string(&c - cases);
        server.route(path, HttpServer::text(200, c.body));
        SparkleModule::Release();
        installFramework(feedConfiguration(server.url(path)));
        ASSERT_TRUE(initSparkle().isEmpty());
        // A check that takes the program's thread for longer stops the test program here.
        const testx::StepBound guard(20000, std::string("the check of a feed with ") + c.what);
        EXPECT_TRUE(command().isEmpty());
        ASSERT_TRUE(waitForHeading(kFailed)) << heading().toStdString();
        EXPECT_TRUE(message().contains(QString::fromLatin1(c.why))) << message().toStdString();
        EXPECT_TRUE(rows().isEmpty()) << rows().join(" | ").toStdString();
    }
}

TEST_F(UpdateTest, TheHeadingIsBoldAndLargerThanTheMessageWithoutAWarning)
{
    testx::DebugLogCapture log;
    HttpServer server;
    server.route("/appcast.xml", HttpServer::text(200, testx::appcast({ { "1.0.0", "1.0", "Same", "https://u.example/" } })));
    installFramework(feedConfiguration(server.url("/appcast.xml")));
    initSparkle();
    command();
    ASSERT_TRUE(waitForHeading(QStringLiteral("You're up to date.")));
    const auto* heading = frameworkWindow()->findChild<QLabel*>(QStringLiteral("Heading"));
    const auto* message = frameworkWindow()->findChild<QLabel*>(QStringLiteral("Message"));
    EXPECT_TRUE(heading->font().bold());
    EXPECT_EQ(QFontInfo(heading->font()).pixelSize(), qRound(QFontInfo(message->font()).pixelSize() * 1.2));
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains(QStringLiteral("QFont"))) << line.toStdString();
}

TEST_F(UpdateTest, AFeedServerWhoseCertificateNamesAnotherHostIsRefused)
{
    HttpServer right(HttpServer::Scheme::Https);
    HttpServer wrong(HttpServer::Scheme::Https, "updates.example");
    const std::string feed = testx::appcast({ { "2.1.0", "2.1", "Vitrascope 2.1", "https://updates.example/2.1.html" } });
    right.route("/appcast.xml", HttpServer::text(200, feed));
    wrong.route("/appcast.xml", HttpServer::text(200, feed));
    // Both certificates are trusted: only the host they name tells them apart.
    const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = before;
    trusting.addCaCertificates(QSslCertificate::fromData(QByteArray::fromStdString(right.certificatePem())));
    trusting.addCaCertificates(QSslCertificate::fromData(QByteArray::fromStdString(wrong.certificatePem())));
    QSslConfiguration::setDefaultConfiguration(trusting);
    const auto restore = qScopeGuard([&] { QSslConfiguration::setDefaultConfiguration(before); });

    installFramework(feedConfiguration(right.url("/appcast.xml")));
    initSparkle();
    command();
    EXPECT_TRUE(waitForHeading(QStringLiteral("A new version of Vitrascope is available."))) << message().toStdString();

    SparkleModule::Release();
    installFramework(feedConfiguration(wrong.url("/appcast.xml")));
    initSparkle();
    command();
    ASSERT_TRUE(waitForHeading(kFailed)) << heading().toStdString();
    EXPECT_TRUE(message().contains(QStringLiteral("host name"))) << message().toStdString();
    EXPECT_EQ(wrong.requestCount("/appcast.xml"), 0);
}

// With the program in French, Qt's French translations in force, the framework's window is English
// all the same: the causes of failed fetches are its own texts, naming the server.
TEST_F(UpdateTest, TheFrameworksWindowIsInEnglishWhateverTheProgramsLanguage)
{
    ASSERT_EQ(testx::missingQtTranslations(), QString());
    const RefusingPort refusing;
    HttpServer server;
    HttpServer secure(HttpServer::Scheme::Https);
    server.route("/malformed", HttpServer::text(200, "<rss><channel><item><title>2.1</item></channel>"));
    server.route("/short", HttpServer::text(200, "<rss><channel>"));
    secure.route("/appcast.xml", HttpServer::text(200, feedWithUpdate()));
    // A name longer than the DNS allows (four labels of 63 letters): its look-up fails as an
    // unknown host's does, without a query leaving the machine.
    const QString unknown = QStringList(4, QString(63, QLatin1Char('x'))).join(QLatin1Char('.'));
    const QString secureServer = secure.url("/").section(QLatin1Char('/'), 2, 2);
    const struct {
        QString url;
        QString why;
    } cases[] = {
        { QStringLiteral("http://127.0.0.1:%1/appcast.xml").arg(refusing.port()),
          QStringLiteral("The server 127.0.0.1:%1 refused the connection.").arg(refusing.port()) },
        { QStringLiteral("https://%1/appcast.xml").arg(unknown), QStringLiteral("The server %1 could not be found.").arg(unknown) },
        { secure.url("/appcast.xml"),
          QStringLiteral("The secure connection to %1 failed: the certificate is self-signed and not trusted.").arg(secureServer) },
        { server.url("/malformed"), QStringLiteral("The feed is not well-formed XML (line 1, column 37).") },
        { server.url("/short"), QStringLiteral("The feed is not well-formed XML (it ends too early, at line 1, column 14).") },
    };
    localise(1);
    ASSERT_EQ(QCoreApplication::translate("QHttp", "Connection refused"), QStringLiteral("Connexion refusée"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        SparkleModule::Release();
        installFramework(feedConfiguration(c.url));
        ASSERT_TRUE(initSparkle().isEmpty());
        EXPECT_TRUE(command().isEmpty());
        ASSERT_TRUE(waitForHeading(kFailed)) << heading().toStdString();
        EXPECT_EQ(message(), QStringLiteral("The update information could not be read. Please try again later.\n\n") + c.why);
        EXPECT_EQ(frameworkWindow()->findChild<QPushButton*>(QStringLiteral("Close"))->text(), QStringLiteral("Close"));
    }
}

TEST_F(UpdateTest, QuittingDuringACheckLetsNoEventThrough)
{
    HttpServer server;
    std::atomic<bool> answer = false;
    std::atomic<bool> over = false;
    server.route("/appcast.xml", [&](const testx::HttpRequest&, testx::HttpConnection& c) {
        c.holdUntil([&] { return answer.load(); });
        c.respond(200, feedWithUpdate(), "application/rss+xml");
        // Whatever the program took of the answer it has taken once it has closed the connection.
        c.holdUntil([&] { return c.clientGone(); });
        over = true;
    });
    installFramework(feedConfiguration(server.url("/appcast.xml")));
    SparkleModule::CheckAtStart = true;
    initSparkle();
    ASSERT_TRUE(testx::waitUntil([&] { return server.requestCount("/appcast.xml") == 1; }));
    // The program's end releases the updater while its check waits for the answer.
    SparkleModule::Release();
    EXPECT_FALSE(SparkleModule::Sparkle);
    answer = true;
    ASSERT_TRUE(testx::waitUntil([&] { return over.load(); })) << "the program kept the connection";
    // What the network handed on meanwhile has been handled.
    ASSERT_TRUE(testx::postedEventsHandled());
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(frameworkWindow(), nullptr);
}

TEST_F(UpdateTest, TheCommandTestsTheNetworkThenSaysThatTheFrameworkIsMissing)
{
    // No framework beside the executable: the load fails and says so.
    EXPECT_EQ(initSparkle(), QStringList{ "Failed to initialize Sparkle" });
    EXPECT_FALSE(SparkleModule::gSparkleOn);
    EXPECT_TRUE(MainMenuBar::Instance()->Item("MenuCheckUpdate")->Visible());

    fw::Network::setConnectedForTests(false);
    EXPECT_EQ(command(), QStringList{ "You are not connected to a network.\nYou cannot check for update..." });
    EXPECT_TRUE(App::Instance().IPAdress.isEmpty());

    // Connected: the network information is read again first, then the message.
    fw::Network::setConnectedForTests(true);
    QString addressWhenShown;
    {
        testx::ModalDriver driver({}, 5000, [&](QWidget*) { addressWhenShown = App::Instance().IPAdress; });
        App::Instance().invokeHandler(QStringLiteral("MenuCheckUpdate"));
        EXPECT_EQ(driver.seenTexts(), QStringList{ "Failed to initialize Sparkle" });
    }
    EXPECT_FALSE(addressWhenShown.isEmpty());

    // The same in French.
    DuzudBasic::Langage = 1;
    DuzudBasic::SetLangage();
    EXPECT_EQ(command(), QStringList{ "Echec à l'initialisation de Sparkle" });
}

TEST_F(UpdateTest, AnExecutableWithoutAFolderGivesNilFolderItem)
{
    SparkleModule::setExecutableFileForTests(QString());
    EXPECT_EQ(initSparkle(), QStringList{ "Nil folder item" });
    EXPECT_FALSE(SparkleModule::gSparkleOn);
    EXPECT_EQ(command(), QStringList{ "Failed to initialize Sparkle" });
}

TEST_F(UpdateTest, AFrameworkOfAnotherVersionOrWithABadConfigurationIsNotUsed)
{
    const QString good = feedConfiguration(QStringLiteral("https://updates.example/appcast.xml"));
    const struct {
        QString configuration;
        QString module;
    } cases[] = {
        { good, QStringLiteral(VITRASCOPE_WRONG_SPARKLE_DIR) },
        { QStringLiteral("FeedURL=http://updates.example/appcast.xml\n"), QStringLiteral(VITRASCOPE_SPARKLE_DIR) },
        { QStringLiteral("FeedURL=file:///etc/passwd\n"), QStringLiteral(VITRASCOPE_SPARKLE_DIR) },
        { QStringLiteral("# nothing\n"), QStringLiteral(VITRASCOPE_SPARKLE_DIR) },
        { good + QStringLiteral("Timeout=never\n"), QStringLiteral(VITRASCOPE_SPARKLE_DIR) },
        // Larger than the 64 KiB a configuration may have, however good its first lines.
        { good + QStringLiteral("#") + QString(64 * 1024, QLatin1Char('x')) + QStringLiteral("\n"),
          QStringLiteral(VITRASCOPE_SPARKLE_DIR) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.configuration.left(200).toStdString() + " " + c.module.toStdString());
        SparkleModule::Release();
        installFramework(c.configuration, c.module);
        EXPECT_EQ(initSparkle(), QStringList{ "Failed to initialize Sparkle" });
        EXPECT_FALSE(SparkleModule::gSparkleOn);
        EXPECT_FALSE(SparkleModule::Sparkle);
        EXPECT_EQ(command(), QStringList{ "Failed to initialize Sparkle" });
    }
    // A module file that is no library at all.
    SparkleModule::Release();
    QDir().mkpath(frameworkFolder());
    QFile::remove(frameworkFolder() + "/Sparkle.so");
    QFile junk(frameworkFolder() + "/Sparkle.so");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a library");
    junk.close();
    EXPECT_EQ(initSparkle(), QStringList{ "Failed to initialize Sparkle" });
}


namespace {

// A module beside the program that it must not load, made from a copy of the built one.
struct ModuleCase {
    const char* name;
    enum class Spoil {
        Cut,
        CutWithoutSections,
        OtherMachine,
        FolderWritableByAll,
        FolderWritableByGroup,
        ModuleWritableByAll,
        ConfigurationWritableByAll,
        LinkIntoOpenFolder,
        ModuleOfAnotherUser,
        FolderOfAnotherUser,
        None,
    } spoil;
    const char* why;  // a piece of the reason on standard error; null for a module that loads
    bool needsRoot;   // only root gives a file to another user
};
void PrintTo(const ModuleCase& c, std::ostream* out) { *out << c.name; }

class ModuleFileTest : public UpdateTest, public testing::WithParamInterface<ModuleCase> {
protected:
    void TearDown() override
    {
        // Back to a folder that the test's own clean-up can empty.
        ::chmod(QFile::encodeName(frameworkFolder()).constData(), 0755);
        if (::geteuid() == 0)
            ::chown(QFile::encodeName(frameworkFolder()).constData(), 0, 0);
        UpdateTest::TearDown();
    }

    QString module() const { return frameworkFolder() + "/Sparkle.so"; }
    static QString built() { return QStringLiteral(VITRASCOPE_SPARKLE_DIR "/Sparkle.so"); }

    // The built module's first bytes in its place.
    void writeHead(qsizetype bytes, const std::function<void(QByteArray&)>& change = {})
    {
        QFile whole(built());
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        QByteArray head = whole.read(bytes);
        if (change)
            change(head);
        QFile into(module());
        ASSERT_TRUE(into.open(QIODevice::WriteOnly | QIODevice::Truncate));
        into.write(head);
    }

    void spoil(ModuleCase::Spoil how)
    {
        using Spoil = ModuleCase::Spoil;
        auto chmod = [](const QString& path, mode_t mode) { ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0); };
        auto chown = [](const QString& path) { ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0); };
        switch (how) {
        case Spoil::Cut:
            writeHead(4000);
            break;
        case Spoil::CutWithoutSections:
            writeHead(4000, [](QByteArray& head) { head.replace(40, 8, QByteArray(8, '\0')); });  // e_shoff of a 64-bit ELF header
            break;
        case Spoil::OtherMachine:
            // The whole module, its ELF header's machine type (e_machine, little-endian here)
            // that of another machine: AArch64, or x86-64 on AArch64.
            writeHead(QFileInfo(built()).size(), [](QByteArray& whole) {
                const quint16 other = whole.at(18) == char(183) ? 62 : 183;
                whole[18] = char(other & 0xFF);
                whole[19] = char(other >> 8);
            });
            break;
        case Spoil::FolderWritableByAll:
            chmod(frameworkFolder(), 0777);
            break;
        case Spoil::FolderWritableByGroup:
            chmod(frameworkFolder(), 0775);
            break;
        case Spoil::ModuleWritableByAll:
            chmod(module(), 0666);
            break;
        case Spoil::ConfigurationWritableByAll:
            chmod(frameworkFolder() + "/updater.conf", 0666);
            break;
        case Spoil::LinkIntoOpenFolder: {
            const QString open = elsewhere.filePath(QStringLiteral("open"));
            QDir().mkpath(open);
            chmod(open, 0777);
            QFile::copy(built(), open + "/Sparkle.so");
            QFile::remove(module());
            QFile::link(open + "/Sparkle.so", module());
            break;
        }
        case Spoil::ModuleOfAnotherUser:
            chown(module());
            break;
        case Spoil::FolderOfAnotherUser:
            chown(frameworkFolder());
            break;
        case Spoil::None:
            break;
        }
    }

    QTemporaryDir elsewhere;
};

const ModuleCase kModuleCases[] = {
    // Its first 4000 bytes: the loader would map the rest past the file's end (SIGBUS). Also with
    // its section headers' place cleared, which a loader does not need.
    { "Cut", ModuleCase::Spoil::Cut, "not a whole shared object (4000 bytes)", false },
    { "CutWithoutSectionHeaders", ModuleCase::Spoil::CutWithoutSections, "a segment lies past its end", false },
    // The loader would say that it is missing.
    { "MadeForAnotherMachine", ModuleCase::Spoil::OtherMachine, "the module is made for ", false },
    { "FolderThatAnyoneMayWrite", ModuleCase::Spoil::FolderWritableByAll, "may be written by other users (mode 0777)", false },
    { "FolderThatTheGroupMayWrite", ModuleCase::Spoil::FolderWritableByGroup, "may be written by other users (mode 0775)", false },
    { "ModuleThatAnyoneMayWrite", ModuleCase::Spoil::ModuleWritableByAll, "may be written by other users (mode 0666)", false },
    { "ConfigurationThatAnyoneMayWrite", ModuleCase::Spoil::ConfigurationWritableByAll, "updater.conf may be written", false },
    { "LinkToAModuleInAFolderThatAnyoneMayWrite", ModuleCase::Spoil::LinkIntoOpenFolder, "/open may be written by other users",
      false },
    { "ModuleThatAnotherUserOwns", ModuleCase::Spoil::ModuleOfAnotherUser, "belongs to user 65534", true },
    { "FolderThatAnotherUserOwns", ModuleCase::Spoil::FolderOfAnotherUser, "belongs to user 65534", true },
    { "AsBuilt", ModuleCase::Spoil::None, nullptr, false },
};

} // namespace

TEST_P(ModuleFileTest, IsLoadedOnlyWhenNoOtherUserCouldHavePutItThereWholeAndMadeForThisMachine)
{
    const ModuleCase& c = GetParam();
    if (c.needsRoot && ::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    ASSERT_TRUE(elsewhere.isValid());
    // A copy of the built module in the framework's folder, its folder and itself as a user's
    // build leaves them; the case changes one of them.
    installFramework(feedConfiguration(QStringLiteral("https://updates.example/appcast.xml")));
    QFile::remove(module());
    ASSERT_TRUE(QFile::copy(built(), module()));
    ::chmod(QFile::encodeName(module()).constData(), 0755);
    spoil(c.spoil);

    testx::StandardError error;
    const QStringList shown = initSparkle();
    const QString reason = error.text();
    if (c.why) {
        EXPECT_EQ(shown, QStringList{ "Failed to initialize Sparkle" });
        EXPECT_FALSE(SparkleModule::gSparkleOn);
        EXPECT_TRUE(reason.contains(QLatin1String(c.why))) << reason.toStdString();
    } else {
        EXPECT_TRUE(shown.isEmpty()) << shown.join(" | ").toStdString();
        EXPECT_TRUE(SparkleModule::gSparkleOn) << reason.toStdString();
    }
    if (c.spoil == ModuleCase::Spoil::OtherMachine) {
        // Both machines named, never "No such file or directory".
        EXPECT_TRUE(reason.contains(QStringLiteral("(machine type 183)")) || reason.contains(QStringLiteral("(machine type 62)")))
            << reason.toStdString();
        EXPECT_FALSE(reason.contains(QStringLiteral("No such file"))) << reason.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(ModuleFiles, ModuleFileTest, testing::ValuesIn(kModuleCases),
                         [](const testing::TestParamInfo<ModuleCase>& info) { return std::string(info.param.name); });

TEST_F(UpdateTest, AnUpdaterThatCannotBeMadeLeavesTheFrameworkUnloaded)
{
    installFramework(feedConfiguration(QStringLiteral("https://updates.example/appcast.xml")));
    ASSERT_TRUE(SUUpdaterMBS::LoadFramework(frameworkFolder()));
    // The configuration goes between the loading and the updater's creation.
    QFile::remove(frameworkFolder() + "/updater.conf");
    const QStringList shown = initSparkle();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("The updater could not be created")) << shown[0].toStdString();
    EXPECT_FALSE(SparkleModule::gSparkleOn);
    EXPECT_FALSE(SparkleModule::Sparkle);
    // The next command finds no updater, and says so instead of using a missing one.
    EXPECT_EQ(command(), QStringList{ "Failed to initialize Sparkle" });
}
