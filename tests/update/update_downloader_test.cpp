// The update downloader window against a server on this machine: the installer saved byte for
// byte under a free Desktop name, the outcomes' statuses and buttons, the 512-byte threshold,
// failures that leave no file, names and addresses refused before anything is made or fetched,
// a transfer that nothing re-enters, and its French captions.
#include "DownloadFixture.h"
#include "framework/Exceptions.h"
#include "framework/System.h"
#include "localisation/DuzudBasicTexts.h"
#include "support/ModalDriver.h"
#include "support/WindowPlace.h"
#include "update/SparkleModule.h"
#include "update/WLoadUpdate.h"

#include <QTimer>

using testx::DownloadTest;
using testx::HttpServer;

namespace {

class DownloaderTest : public DownloadTest {
protected:
    void SetUp() override
    {
        DownloadTest::SetUp();
        SparkleModule::SetupName = QStringLiteral("Setup.ext");
        SparkleModule::UpdateExt = QStringLiteral(".ext");
        SparkleModule::StrLoadingUpdate = server.url("/Setup.ext");
    }

    // Shows the window and waits for its activation.
    WLoadUpdate& open()
    {
        WLoadUpdate& w = WLoadUpdate::Instance();
        EXPECT_TRUE(testx::showAndFocus(w));
        EXPECT_TRUE(testx::waitUntil([&] { return !w.PBCancel()->isHidden(); }));
        return w;
    }

    // Whether the buttons and the bar read as after a success (or after a failure).
    static void expectOutcome(WLoadUpdate& w, bool success)
    {
        EXPECT_EQ(w.IsOk, success);
        EXPECT_EQ(!w.PBUpdate()->isHidden(), success);
        EXPECT_EQ(!w.PBGo()->isHidden(), !success);
        EXPECT_FALSE(w.PBCancel()->isHidden());
        EXPECT_TRUE(w.PBProgress()->isHidden());
    }
};

TEST_F(DownloaderTest, TheInstallerIsSavedByteForByteUnderTheSetupName)
{
    const std::string installer = testx::pattern(1234567);
    server.route("/Setup.ext", HttpServer::bytes(installer, true, 100000));
    WLoadUpdate& w = open();
    EXPECT_EQ(w.LabelUrl()->Text(), server.url("/Setup.ext"));
    EXPECT_EQ(w.PBGo()->height(), 20);
    w.PBGo()->click();
    EXPECT_EQ(w.Result()->Text(), QStringLiteral("Download is successfull (Setup.ext, 1 234 567 octets)"));
    expectOutcome(w, true);
    EXPECT_EQ(desktopEntries(), QStringList{ "Setup.ext" });
    EXPECT_EQ(testx::fileContent(onDesktop("Setup.ext")), QByteArray::fromStdString(installer));
    EXPECT_EQ(SparkleModule::LoadedFile, onDesktop("Setup.ext"));
    // Nothing is opened, and the file is not made executable.
    EXPECT_TRUE(nothingOpened());
    EXPECT_FALSE(QFileInfo(onDesktop("Setup.ext")).isExecutable());

    // The update button only hides the window; IsOk stays.
    w.PBUpdate()->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.IsOk);
    // Shown again, the window is ready for a new download; the file stays.
    open();
    EXPECT_FALSE(w.IsOk);
    EXPECT_TRUE(SparkleModule::LoadedFile.isEmpty());
    EXPECT_TRUE(w.Result()->Text().isEmpty());
    EXPECT_TRUE(w.PBUpdate()->isHidden());
    EXPECT_EQ(desktopEntries(), QStringList{ "Setup.ext" });
    w.PBCancel()->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.IsOk);
}

TEST_F(DownloaderTest, TheAnnouncedSizeDecidesFromFiveHundredAndTwelveBytes)
{
    struct Case {
        const char* path;
        size_t bytes;
        bool announced;
        const char* status;
    };
    const Case cases[] = {
        { "/511", 511, true, "Warning ! Download is not successfull (Setup.ext, 511 octets)" },
        { "/512", 512, true, "Download is successfull (Setup.ext, 512 octets)" },
        { "/unannounced", 100000, false, "Warning ! Download is not successfull (Setup.ext, 0 octets)" },
    };
    for (const Case& c : cases) {
        const std::string body = testx::pattern(c.bytes, quint32(c.bytes));
        server.route(c.path, HttpServer::bytes(body, c.announced));
        SparkleModule::StrLoadingUpdate = server.url(c.path);
        WLoadUpdate& w = open();
        const int beeps = fw::beepCount();
        w.PBGo()->click();
        const bool success = c.bytes == 512;
        EXPECT_EQ(w.Result()->Text(), QString::fromUtf8(c.status)) << c.path;
        expectOutcome(w, success);
        EXPECT_EQ(fw::beepCount(), beeps + (success ? 0 : 1)) << c.path;
        if (success) {
            EXPECT_EQ(desktopEntries(), QStringList{ "Setup.ext" }) << c.path;
            EXPECT_EQ(testx::fileContent(onDesktop("Setup.ext")), QByteArray::fromStdString(body));
            QFile::remove(onDesktop("Setup.ext"));
        } else {
            EXPECT_TRUE(desktopEntries().isEmpty()) << c.path << ": " << desktopEntries().join(", ").toStdString();
        }
        w.hide();
    }
}

