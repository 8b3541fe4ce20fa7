// The download transfer: its progress report in the downloader window, the addresses it accepts,
// and whole transfers against servers on this machine (redirects, errors, stalls, certificates,
// short bodies, a full disk, a handler's exception, a libcurl missing or lacking what it needs).
#include "DownloadFixture.h"
#include "framework/Exceptions.h"
#include "localisation/DuzudBasicTexts.h"
#include "plugins/CurlLibrary.h"
#include "support/ModalDriver.h"
#include "support/StandardError.h"
#include "support/WindowPlace.h"
#include "update/DownloadCURL.h"
#include "update/SparkleModule.h"
#include "update/UpdateDlg.h"
#include "update/WLoadUpdate.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <chrono>
#include <fcntl.h>
#include <string_view>
#include <thread>

using testx::DownloadTest;
using testx::HttpServer;

namespace {

struct Fetched {
    int32_t result = -1;
    QByteArray body;
    double size = -1;
};

class TransferTest : public DownloadTest {
protected:
    // One transfer of the address into a new file; what it gave.
    Fetched fetch(const QString& url, int64_t maxBytes = 0)
    {
        int error = 0;
        std::shared_ptr<fw::BinaryStream> stream = fw::BinaryStream::Create(scratch.path(), QString::number(++files), &error);
        EXPECT_TRUE(stream) << error;
        DownloadCURL d;
        d.OptionURL = url;
        d.OptionMaxFileSize = maxBytes;
        d.BinaryDownLoad = stream;
        Fetched out;
        out.result = d.Perform();
        out.body = stream->ReadAll(1 << 30).value_or(QByteArray("unreadable"));
        out.size = d.Size;
        return out;
    }

