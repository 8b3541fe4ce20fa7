// The real program, started from a copy of its build folder whose update framework is configured
// for a feed on this machine: the check on the user's demand, its rows on standard error, and a
// quit while a check waits.
#include "app/VersionTitle.h"
#include "support/Feeds.h"
#include "support/HttpServer.h"
#include "support/UserHome.h"
#include "support/Wait.h"
#include "support/X11Input.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>

using testx::HttpServer;

namespace {

// The tree is walked recursively, hidden entries included. Each target path is the source path
// with the from prefix swapped for to; folders are made with mkpath and files copied. The first
// failure returns false.
bool copyFolder(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + path.mid(from.size());
        if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(path, target))
            return false;
    }
    return true;
}

class CopiedProgram {
public:
    // A copy of the build's program folder (bin with the executable and the update framework,
    // Resources), whose framework reads the feed at feedUrl.
    explicit CopiedProgram(const QString& feedUrl)
    {
        // The binary's folder is bin; cdUp gives the program folder holding bin and Resources,
        // which is copied whole.
        QDir built = QFileInfo(QStringLiteral(VITRASCOPE_BINARY)).absoluteDir();
        built.cdUp();
        ok_ = folder_.isValid() && copyFolder(built.absolutePath(), folder_.filePath("Vitrascope"));
        QFile conf(folder_.filePath("Vitrascope/bin/Sparkle.framework/updater.conf"));
        // The configuration is written only after a successful copy. ok_ stays false if any step
        // fails, and ready() reports it.
        ok_ = ok_ && conf.open(QIODevice::WriteOnly | QIODevice::Truncate)
            && conf.write(QStringLiteral("FeedURL=%1\nConnectTimeout=5\nTimeout=10\n").arg(feedUrl).toUtf8()) > 0;
        conf.close();
        // A user who declined the documentation prompt.
        testx::writePreferences(folder_.filePath("home/.config"), testx::UserHome::decliningPreferences());
        // HOME and XDG_CONFIG_HOME point into the temporary folder, so the program reads the
        // declining preferences written above and never the user's own.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", folder_.filePath("home"));
        env.insert("XDG_CONFIG_HOME", folder_.filePath("home/.config"));
        process_.setProcessEnvironment(env);
    }
    ~CopiedProgram()
    {
        // A program still running, for example after a failed assertion, is killed so it does not
        // outlive the test.
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    bool ready() const { return ok_; }

    // Starts it; its main window once start-up has titled it, or 0.
    unsigned long start()
    {
        process_.start(folder_.filePath("Vitrascope/bin/vitrascope"), {});
        if (!process_.waitForStarted(5000))
            return 0;
        unsigned long window = 0;
        testx::waitUntil([&] {
            window = testx::findWindowByPid(process_.processId());
            return window && testx::windowName(window) == VersionTitle();
        }, 15000);
        return window;
    }

    // Ctrl+; in the main window: the check-update command.
    bool checkForUpdate(unsigned long window)
    {
        if (!testx::giveFocus(window))
            return false;
        testx::keyDown("Control_L");
        testx::tapKey("semicolon");
        testx::keyUp("Control_L");
        return true;
    }

    // The lines written to standard error so far.
    QStringList errorLines()
    {
        // readAllStandardError drains the pipe, so the text is kept in error_ and each call
        // returns every line seen so far.
        error_ += QString::fromUtf8(process_.readAllStandardError());
        return error_.split(QLatin1Char('\n'));
    }

    QProcess& process() { return process_; }

private:
    QTemporaryDir folder_;
    QProcess process_;
    QString error_;
    bool ok_ = false;
};

// Only the updater's rows are kept, in their order on standard error. A kind matches exactly, or,
// if it ends in a blank, as a line's prefix.
QStringList rowsAmong(const QStringList& lines)
{
    static const QStringList kinds = { "didFinishLoadingAppcast", "didFindValidUpdate", "Title: ", "Version: ",
                                       "DSA Signature: ", "updaterDidNotFindUpdate", "willInstallUpdate" };
    QStringList out;
    for (const QString& line : lines)
        for (const QString& k : kinds)
            if (line == k || (k.endsWith(' ') && line.startsWith(k)))
                out << line;
    return out;
}

std::string feed()
{
    return testx::appcast({ { "9.1.0", "9.1", "Vitrascope 9.1", "https://updates.example/9.1.html" } });
}

} // namespace

TEST(ProgramUpdate, TheCommandAsksTheConfiguredFeedAndTheRowsReachStandardError)
{
    HttpServer server;
    server.route("/appcast.xml", HttpServer::text(200, feed()));
    CopiedProgram program(server.url("/appcast.xml"));
    ASSERT_TRUE(program.ready());
    const unsigned long window = program.start();
    ASSERT_NE(window, 0u) << program.errorLines().join('\n').toStdString();
    // No check at start without the preferences asking for it.
    EXPECT_EQ(server.requestCount("/appcast.xml"), 0);
    ASSERT_TRUE(program.checkForUpdate(window));
    // The request is awaited before the rows, and the rows are then compared whole and in order.
    ASSERT_TRUE(testx::waitUntil([&] { return server.requestCount("/appcast.xml") == 1; }, 15000));
    const QStringList expected = { "didFinishLoadingAppcast", "didFindValidUpdate", "Title: Vitrascope 9.1",
                                   "Version: 9.1", "DSA Signature: MCwCFQ==" };
    ASSERT_TRUE(testx::waitUntil([&] { return rowsAmong(program.errorLines()).size() >= expected.size(); }, 15000))
        << program.errorLines().join('\n').toStdString();
    EXPECT_EQ(rowsAmong(program.errorLines()), expected);
    // The framework's window shows the update.
    EXPECT_TRUE(testx::waitUntil([] { return testx::findWindowByName("Software Update") != 0; }));

    // Closing the main window must end the program normally with exit code 0 and no further
    // request to the feed.
    testx::requestClose(window);
    ASSERT_TRUE(program.process().waitForFinished(10000));
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process().exitCode(), 0);
    EXPECT_EQ(server.requestCount("/appcast.xml"), 1);
}

TEST(ProgramUpdate, QuittingWhileTheFeedIsAwaitedEndsCleanly)
{
    HttpServer server;
    std::atomic<bool> release = false;
    // The answer is held until release is set, so the program is closed while its fetch is still
    // waiting.
    server.route("/appcast.xml", [&](const testx::HttpRequest&, testx::HttpConnection& c) {
        c.holdUntil([&] { return release.load(); });
        c.respond(200, feed(), "application/rss+xml");
    });
    CopiedProgram program(server.url("/appcast.xml"));
    ASSERT_TRUE(program.ready());
    const unsigned long window = program.start();
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(program.checkForUpdate(window));
    ASSERT_TRUE(testx::waitUntil([&] { return server.requestCount("/appcast.xml") == 1; }, 15000));
    testx::requestClose(window);
    ASSERT_TRUE(program.process().waitForFinished(10000));
    // release is set only after the program has ended, letting the held connection finish.
    release = true;
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process().exitCode(), 0);
    // No row may reach standard error when the program ends before the answer is sent.
    EXPECT_TRUE(rowsAmong(program.errorLines()).isEmpty());
}
