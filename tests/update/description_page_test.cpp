// The description-page checker against a server on this machine: the page saved byte for byte
// under a free Desktop name and shown when it has a title, links planted under a name, the
// blinking label and the question with its answers, the answer buttons, an untrusted page that
// loads nothing more, and the comparison of version texts.
#include "DownloadFixture.h"
#include "framework/PathBytes.h"
#include "localisation/DuzudBasicTexts.h"
#include "support/ByteNames.h"
#include "support/DocumentCosts.h"
#include "support/MessageBoxes.h"
#include "support/TestBound.h"
#include "support/Pages.h"
#include "support/Repeated.h"
#include "support/ModalDriver.h"
#include "support/WindowPlace.h"
#include "update/DownloadCURL.h"
#include "update/SparkleModule.h"
#include "update/UpdateDlg.h"
#include "update/WLoadUpdate.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTest>
#include <QTextBrowser>

using testx::DownloadTest;
using testx::HttpServer;

namespace {

const std::string kPage = "<html><head><Title>Version 2.2</Title><meta charset=\"utf-8\"></head>\r\n"
                          "<body><p>Vitrascope 2.2 est arriv\xc3\xa9" "e.</p></body></html>\n";

class DescriptionTest : public DownloadTest {
protected:
    void SetUp() override
    {
        DownloadTest::SetUp();
        server.route("/page.html", HttpServer::text(200, kPage, "text/html"));
        // No tick of the timer's own lands during a test (a test ends within a minute): whatever
        // a test sees never depends on when one would land, nor does a question come in the
        // middle of a test while it waits for a window. The tests of the ticks give them one by
        // one (tick).
        UpdateDlg::Instance().TimerUpdate()->setPeriod(kNoTickMs);
    }

    // Shows the checker with that address and waits until its activation has fetched the page.
    UpdateDlg& open(const QString& url)
    {
        UpdateDlg& dlg = UpdateDlg::Instance();
        dlg.WebAdress = url;
        EXPECT_TRUE(testx::showAndFocus(dlg));
        EXPECT_TRUE(testx::waitUntil([&] { return dlg.TimerUpdate()->mode() == fw::Timer::ModeMultiple; }));
        return dlg;
    }
    // Hides the checker as an answer does, without one.
    static void close(UpdateDlg& dlg)
    {
        dlg.TimerUpdate()->setEnabled(false);
        dlg.hide();
    }

    // One tick, as the timer gives it while it runs; false when it is off (no tick would come).
    static bool tick(UpdateDlg& dlg)
    {
        fw::Timer* timer = dlg.TimerUpdate();
        if (!timer->Enabled() || timer->mode() != fw::Timer::ModeMultiple)
            return false;
        timer->Action();
        return true;
    }