    QTemporaryDir scratch;
    int files = 0;
};

TEST_F(TransferTest, ProgressReportsGoToTheDownloaderWindow)
{
    WLoadUpdate& w = WLoadUpdate::Instance();
    DownloadCURL d;
    struct Report {
        double total, now;
        int32_t percent;
        double size;
        int bar;
        bool cancelShown;
    };
    // Each row follows the one before it: a report without a total leaves the bar and the Cancel
    // button as they are.
    const Report reports[] = {
        { 100, 29, 28, 100, 28, false }, { 100, 57, 56, 100, 56, false }, { 3, 1, 33, 3, 33, false },
        { 100, 100, 100, 100, 100, false }, { 0, 50, 0, 0, 100, true }, { 100, 150, 150, 100, 150, false },
    };
    for (const Report& r : reports) {
        w.PBCancel()->setVisible(true);
        EXPECT_FALSE(d.Event_Progress(r.total, r.now, 0, 0));
        EXPECT_EQ(d.Percent, r.percent) << r.now << " of " << r.total;
        EXPECT_EQ(d.Size, r.size);
        EXPECT_EQ(w.Result()->Text(), QString::number(r.percent) + " %");
        EXPECT_EQ(w.PBProgress()->Value(), r.bar);
        EXPECT_EQ(!w.PBCancel()->isHidden(), r.cancelShown);
    }
}

TEST_F(TransferTest, WriteTakesWhatTheStreamTook)
{
    DownloadCURL d;
    EXPECT_THROW(d.Event_Write(QByteArray("abc")), fw::NilObjectException);
    int error = 0;
    d.BinaryDownLoad = fw::BinaryStream::Create(scratch.path(), QStringLiteral("chunks"), &error);
    EXPECT_EQ(d.Event_Write(QByteArray("abcde")), 5);
    EXPECT_EQ(d.Event_Write(QByteArray()), 0);
    // A full disk takes nothing.
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    d.BinaryDownLoad = std::make_shared<fw::BinaryStream>(full, QStringLiteral("/dev/full"));
    EXPECT_EQ(d.Event_Write(QByteArray(4096, 'x')), 0);
}

TEST(TransferAddresses, OnlyHttpsAndLoopbackHttpAreFetched)
{
    struct Case {
        std::string_view url;
        const char* from;
        int32_t code;
    };
    using namespace std::string_view_literals;
    const Case cases[] = {
        { "https://updates.example/setup.ext", "", 0 },
        { "http://127.0.0.1:8080/page.html", "", 0 },
        { "http://[::1]:8080/page.html", "", 0 },
        { "HTTP://127.0.0.1/x", "", 0 },
        { "http://updates.example/setup.ext", "", 1 },
        { "http://localhost/x", "", 1 },
        { "http://127.0.0.1.example/x", "", 1 },
        { "file:///etc/passwd", "", 1 },
        { "ftp://127.0.0.1/setup.ext", "", 1 },
        { "gopher://127.0.0.1/x", "", 1 },
        { "javascript:alert(1)", "", 1 },
        { "", "", 3 },
        { "127.0.0.1/page.html", "", 3 },
        { "http://", "", 3 },
        // A NUL byte, which would end the address early for libcurl.
        { "https://updates.example\0.other.example/x"sv, "", 3 },
        // After a redirect: the same scheme only.
        { "http://127.0.0.1/x", "https", 1 },
        { "https://updates.example/x", "http", 1 },
        { "https://updates.example/x", "https", 0 },
        { "http://updates.example/x", "http", 1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CURLSMBS::AddressCode(QString::fromUtf8(c.url.data(), qsizetype(c.url.size())),
                                        QString::fromLatin1(c.from)), c.code)
            << c.url << " from " << c.from;
}

TEST_F(TransferTest, BodyArrivesWholeThroughARedirect)
{
    const std::string body = testx::pattern(300000);
    server.route("/start", HttpServer::redirect(302, "/setup.ext"));
    server.route("/setup.ext", HttpServer::bytes(body, true, 50000));
    const Fetched f = fetch(server.url("/start"));
    EXPECT_EQ(f.result, 0);
    EXPECT_EQ(f.body, QByteArray::fromStdString(body));
    EXPECT_EQ(f.size, 300000);
    EXPECT_EQ(server.requestCount("/start"), 1);
    EXPECT_EQ(server.requestCount("/setup.ext"), 1);
}

TEST_F(TransferTest, FailuresGiveLibcurlsCodesAndWriteNothingOfAnErrorPage)
{
    server.route("/missing", HttpServer::text(404, "<html>not here</html>", "text/html"));
    server.route("/broken", HttpServer::text(500, "<html>broken</html>", "text/html"));
    server.route("/loop", HttpServer::redirect(302, "/loop"));
    server.route("/to-file", HttpServer::redirect(302, "file:///etc/passwd"));
    server.route("/to-world", HttpServer::redirect(302, "http://updates.example/setup.ext"));
    server.route("/no-location", HttpServer::text(302, "moved, but where?"));
    server.route("/short", HttpServer::truncated(std::string(500, 'x'), 1000));
    server.route("/silent", HttpServer::stallForever());
    server.route("/stalls", HttpServer::stallAfter(std::string(1000, 'x'), 5000));
    // A byte every quarter of a second for ten seconds: never silent for long, far below the floor.
    server.route("/trickles", HttpServer::bytes(std::string(40, 'x'), true, 1, 250));
    struct Case {
        const char* path;
        int32_t code;
    };
    const Case cases[] = {
        { "/missing", 22 }, { "/broken", 22 }, { "/loop", 47 },      { "/to-file", 1 },  { "/to-world", 1 },
        { "/no-location", 22 }, { "/short", 18 }, { "/silent", 28 }, { "/stalls", 28 }, { "/trickles", 28 },
    };
    shortStall();
    for (const Case& c : cases) {
        QElapsedTimer clock;
        clock.start();
        const Fetched f = fetch(server.url(c.path));
        EXPECT_EQ(f.result, c.code) << c.path;
        // The stall limit is one second here: a silent server is given up well within ten.
        EXPECT_LT(clock.elapsed(), 10000) << c.path;
        if (c.code != 18 && c.code != 28) {
            EXPECT_TRUE(f.body.isEmpty()) << c.path << ": " << f.body.toStdString();
        }
        if (c.code == 28) {
            EXPECT_GE(clock.elapsed(), 900) << c.path;
        }
    }
    // The loop is followed five times, then given up; a redirect without an address at once.
    EXPECT_EQ(server.requestCount("/loop"), 6);
    EXPECT_EQ(server.requestCount("/no-location"), 1);
}

TEST_F(TransferTest, AWholeTransferEndsAtItsTimeLimitRedirectsIncluded)
{
    // 2,000 bytes every tenth of a second, well above the floor, for ten seconds, after a
    // redirect that takes its time.
    server.route("/steady", HttpServer::bytes(std::string(200000, 's'), true, 2000, 100));
    server.route("/slow-redirect", [&](const testx::HttpRequest&, testx::HttpConnection& c) {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        c.respond(302, "", "text/plain", { { "Location", "/steady" } });
    });
    QElapsedTimer clock;
    clock.start();
    int error = 0;
    DownloadCURL d;
    d.OptionURL = server.url("/slow-redirect");
    d.OptionTimeoutMs = 1500;
    d.BinaryDownLoad = fw::BinaryStream::Create(scratch.path(), QStringLiteral("timed"), &error);
    EXPECT_EQ(d.Perform(), 28);
    EXPECT_GE(clock.elapsed(), 1400);
    EXPECT_LT(clock.elapsed(), 8000);
    EXPECT_EQ(server.requestCount("/steady"), 1);
}

TEST_F(TransferTest, ABodyAboveTheLimitIsRefusedWithOrWithoutItsLength)
{
    server.route("/announced", HttpServer::bytes(std::string(2000, 'a'), true));
    server.route("/unannounced", HttpServer::bytes(std::string(2000, 'b'), false, 500));
    server.route("/exact", HttpServer::bytes(std::string(1000, 'c'), false));
    EXPECT_EQ(fetch(server.url("/announced"), 1000).result, 63);
    const Fetched unannounced = fetch(server.url("/unannounced"), 1000);
    EXPECT_EQ(unannounced.result, 63);
    EXPECT_LE(unannounced.body.size(), 1000);
    const Fetched exact = fetch(server.url("/exact"), 1000);
    EXPECT_EQ(exact.result, 0);
    EXPECT_EQ(exact.size, 0);  // no length announced
    EXPECT_EQ(exact.body.size(), 1000);
}

TEST_F(TransferTest, CertificatesAreCheckedAndHttpsNeverFallsToHttp)
{
    HttpServer secure(HttpServer::Scheme::Https);
    secure.route("/page.html", HttpServer::text(200, "<title>x</title>", "text/html"));
    secure.route("/down", HttpServer::redirect(302, server.url("/page.html").toStdString()));
    server.route("/page.html", HttpServer::text(200, "plain", "text/html"));
    // A certificate that no authority signed.
    EXPECT_EQ(fetch(secure.url("/page.html")).result, 60);
    // Trusted, the same server answers; its redirect to plain http is refused.
    CURLSMBS::setTrustedCertificateForTests(QByteArray::fromStdString(secure.certificatePem()));
    const Fetched trusted = fetch(secure.url("/page.html"));
    EXPECT_EQ(trusted.result, 0);
    EXPECT_EQ(trusted.body, QByteArray("<title>x</title>"));
    EXPECT_EQ(fetch(secure.url("/down")).result, 1);
    EXPECT_EQ(server.connectionCount(), 0);
}

TEST_F(TransferTest, ATrustedCertificateForAnotherHostIsRefused)
{
    HttpServer other(HttpServer::Scheme::Https, "updates.example");
    other.route("/page.html", HttpServer::text(200, "<title>x</title>", "text/html"));
    CURLSMBS::setTrustedCertificateForTests(QByteArray::fromStdString(other.certificatePem()));
    // Signed by the trusted certificate, but for updates.example, not for 127.0.0.1.
    const Fetched f = fetch(other.url("/page.html"));
    EXPECT_EQ(f.result, 60);
    EXPECT_TRUE(f.body.isEmpty());
    EXPECT_EQ(other.requestCount("/page.html"), 0);
}

TEST_F(TransferTest, AFullDiskStopsTheTransfer)
{
    server.route("/setup.ext", HttpServer::bytes(testx::pattern(200000), true, 20000));
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    DownloadCURL d;
    d.OptionURL = server.url("/setup.ext");
    d.BinaryDownLoad = std::make_shared<fw::BinaryStream>(full, QStringLiteral("/dev/full"));
    EXPECT_EQ(d.Perform(), 23);
}

TEST_F(TransferTest, AHandlersExceptionLeavesPerformAfterLibcurl)
{
    server.route("/setup.ext", HttpServer::bytes(testx::pattern(100000), true, 10000));
    DownloadCURL d;
    d.OptionURL = server.url("/setup.ext");
    // No stream: the first chunk raises the nil-object failure, which comes out of Perform.
    EXPECT_THROW(d.Perform(), fw::NilObjectException);
    // The object is usable again.
    int error = 0;
    d.BinaryDownLoad = fw::BinaryStream::Create(scratch.path(), QStringLiteral("again"), &error);
    EXPECT_EQ(d.Perform(), 0);
    EXPECT_EQ(d.Size, 100000);
}

} // namespace

TEST_F(TransferTest, WithoutAWholeLibcurlATransferFailsNamingTheLibraryAndTheWindowsSaySo)
{
    server.route("/page.html", HttpServer::text(200, "<html><title>Version 2.2</title></html>", "text/html"));
    QTemporaryDir nowhere;
    const struct {
        const char* what;
        QString library;
        const char* why;  // a piece of the failure's text
    } cases[] = {
        { "no library", nowhere.filePath(QStringLiteral("libcurl.so.4")), "libcurl.so.4 cannot be loaded: " },
        { "a library without the address parser", QStringLiteral(VITRASCOPE_CURL_WITHOUT_ADDRESSES),
          "libcurl.so.4 lacks curl_url, curl_url_cleanup, curl_url_set, curl_url_get, which the program calls" },
    };
    const auto restore = qScopeGuard([] { CurlLibrary::setPathForTests(QString()); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CurlLibrary::setPathForTests(c.library);

        // The transfer: no code of libcurl's (it used to be 3, a malformed address), but the library.
        for (const bool perform : { false, true }) {
            DownloadCURL d;
            d.OptionURL = server.url("/page.html");
            try {
                perform ? d.Perform() : d.CheckURL();
                ADD_FAILURE() << (perform ? "Perform" : "CheckURL") << " did not fail";
            } catch (const fw::RuntimeException& e) {
                EXPECT_TRUE(QString::fromStdString(e.what()).contains(QLatin1String(c.why))) << e.what();
            }
        }

        // Each window ends its step with the program's general error message, the library named
        // on standard error, and leaves no file.
        auto expectFailure = [&](const std::function<void()>& step) {
            testx::StandardError error;
            testx::ModalDriver driver;
            step();
            EXPECT_TRUE(testx::waitUntil([&] { return !driver.seenTexts().isEmpty(); }));
            EXPECT_EQ(driver.seenTexts(), QStringList{ DuzudBasic::StrVeryBadError });
            const QString said = error.text();
            EXPECT_TRUE(said.contains(QLatin1String(c.why))) << said.toStdString();
        };
        UpdateDlg& page = UpdateDlg::Instance();
        page.WebAdress = server.url("/page.html");
        expectFailure([&] { EXPECT_TRUE(testx::showAndFocus(page)); });
        EXPECT_FALSE(page.HTMLViewer1()->isVisible());
        page.PBNo()->click();

        SparkleModule::SetupName = QStringLiteral("Setup.ext");
        SparkleModule::UpdateExt = QStringLiteral(".ext");
        SparkleModule::StrLoadingUpdate = server.url("/page.html");
        WLoadUpdate& installer = WLoadUpdate::Instance();
        ASSERT_TRUE(testx::showAndFocus(installer));
        expectFailure([&] { installer.PBGo()->click(); });
        EXPECT_FALSE(installer.IsOk);
        installer.hide();

        EXPECT_TRUE(desktopEntries().isEmpty()) << desktopEntries().join(", ").toStdString();
    }
    EXPECT_EQ(server.connectionCount(), 0);
}
