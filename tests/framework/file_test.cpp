// File objects: the error codes of the lookup, text files read and written whole, the reading that
// refuses what is no regular file of sane size, and the document opener.
#include "framework/Exceptions.h"
#include "framework/FileCodes.h"
#include "framework/FolderItem.h"
#include "framework/System.h"
#include "support/Fifo.h"
#include "support/ReadOnlyFolder.h"
#include "support/Wait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

// The IOException code of the call, 0 when it raises none.
template <class F>
int failureOf(F&& f)
{
    try {
        f();
    } catch (const fw::IOException& e) {
        EXPECT_NE(e.ErrorNumber, 0);
        return e.ErrorNumber;
    }
    return 0;
}

} // namespace

TEST(FileCodes, SystemErrorsBecomeTheNamedCodesAndNeverZero)
{
    struct Case { int error; int code; };
    for (const Case& c : { Case{ 0, EIO }, Case{ ENOENT, 100 }, Case{ ENOTDIR, 100 }, Case{ EACCES, 102 },
                           Case{ EPERM, 102 }, Case{ EROFS, 102 }, Case{ ENOMEM, 103 }, Case{ EBUSY, 104 },
                           Case{ ETXTBSY, 104 }, Case{ EISDIR, 105 }, Case{ EEXIST, 105 }, Case{ ENOSPC, ENOSPC },
                           Case{ EIO, EIO } })
        EXPECT_EQ(fw::FileCode::OfSystemError(c.error), c.code) << c.error;
}

TEST(FolderItem, TheLookupGivesTheCodeOfWhatIsThere)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("prefs.txt");
    writeFile(file, "x\n");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));

    struct Case { QString path; bool exists; bool directory; int code; };
    for (const Case& c : { Case{ file, true, false, 0 }, Case{ dir.filePath("folder"), true, true, 0 },
                           Case{ dir.filePath("missing.txt"), false, false, 101 },
                           Case{ dir.filePath("none/missing.txt"), false, false, 100 },
                           Case{ file + "/below", false, false, 100 }, Case{ QString(), false, false, 105 } }) {
        const fw::FolderItem f(c.path);
        EXPECT_EQ(f.Exists(), c.exists) << c.path.toStdString();
        EXPECT_EQ(f.Directory(), c.directory) << c.path.toStdString();
        EXPECT_EQ(f.LastErrorCode, c.code) << c.path.toStdString();
    }
    EXPECT_EQ(fw::FolderItem(file).DisplayName(), "prefs.txt");
}

TEST(FolderItem, AFileThatTheProcessMayNotReadIsAccessDenied)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("prefs.txt");
    writeFile(file, "x\n");
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0), 0);
    testx::ReadOnlyFolder rights;  // sets aside the rights of a privileged process while it lives
    QFile probe(file);
    if (probe.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this process reads any file";
    fw::FolderItem f(file);
    EXPECT_TRUE(f.Exists());
    EXPECT_EQ(f.LastErrorCode, 102);
    EXPECT_EQ(failureOf([&] { f.OpenAsTextFile(); }), 102);
}

TEST(TextFiles, LinesEndWithAnyLineEndAndReadingPastTheLastOneFails)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.txt");
    struct Case { QByteArray content; QStringList lines; };
    for (const Case& c : { Case{ "a\nb\n", { "a", "b" } }, Case{ "a\r\nb\r\n", { "a", "b" } },
                           Case{ "a\rb", { "a", "b" } }, Case{ "a\n\nb", { "a", "", "b" } },
                           Case{ "", {} }, Case{ "\n", { "" } }, Case{ "é\n", { "é" } } }) {
        writeFile(path, c.content);
        fw::FolderItem f(path);
        std::unique_ptr<fw::TextInputStream> in = f.OpenAsTextFile();
        QStringList got;
        while (!in->EndOfFile())
            got << in->ReadLine();
        EXPECT_EQ(got, c.lines) << c.content.toStdString();
        EXPECT_EQ(failureOf([&] { in->ReadLine(); }), EIO);
    }
}