    // An hour.
    static constexpr int kNoTickMs = 3600000;
    static inline const QString kFirst = QStringLiteral("DescriptionVitrascope.html");
};

TEST_F(DescriptionTest, ThePageIsSavedByteForByteUnderAFreeNameAndShown)
{
    UpdateDlg& dlg = open(server.url("/page.html"));
    EXPECT_EQ(desktopEntries(), QStringList{ kFirst });
    EXPECT_EQ(testx::fileContent(onDesktop(kFirst)), QByteArray::fromStdString(kPage));
    EXPECT_EQ(dlg.fOnDesk, onDesktop(kFirst));
    EXPECT_TRUE(dlg.HTMLViewer1()->isVisible());
    EXPECT_TRUE(dlg.HTMLViewer1()->toPlainText().contains(QStringLiteral("Vitrascope 2.2 est arrivée.")))
        << dlg.HTMLViewer1()->toPlainText().toStdString();
    // The controls as the activation placed them.
    EXPECT_EQ(dlg.PBAbort()->geometry(), QRect(248, 39, 80, 20));
    EXPECT_FALSE(dlg.PBAbort()->isHidden());
    EXPECT_EQ(dlg.ProgBarURL()->geometry(), QRect(20, 14, 536, 20));
    EXPECT_TRUE(dlg.ProgBarURL()->isHidden());
    EXPECT_EQ(dlg.STProgramIsUpdate()->Text(), QStringLiteral("Please wait, searching for updates on the web..."));
    // The transfer's progress went to the downloader window, which stays hidden.
    EXPECT_EQ(WLoadUpdate::Instance().Result()->Text(), QStringLiteral("100 %"));
    EXPECT_FALSE(WLoadUpdate::Instance().isVisible());

    // Each showing saves a new file; the earlier ones stay as they were.
    close(dlg);
    open(server.url("/page.html"));
    close(dlg);
    open(server.url("/page.html"));
    const QStringList all = { "DescriptionVitrascope (1).html", "DescriptionVitrascope (2).html", kFirst };
    EXPECT_EQ(desktopEntries(), all);
    for (const QString& name : all)
        EXPECT_EQ(testx::fileContent(onDesktop(name)), QByteArray::fromStdString(kPage)) << name.toStdString();
    EXPECT_EQ(server.requestCount("/page.html"), 3);
    // An answer deletes the latest file only: those of earlier showings stay.
    dlg.PBOk()->click();
    EXPECT_EQ(desktopEntries(), (QStringList{ "DescriptionVitrascope (1).html", kFirst }));
}

TEST_F(DescriptionTest, AbortDeletesTheLatestPageOnlyAndAFailedFetchLeavesTheEarlierOnes)
{
    UpdateDlg& dlg = open(server.url("/page.html"));
    dlg.DownloadDescription(server.url("/page.html"));
    EXPECT_EQ(desktopEntries(), (QStringList{ "DescriptionVitrascope (1).html", kFirst }));
    dlg.DoAbort();
    EXPECT_EQ(desktopEntries(), QStringList{ kFirst });

    // A fetch that fails leaves no file of its own and takes none of the earlier ones; the answer
    // then has nothing of its own to delete.
    close(dlg);
    open(server.url("/missing.html"));
    EXPECT_TRUE(dlg.fOnDesk.isEmpty());
    EXPECT_EQ(desktopEntries(), QStringList{ kFirst });
    dlg.PBNo()->click();
    EXPECT_EQ(desktopEntries(), QStringList{ kFirst });

    // Once an answer has deleted the latest page, a file that takes its name afterwards is not the
    // window's: a later showing that saves nothing (its address refused) leaves it to its answer.
    open(server.url("/page.html"));
    EXPECT_EQ(desktopEntries(), (QStringList{ "DescriptionVitrascope (1).html", kFirst }));
    dlg.PBYes()->click();
    EXPECT_EQ(desktopEntries(), QStringList{ kFirst });
    const QString users = onDesktop(QStringLiteral("DescriptionVitrascope (1).html"));
    {
        QFile file(users);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("the user's own") == 14);
    }
    open(QStringLiteral("ftp://127.0.0.1/page.html"));
    dlg.PBOk()->click();
    EXPECT_EQ(testx::fileContent(users), QByteArray("the user's own"));
    dlg.DoAbort();
    EXPECT_EQ(testx::fileContent(users), QByteArray("the user's own"));
}

// A home folder whose name is not UTF-8 (Latin-1 "caf\xe9"), its Desktop folder named in
// user-dirs.dirs: the page is saved there and shown, an answer deletes it there, a failed fetch
// leaves nothing there, and no folder is made under another name.
TEST_F(DescriptionTest, ADesktopFolderWhosePathIsNotUtf8GetsThePageAndLosesItAgain)
{
    const QByteArray root = QFile::encodeName(home().home());
    const testx::MadeFolder made(root + '/' + testx::kLatin1Name);
    const QByteArray latinHome = made.path();
    const QByteArray latinDesktop = latinHome + "/Bureau";
    testx::makeFolderAt(latinDesktop);
    // user-dirs.dirs names "$HOME/Bureau".
    qputenv("HOME", latinHome);
    testx::MessageBoxes boxes;

    UpdateDlg& dlg = open(server.url("/page.html"));
    EXPECT_EQ(testx::entriesAt(latinDesktop), QList<QByteArray>{ "DescriptionVitrascope.html" });
    EXPECT_EQ(testx::readFileAt(latinDesktop + "/DescriptionVitrascope.html"), QByteArray::fromStdString(kPage));
    EXPECT_EQ(fw::BytesOfPath(dlg.fOnDesk), latinDesktop + "/DescriptionVitrascope.html");
    EXPECT_TRUE(dlg.HTMLViewer1()->isVisible());
    dlg.PBOk()->click();
    EXPECT_EQ(testx::entriesAt(latinDesktop), QList<QByteArray>{});

    open(server.url("/missing.html"));
    EXPECT_TRUE(dlg.fOnDesk.isEmpty());
    EXPECT_EQ(testx::entriesAt(latinDesktop), QList<QByteArray>{});
    dlg.PBNo()->click();

    EXPECT_EQ(boxes.texts(), QStringList{});
    EXPECT_EQ(desktopEntries(), QStringList{});
    EXPECT_EQ(testx::entriesAt(latinHome), QList<QByteArray>{ "Bureau" });
    for (const QByteArray& name : testx::entriesAt(root))
        EXPECT_FALSE(name.contains("\xef\xbf\xbd")) << testing::PrintToString(name);
}

