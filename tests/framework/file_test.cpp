// File objects: the error codes of the lookup, text files read and written whole, the reading that
// refuses what is no regular file of sane size, and the document opener.
#include "framework/Exceptions.h"
#include "framework/FileCodes.h"
#include "framework/FolderItem.h"
#include "framework/System.h"
#include "framework/WholeFile.h"
#include "support/FifoDeadline.h"
#include "support/FullDisk.h"
#include "support/OrdinaryRights.h"
#include "support/ReadOnlyFolder.h"
#include "support/Wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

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
    const testx::OrdinaryRights rights;
    if (!rights.holds())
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
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const testx::FifoDeadline fifos(dir.path());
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
        fw::FolderItem f(c.path);
        EXPECT_EQ(failureOf([&] { f.OpenAsTextFile(); }), c.code) << c.path.toStdString();
        EXPECT_EQ(f.LastErrorCode, c.code);
    }
    EXPECT_FALSE(fifos.reached()) << "the read waited for a writer";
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

// A write that does not fit on the disk, small or larger than any buffer, is a failure with the
// disk's error, and leaves the old file as it was and no temporary file.
TEST(TextFiles, AFullDiskLeavesTheOldFileAndNoTemporaryFile)
{
    testx::FullDisk disk;
    const QString path = disk.filePath("prefs.txt");
    writeFile(path, "old\n");
    ASSERT_TRUE(disk.fill());
    const QStringList files = QDir(disk.path()).entryList(QDir::Files | QDir::Hidden);
    for (const qsizetype size : { qsizetype(10), qsizetype(100 * 1024) }) {
        SCOPED_TRACE(size);
        EXPECT_EQ(fw::WriteWhole(path, QByteArray(size, 'n')), disk.error());
        EXPECT_EQ(readFile(path), "old\n");
        EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), files) << "no temporary file";
    }
}

// Only a regular file, or nothing, is replaced; a link leads the write to what it names, and stays.
TEST(TextFiles, OnlyARegularFileOrNothingIsReplacedAndALinkIsFollowed)
{
    QTemporaryDir dir;
    const auto at = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    writeFile(at("file.txt"), "old\n");
    ASSERT_EQ(::mkfifo(QFile::encodeName(at("fifo")).constData(), 0600), 0);
    const testx::FifoDeadline fifos(dir.path());
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    // A device of the test's own (root may make one): the null device's numbers.
    const bool device = ::mknod(QFile::encodeName(at("device")).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    const auto link = [&](const char* target, const char* name) {
        return ::symlink(target, QFile::encodeName(at(name)).constData()) == 0;
    };
    for (const char* target : { "file.txt", "missing.txt", "fifo", "folder", "device" })
        ASSERT_TRUE(link(target, (std::string("to ") + target).c_str()));
    ASSERT_TRUE(link("none/missing.txt", "to nowhere"));
    ASSERT_TRUE(link("loop", "loop"));

    struct Case { const char* path; int code; const char* written; };
    for (const Case& c : { Case{ "to file.txt", 0, "file.txt" }, Case{ "to missing.txt", 0, "missing.txt" },
                           Case{ "fifo", 105, nullptr }, Case{ "to fifo", 105, nullptr },
                           Case{ "folder", 105, nullptr }, Case{ "to folder", 105, nullptr },
                           Case{ "device", 105, nullptr }, Case{ "to device", 105, nullptr },
                           Case{ "to nowhere", 100, nullptr }, Case{ "loop", ELOOP, nullptr } }) {
        SCOPED_TRACE(c.path);
        if (!device && QByteArray(c.path).contains("device"))
            continue;
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        EXPECT_EQ(fw::WriteWhole(at(c.path), "new\n"), c.code);
        if (c.written) {
            EXPECT_EQ(readFile(at(c.written)), "new\n");
            EXPECT_TRUE(QFileInfo(at(c.path)).isSymLink()) << "the link stays";
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(),
                  before.size() + (QByteArray(c.path) == "to missing.txt" ? 1 : 0));
    }
    EXPECT_FALSE(fifos.reached()) << "the write waited for a reader";
    struct stat st {};
    EXPECT_TRUE(::stat(QFile::encodeName(at("fifo")).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
    EXPECT_TRUE(!device || (::stat(QFile::encodeName(at("device")).constData(), &st) == 0 && S_ISCHR(st.st_mode)));
}

// The temporary file has one name: one that a killed writer left is removed by the next write, and
// one that another writer holds makes the write a failure (file in use) that touches nothing.
TEST(TextFiles, ATemporaryFileLeftBehindGoesAndOneInUseIsLeftAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("prefs.txt");
    const QString temp = path + QString::fromLatin1(fw::TemporarySuffix);
    writeFile(path, "old\n");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    writeFile(temp, "left by a killed writer");
    EXPECT_EQ(fw::WriteWhole(path, "new\n"), 0);
    EXPECT_EQ(readFile(path), "new\n");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "the old file's permissions";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{ "prefs.txt" });

    writeFile(temp, "being written");
    const int other = ::open(QFile::encodeName(temp).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    EXPECT_EQ(fw::WriteWhole(path, "newer\n"), 104);
    EXPECT_EQ(readFile(path), "new\n");
    EXPECT_EQ(readFile(temp), "being written");
    ::close(other);
    EXPECT_EQ(fw::WriteWhole(path, "newer\n"), 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{ "prefs.txt" });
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