TEST_F(DownloaderTest, AFailedTransferShowsItsCodeAndLeavesNoFile)
{
    server.route("/short", HttpServer::truncated(testx::pattern(5000), 100000));
    server.route("/stalls", HttpServer::stallAfter(testx::pattern(5000), 100000));
    struct Case {
        QString url;
        const char* status;
    };
    const Case cases[] = {
        { server.url("/missing"), "Result: error # 22" },
        { server.url("/short"), "Result: error # 18" },
        { server.url("/stalls"), "Result: error # 28" },
    };
    shortStall();
    for (const Case& c : cases) {
        SparkleModule::StrLoadingUpdate = c.url;
        WLoadUpdate& w = open();
        const int beeps = fw::beepCount();
        w.PBGo()->click();
        EXPECT_EQ(w.Result()->Text(), QString::fromUtf8(c.status)) << c.url.toStdString();
        expectOutcome(w, false);
        EXPECT_EQ(fw::beepCount(), beeps);
        EXPECT_TRUE(desktopEntries().isEmpty()) << desktopEntries().join(", ").toStdString();
        w.hide();
    }
}

TEST_F(DownloaderTest, AnAnnouncedBodyAboveTheInstallersCapIsRefusedAndLeavesNoFile)
{
    // 3 GiB announced; a server like that never sends it all, and the window does not wait.
    server.route("/Setup.ext", HttpServer::stallAfter(testx::pattern(5000), size_t(3) << 30));
    WLoadUpdate& w = open();
    w.PBGo()->click();
    EXPECT_EQ(w.Result()->Text(), QStringLiteral("Result: error # 63"));
    expectOutcome(w, false);
    EXPECT_TRUE(desktopEntries().isEmpty()) << desktopEntries().join(", ").toStdString();
}

TEST_F(DownloaderTest, AnAddressThatIsRefusedMakesNoFileAndNoConnection)
{
    struct Case {
        QString url;
        const char* status;
    };
    const std::string port = std::to_string(server.port());
    const Case cases[] = {
        { "file:///etc/passwd", "Result: error # 1" },
        { QString::fromStdString("ftp://127.0.0.1:" + port + "/Setup.ext"), "Result: error # 1" },
        { QString::fromStdString("gopher://127.0.0.1:" + port + "/Setup.ext"), "Result: error # 1" },
        { QString(), "Result: error # 3" },
    };
    for (const Case& c : cases) {
        SparkleModule::StrLoadingUpdate = c.url;
        WLoadUpdate& w = open();
        w.PBGo()->click();
        EXPECT_EQ(w.Result()->Text(), QString::fromUtf8(c.status)) << c.url.toStdString();
        expectOutcome(w, false);
        EXPECT_TRUE(desktopEntries().isEmpty());
        w.hide();
    }
    EXPECT_EQ(server.connectionCount(), 0);
}

TEST_F(DownloaderTest, ANameThatIsNotAPlainFileNameIsRefusedBeforeAnything)
{
    server.route("/Setup.ext", HttpServer::bytes(testx::pattern(4000), true));
    struct Case {
        const char* setupName;
        const char* ext;
    };
    const Case cases[] = { { "../evil.ext", ".ext" }, { "a/b.ext", ".ext" }, { "", "" }, { "Setup", "/../../evil.ext" },
                           { ".ext", ".ext" } };
    for (const Case& c : cases) {
        SparkleModule::SetupName = QString::fromUtf8(c.setupName);
        SparkleModule::UpdateExt = QString::fromUtf8(c.ext);
        WLoadUpdate& w = open();
        // The refusal is the program's general error message.
        testx::ModalDriver driver;
        w.PBGo()->click();
        EXPECT_EQ(driver.seenTexts(), QStringList{ DuzudBasic::StrVeryBadError }) << c.setupName << c.ext;
        EXPECT_FALSE(w.IsOk);
        EXPECT_TRUE(w.PBUpdate()->isHidden());
        w.hide();
    }
    EXPECT_EQ(server.connectionCount(), 0);
    EXPECT_TRUE(desktopEntries().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(home().home() + "/evil.ext"));
    EXPECT_EQ(QDir(home().home()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{ "Bureau", "config" }));
}