TEST_F(DescriptionTest, APageIsShownWhenItHasATitle)
{
    struct Case {
        const char* page;
        bool shown;
    };
    const Case cases[] = {
        { "<html><Title>Version 2.2</Title>text</html>", true },
        { "<html><Title></Title>text</html>", true },
        { "<HTML><TITLE>Version 2.2</TITLE>text</HTML>", true },
        { "<html></Title>text</html>", false },
        { "<html><Title>text</html>", false },
        { "<html></Title><Title>text</html>", false },
    };
    int i = 0;
    for (const Case& c : cases) {
        const std::string path = "/case" + std::to_string(++i);
        server.route(path, HttpServer::text(200, c.page, "text/html"));
        UpdateDlg& dlg = UpdateDlg::Instance();
        dlg.HTMLViewer1()->setVisible(false);
        open(server.url(path));
        EXPECT_EQ(dlg.HTMLViewer1()->isVisible(), c.shown) << c.page;
        EXPECT_EQ(testx::fileContent(dlg.fOnDesk), QByteArray(c.page));
        dlg.PBNo()->click();
    }
}

TEST_F(DescriptionTest, ALinkPlantedUnderTheFirstNameIsNeverWrittenThrough)
{
    const QString target = home().home() + "/target";
    ASSERT_TRUE(QFile::link(target, onDesktop(kFirst)));
    UpdateDlg& dlg = open(server.url("/page.html"));
    EXPECT_EQ(dlg.fOnDesk, onDesktop("DescriptionVitrascope (1).html"));
    EXPECT_EQ(testx::fileContent(dlg.fOnDesk), QByteArray::fromStdString(kPage));
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(QFileInfo(onDesktop(kFirst)).isSymLink());
    // The answer deletes the page, not the link.
    dlg.PBYes()->click();
    EXPECT_EQ(desktopEntries(), QStringList{ kFirst });
}

TEST_F(DescriptionTest, TheLabelBlinksThenTheQuestionComesAndYesWaitsAgainWithoutFetching)
{
    UpdateDlg& dlg = open(server.url("/page.html"));
    fw::Label* label = dlg.STProgramIsUpdate();
    // The activation starts the count with the label hidden.
    EXPECT_TRUE(label->isHidden());
    EXPECT_EQ(dlg.NumberOfTry, 0);
    // Fifteen ticks: the label shows after each odd one and hides after each even one.
    for (int i = 1; i <= 15; ++i) {
        ASSERT_TRUE(tick(dlg)) << "tick " << i;
        EXPECT_EQ(dlg.NumberOfTry, i);
        EXPECT_EQ(label->isVisible(), i % 2 == 1) << "tick " << i;
    }

    // The sixteenth: the question, while no tick comes.
    const QString question = QStringLiteral("Research at:\n") + server.url("/page.html")
        + QStringLiteral("\nis unsuccessful. Do you want to continue ?");
    QString title;
    bool tickingMeanwhile = true;
    auto answer = [&](const QString& button) {
        title.clear();
        tickingMeanwhile = true;
        return std::make_unique<testx::ModalDriver>(button, 10000, [&](QWidget* box) {
            title = box->windowTitle();
            tickingMeanwhile = dlg.TimerUpdate()->Enabled();
        });
    };
    auto yes = answer(QStringLiteral("Yes"));
    ASSERT_TRUE(tick(dlg));
    EXPECT_TRUE(yes->pressed());
    EXPECT_EQ(yes->seenTexts(), QStringList{ question });
    EXPECT_EQ(title, QStringLiteral("Warning !"));
    EXPECT_FALSE(tickingMeanwhile);
    yes.reset();

    // Yes: the count starts again and the question comes back, with no new request, although
    // the window is activated again when the question goes.
    EXPECT_EQ(dlg.NumberOfTry, 0);
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(tick(dlg)) << "tick " << i << " after Yes";
    ASSERT_TRUE(testx::waitUntil([&] { return dlg.isActiveWindow(); }));
    EXPECT_EQ(dlg.NumberOfTry, 3);
    for (int i = 4; i <= 15; ++i)
        ASSERT_TRUE(tick(dlg)) << "tick " << i << " after Yes";
    auto no = answer(QStringLiteral("No"));
    ASSERT_TRUE(tick(dlg));
    EXPECT_TRUE(no->pressed());
    EXPECT_EQ(no->seenTexts(), QStringList{ question });
    EXPECT_FALSE(tickingMeanwhile);
    no.reset();
    EXPECT_EQ(server.requestCount("/page.html"), 1);
    // No: the file goes, the window hides, the timer is off.
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(dlg.IsOk);
    EXPECT_TRUE(desktopEntries().isEmpty());
    EXPECT_EQ(dlg.TimerUpdate()->mode(), fw::Timer::ModeOff);
}