TEST(TextFiles, OnlyARegularFileOfSaneSizeIsRead)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo");
    testx::Fifo opener(fifo);
    ASSERT_TRUE(opener.made());
    const QString big = dir.filePath("big.txt");
    writeFile(big, QByteArray(10 * 1024 * 1024, 'x'));
    const QString limit = dir.filePath("limit.txt");
    writeFile(limit, QByteArray(fw::FolderItem::MaxTextFileSize, 'y'));

    struct Case { QString path; int code; };
    // A file that holds more than its size when it was opened (one that grows as it is read; the
    // system's /proc files say 0) is refused too.
    for (const Case& c : { Case{ fifo, 105 }, Case{ dir.path(), 105 }, Case{ big, 103 },
                           Case{ QStringLiteral("/dev/zero"), 105 }, Case{ dir.filePath("none"), 101 },
                           Case{ QStringLiteral("/proc/self/status"), 103 } }) {
        QElapsedTimer clock;
        clock.start();
        fw::FolderItem f(c.path);
        EXPECT_EQ(failureOf([&] { f.OpenAsTextFile(); }), c.code) << c.path.toStdString();
        EXPECT_EQ(f.LastErrorCode, c.code);
        EXPECT_LT(clock.elapsed(), 5000) << "no wait for a writer";
    }
    fw::FolderItem atLimit(limit);
    EXPECT_EQ(atLimit.OpenAsTextFile()->ReadLine().size(), fw::FolderItem::MaxTextFileSize);
}

TEST(TextFiles, AFileIsWrittenWholeWhenClosedOrNotAtAll)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("prefs.txt");
    writeFile(path, "old\n");
    fw::FolderItem f(path);
    {
        std::unique_ptr<fw::TextOutputStream> out = f.CreateTextFile();
        out->WriteLine("one");
        out->WriteLine("two");
        EXPECT_EQ(readFile(path), "old\n") << "nothing before the close";
        // Dropped without Close: the old file stays.
    }
    EXPECT_EQ(readFile(path), "old\n");
    std::unique_ptr<fw::TextOutputStream> out = f.CreateTextFile();
    out->WriteLine("one");
    out->WriteLine("");
    out->WriteLine("três");
    out->Close();
    EXPECT_EQ(readFile(path), "one\n\ntrês\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{ "prefs.txt" }) << "no leftover";

    // Where the file cannot be written, the failure and its code; the old file is intact.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    struct Case { QString path; int code; };
    testx::ReadOnlyFolder locked([](const QString& folder) {
        QFile kept(folder + "/prefs.txt");
        kept.open(QIODevice::WriteOnly);
        kept.write("kept\n");
    });
    for (const Case& c : { Case{ dir.filePath("none/prefs.txt"), 100 }, Case{ dir.filePath("folder"), 105 },
                           Case{ locked.filePath("prefs.txt"), 102 } }) {
        if (c.code == 102 && locked.writable())
            continue;
        fw::FolderItem target(c.path);
        std::unique_ptr<fw::TextOutputStream> o = target.CreateTextFile();
        o->WriteLine("new");
        EXPECT_EQ(failureOf([&] { o->Close(); }), c.code) << c.path.toStdString();
    }
    EXPECT_EQ(readFile(locked.filePath("prefs.txt")), "kept\n");
}

TEST(DocumentOpener, TheDesktopGetsTheFileAndTheSeamTakesItsPlace)
{
    QTemporaryDir dir;
    const QString doc = dir.filePath("Documentation Mac/MacHelpVitrascopeEnglish.pdf");
    QDir().mkpath(dir.filePath("Documentation Mac"));
    writeFile(doc, "%PDF-1.4\n");

    // The test's stand-in of xdg-open writes down what the desktop was asked to open.
    const QString log = qEnvironmentVariable("VITRASCOPE_TEST_OPENED");
    ASSERT_FALSE(log.isEmpty()) << "run under tests/support/with-x";
    fw::FolderItem f(doc);
    f.Launch(true);
    EXPECT_EQ(f.LastErrorCode, 0);
    EXPECT_TRUE(testx::waitUntil([&] { return readFile(log).contains("MacHelpVitrascopeEnglish.pdf"); }))
        << readFile(log).toStdString();

    QStringList opened;
    bool accept = false;
    fw::System::setDocumentOpenerForTests([&](const QString& path) {
        opened << path;
        return accept;
    });
    f.Launch(true);
    EXPECT_NE(f.LastErrorCode, 0);
    accept = true;
    f.Launch(true);
    EXPECT_EQ(f.LastErrorCode, 0);
    EXPECT_EQ(opened, (QStringList{ doc, doc }));
    EXPECT_FALSE(fw::System::OpenDocument(QString()));
    fw::System::setDocumentOpenerForTests({});
}