TEST_F(DownloaderTest, TakenNamesAndPlantedLinksAreSkipped)
{
    const std::string installer = testx::pattern(3000);
    server.route("/Setup.ext", HttpServer::bytes(installer, true));
    QFile(onDesktop("Setup.ext")).open(QIODevice::WriteOnly);
    QFile(onDesktop("Setup (1).ext")).open(QIODevice::WriteOnly);
    // A link that leads nowhere takes its name too: nothing is written through it.
    const QString planted = home().home() + "/planted";
    ASSERT_TRUE(QFile::link(planted, onDesktop("Setup (2).ext")));
    WLoadUpdate& w = open();
    w.PBGo()->click();
    EXPECT_EQ(w.Result()->Text(), QStringLiteral("Download is successfull (Setup (3).ext, 3 000 octets)"));
    EXPECT_EQ(testx::fileContent(onDesktop("Setup (3).ext")), QByteArray::fromStdString(installer));
    EXPECT_TRUE(testx::fileContent(onDesktop("Setup.ext")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(planted));
    // The extension is taken off the end of the setup name; without it, the whole name is the base.
    SparkleModule::SetupName = QStringLiteral("Vitrascope");
    open();
    w.PBGo()->click();
    EXPECT_EQ(w.Result()->Text(), QStringLiteral("Download is successfull (Vitrascope.ext, 3 000 octets)"));
    SparkleModule::SetupName = QStringLiteral("a.extX.ext");
    open();
    w.PBGo()->click();
    EXPECT_EQ(w.Result()->Text(), QStringLiteral("Download is successfull (a.extX.ext, 3 000 octets)"));
    open();
    w.PBGo()->click();
    EXPECT_EQ(w.Result()->Text(), QStringLiteral("Download is successfull (a.extX (1).ext, 3 000 octets)"));
}

TEST_F(DownloaderTest, ARefusedNameAfterASuccessLeavesIsOkFalse)
{
    server.route("/Setup.ext", HttpServer::bytes(testx::pattern(3000), true));
    WLoadUpdate& w = open();
    w.PBGo()->click();
    ASSERT_TRUE(w.IsOk);
    SparkleModule::SetupName = QStringLiteral("../evil.ext");
    EXPECT_THROW(w.Download(), fw::IOException);
    EXPECT_FALSE(w.IsOk);
    EXPECT_TRUE(w.PBUpdate()->isHidden());
}

TEST_F(DownloaderTest, NothingReentersATransferAndNoEventIsHandledDuringIt)
{
    // About half a second of transfer, in twenty pieces.
    const std::string installer = testx::pattern(600000);
    server.route("/Setup.ext", HttpServer::bytes(installer, true, 30000, 25));
    WLoadUpdate& w = open();

    // A timer that counts, and the status's repaints during the transfer, each with the count.
    int ticks = 0;
    QTimer counter;
    QObject::connect(&counter, &QTimer::timeout, [&] { ++ticks; });
    counter.start(5);
    std::vector<int> ticksAtRepaints;
    struct PaintSpy : QObject {
        std::function<void()> seen;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                seen();
            return false;
        }
    } spy;
    spy.seen = [&] { ticksAtRepaints.push_back(ticks); };
    w.Result()->installEventFilter(&spy);

    // A second press and an activation that arrive while the first download runs.
    QMetaObject::invokeMethod(w.PBGo(), &QPushButton::click, Qt::QueuedConnection);
    QCoreApplication::postEvent(&w, new QEvent(QEvent::WindowActivate));
    w.PBGo()->click();
    const int repaints = int(ticksAtRepaints.size());
    w.Result()->removeEventFilter(&spy);

    EXPECT_EQ(w.Result()->Text(), QStringLiteral("Download is successfull (Setup.ext, 600 000 octets)"));
    // The status was redrawn as the transfer went, while no timer fired.
    ASSERT_GE(repaints, 3);
    EXPECT_EQ(ticksAtRepaints.front(), ticksAtRepaints.back());
    EXPECT_EQ(server.requestCount("/Setup.ext"), 1);
    // The press that waited runs once the first download is over: a download of its own, whole on
    // the Desktop below. (The activation that waited comes after it and, the window being active,
    // shows the progress bar again: the bar says nothing of the second download's end.)
    EXPECT_TRUE(testx::waitUntil([&] { return server.requestCount("/Setup.ext") == 2; }));
    EXPECT_EQ(server.maxConcurrentRequests(), 1);
    EXPECT_TRUE(testx::waitUntil([&] { return desktopEntries() == QStringList{ "Setup (1).ext", "Setup.ext" }; }));
}

TEST_F(DownloaderTest, FrenchCaptionsAfterActivation)
{
    DuzudBasic::Langage = 1;
    DuzudBasic::SetLangage();
    server.route("/Setup.ext", HttpServer::bytes(testx::pattern(2000), true));
    WLoadUpdate& w = open();
    EXPECT_EQ(w.Title(), QStringLiteral("Téléchargement"));
    EXPECT_EQ(w.PBGo()->Caption(), QStringLiteral("Télécharger la mise à jour"));
    EXPECT_EQ(w.PBCancel()->Caption(), QStringLiteral("Annuler"));
    EXPECT_EQ(w.PBUpdate()->Caption(), QStringLiteral("Faire la mise à jour"));
    w.PBGo()->click();
    EXPECT_EQ(w.Result()->Text(), QStringLiteral("Le téléchargement est réussi (Setup.ext, 2 000 octets)"));
}

} // namespace