TEST_F(DescriptionTest, TheAnswerButtons)
{
    struct Case {
        const char* button;
        bool isOk;
        int modeAfter;
    };
    const Case cases[] = { { "PBYes", true, fw::Timer::ModeMultiple },
                           { "PBNo", false, fw::Timer::ModeMultiple },
                           { "PBOk", false, fw::Timer::ModeMultiple },
                           { "PBAbort", false, fw::Timer::ModeOff } };
    for (const Case& c : cases) {
        UpdateDlg& dlg = open(server.url("/page.html"));
        dlg.IsOk = !c.isOk;
        ASSERT_EQ(desktopEntries(), QStringList{ kFirst });
        dlg.control<fw::PushButton>(c.button)->click();
        EXPECT_EQ(dlg.IsOk, c.isOk) << c.button;
        EXPECT_FALSE(dlg.isVisible()) << c.button;
        EXPECT_FALSE(dlg.TimerUpdate()->Enabled()) << c.button;
        EXPECT_EQ(dlg.TimerUpdate()->mode(), c.modeAfter) << c.button;
        EXPECT_TRUE(desktopEntries().isEmpty()) << c.button;
    }
}

TEST_F(DescriptionTest, AnUntrustedPageLoadsNothingAndItsLinksGoNowhere)
{
    // A picture on this machine, which the page names too.
    const QString picture = home().home() + "/picture.png";
    QImage(8, 8, QImage::Format_RGB32).save(picture);
    const QUrl local = QUrl::fromLocalFile(picture);
    const std::string page = "<html><head><title>Version 2.2</title>"
                             "<link rel=\"stylesheet\" href=\"/style.css\">"
                             "<script src=\"/script.js\"></script>"
                             "<script>document.write('<img src=\"/written.png\">');</script></head><body>"
                             "<p><a href=\"" + server.url("/next").toStdString() + "\">next</a> "
                             "<a href=\"file:///etc/passwd\">local</a></p>"
                             "<img src=\"" + server.url("/picture.png").toStdString() + "\">"
                             "<img src=\"/relative.png\"><img src=\"" + local.toString().toStdString() + "\">"
                             "<iframe src=\"/frame.html\"></iframe></body></html>";
    server.route("/untrusted.html", HttpServer::text(200, page, "text/html"));
    UpdateDlg& dlg = open(server.url("/untrusted.html"));
    fw::HTMLViewer* viewer = dlg.HTMLViewer1();
    ASSERT_TRUE(viewer->isVisible());
    EXPECT_FALSE(viewer->toPlainText().contains(QStringLiteral("document.write")));
    EXPECT_FALSE(viewer->document()->resource(QTextDocument::ImageResource, local).isValid());

    // Both links, clicked.
    for (const char* word : { "next", "local" }) {
        const QTextCursor found = viewer->document()->find(QString::fromLatin1(word));
        ASSERT_FALSE(found.isNull()) << word;
        QTextCursor at(viewer->document());
        at.setPosition(found.selectionStart() + 1);
        QTest::mouseClick(viewer->viewport(), Qt::LeftButton, {}, viewer->cursorRect(at).center());
    }
    // A click is handled at once; whatever it left for later has run too.
    ASSERT_TRUE(testx::postedEventsHandled());
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requestCount("/untrusted.html"), 1);
    EXPECT_TRUE(nothingOpened());
    EXPECT_TRUE(viewer->source().isEmpty());
    EXPECT_TRUE(viewer->toPlainText().contains(QStringLiteral("next")));
}

TEST_F(DescriptionTest, AFailedOrRefusedFetchShowsNothingAndLeavesNoFile)
{
    // A failed transfer takes its file away at once; a refused address makes none.
    server.route("/broken.html", HttpServer::text(500, "<title>Internal error</title>", "text/html"));
    for (const char* path : { "/missing.html", "/broken.html" }) {
        UpdateDlg& dlg = open(server.url(path));
        EXPECT_FALSE(dlg.HTMLViewer1()->isVisible()) << path;
        EXPECT_TRUE(desktopEntries().isEmpty()) << path << ": " << desktopEntries().join(", ").toStdString();
        EXPECT_TRUE(dlg.fOnDesk.isEmpty()) << path;
        // A file that takes the name meanwhile is not the window's to delete.
        QFile(onDesktop(kFirst)).open(QIODevice::WriteOnly);
        dlg.PBNo()->click();
        EXPECT_EQ(desktopEntries(), QStringList{ kFirst }) << path;
        QFile::remove(onDesktop(kFirst));
    }
    UpdateDlg& dlg = UpdateDlg::Instance();
    for (const char* url : { "file:///etc/passwd", "ftp://127.0.0.1/page.html", "" }) {
        open(QString::fromLatin1(url));
        EXPECT_FALSE(dlg.HTMLViewer1()->isVisible()) << url;
        EXPECT_TRUE(desktopEntries().isEmpty()) << url;
        dlg.PBNo()->click();
    }
    EXPECT_EQ(server.connectionCount(), 2);
}

TEST_F(DescriptionTest, APageThatTakesTooLongIsGivenUpAndLeavesNoFile)
{
    // Above the speed floor, but ten seconds for the page; the window waits one and a half.
    const std::string page = "<html><title>Slow</title>" + std::string(100000, 's') + "</html>";
    server.route("/slow.html", HttpServer::bytes(page, true, 1000, 100, "text/html"));
    const int64_t maxPageMs = DownloadCURL::MaxPageMs;
    DownloadCURL::MaxPageMs = 1500;
    const auto restore = qScopeGuard([maxPageMs] { DownloadCURL::MaxPageMs = maxPageMs; });
    QElapsedTimer clock;
    clock.start();
    UpdateDlg& dlg = open(server.url("/slow.html"));
    EXPECT_LT(clock.elapsed(), 8000);
    EXPECT_FALSE(dlg.HTMLViewer1()->isVisible());
    EXPECT_TRUE(desktopEntries().isEmpty()) << desktopEntries().join(", ").toStdString();
    dlg.PBNo()->click();
}

TEST_F(DescriptionTest, PagesBuiltToHoldTheViewerUpAreShownWithinTheirDeadline)
{
    const struct {
        const char* what;
        std::string page;
        QString shown;  // a piece of the text shown
    } cases[] = {
        // Each held the program up for seconds, minutes or for ever before.
        { "25 nested tables", testx::nestedPage("<table><tr><td>", "end", "</td></tr></table>", 25), "end" },
        { "2,000 nested tables", testx::nestedPage("<table><tr><td>", "end", "</td></tr></table>", 2000), "end" },
        { "20,000 nested lists", testx::nestedPage("<ul><li>", "end", "</li></ul>", 20000), "end" },
        // The text shown stops at 256 Ki characters.
        { "a word of a million letters", "<html><title>Version 2.2</title>" + std::string(1000000, 'x'),
          QString(99, u'x') + QChar(0x200B) + QString(99, u'x') },
        { "a run of 500,000 combining marks", "<html><title>Version 2.2</title>a" + testx::repeated("\xcc\x81", 500000) + "end",
          QStringLiteral("a\u0301\u0301") },
        { "100 paragraphs with margins of 100,000 pixels",
          "<html><title>Version 2.2</title>" + testx::repeated("<p style=\"margin:100000px\">x</p>", 100) + "end", "end" },
        { "200 tables with a cell padding of 100,000",
          "<html><title>Version 2.2</title>" + testx::repeated("<table cellpadding=100000><tr><td>x</td></tr></table>", 200) + "end",
          "end" },
        // Qt nests each sibling table in the one before it: 713 bytes took 12.5 seconds.
        { "20 sibling tables in a wrapper in a table",
          "<html><title>Version 2.2</title><table><tr><td>x</td></tr><div>"
              + testx::repeated("<table><tr><td>y</td></tr></table>", 20) + "</div></table>end",
          "end" },
        { "text of 256 Ki characters in 2,000 cells three tables deep",
          testx::pageStart()
              + testx::nested("<table><tr><td>",
                              "<table>" + testx::repeated("<tr>" + testx::repeated("<td>" + std::string(128, 'x'), 10), 200) + "</table>",
                              "</td></tr></table>", 2)
              + "end" + testx::kPageEnd,
          "end" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_LE(c.page.size(), size_t(DownloadCURL::kMaxPageBytes));
        const std::string path = "/hostile" + std::to_string(&c - cases) + ".html";
        server.route(path, HttpServer::text(200, c.page, "text/html"));
        // Shown in well under a second; a page that holds the program up stops the test here.
        const testx::StepBound guard(10000, std::string("showing a page of ") + c.what);
        UpdateDlg& dlg = open(server.url(path));
        EXPECT_TRUE(dlg.HTMLViewer1()->isVisible());
        EXPECT_TRUE(dlg.HTMLViewer1()->toPlainText().contains(c.shown)) << dlg.HTMLViewer1()->toPlainText().right(40).toStdString();
        // What the viewer lays out is within the bounds of a page.
        const testx::DocumentCosts costs = testx::documentCosts(*dlg.HTMLViewer1()->document());
        EXPECT_LE(costs.deepestTable, 3);
        EXPECT_LE(costs.layoutCost, 1000000);
        EXPECT_LE(costs.longestRun, 100);
        dlg.HTMLViewer1()->viewport()->repaint();
        dlg.PBNo()->click();
    }
}

TEST_F(DescriptionTest, TheViewersProgressMovesTheBarFromZeroOn)
{
    UpdateDlg& dlg = UpdateDlg::Instance();
    dlg.ProgBarURL()->setValue(42);
    dlg.HTMLViewer1()->DocumentProgressChanged(QStringLiteral("page"), -1);
    EXPECT_EQ(dlg.ProgBarURL()->Value(), 42);
    for (int percent : { 0, 57, 100 }) {
        dlg.HTMLViewer1()->DocumentProgressChanged(QStringLiteral("page"), percent);
        EXPECT_EQ(dlg.ProgBarURL()->Value(), percent);
    }
    EXPECT_TRUE(dlg.ProgBarURL()->isHidden());
}

TEST_F(DescriptionTest, VersionsAreComparedFieldByField)
{
    struct Case {
        const char* program;
        const char* web;
        bool less;
        const char* message;  // the message a fresh window shows, or null
    };
    const Case cases[] = {
        { "2.1.3", "2.1.4", true, nullptr },
        { "2.1.10", "2.2.0", true, nullptr },
        { "2.2.0", "2.1.10", false, nullptr },
        { "2.1.9", "2.1.10", true, nullptr },
        { "1.2.3.4", "1.2.3", false, nullptr },
        { "1.2.3", "1.2.3", false, nullptr },
        { "1.2", "1.2.3", false, "Warging ! The version numbers 1.2 or \"1.2.3\" are not well formatted" },
        { "1.2.3.4", "1.2.3.9", false, "Warging ! The version numbers 1.2.3.4 or \"1.2.3.9\" are not well formatted" },
        { "1.0.0", "404 Not Found", false, "The description file:\n was not found." },
    };
    for (const Case& c : cases) {
        UpdateDlg::Destroy();
        UpdateDlg& dlg = UpdateDlg::Instance();
        testx::ModalDriver driver;
        EXPECT_EQ(dlg.IsProgVersionLessThanWebVersion(QString::fromLatin1(c.program), QString::fromLatin1(c.web)), c.less)
            << c.program << " against " << c.web;
        EXPECT_EQ(driver.seenTexts(), c.message ? QStringList{ QString::fromLatin1(c.message) } : QStringList())
            << c.program << " against " << c.web;
        // At most one message per window.
        if (c.message) {
            testx::ModalDriver none;
            EXPECT_FALSE(dlg.IsProgVersionLessThanWebVersion(QStringLiteral("1.2"), QStringLiteral("Not Found")));
            EXPECT_TRUE(none.seenTexts().isEmpty());
        }
    }
}

} // namespace
