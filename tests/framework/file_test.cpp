// File objects: the error codes of the lookup, text files read and written whole, the reading that
// refuses what is no regular file of sane size, and the document opener.
#include "framework/Exceptions.h"
#include "framework/FileCodes.h"
#include "framework/FolderItem.h"
#include "framework/System.h"
#include "framework/WholeFile.h"
#include "support/BesideTheFile.h"
#include "support/FifoDeadline.h"
#include "support/FullDisk.h"
#include "support/OrdinaryRights.h"
#include "support/ReadOnlyFolder.h"
#include "support/Wait.h"
#include "support/WriterAtWork.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <atomic>
#include <barrier>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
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

// While the object lives, the writes of this process use named files only, as on a file system
// without files without a name.
struct NamedFilesOnly {
    explicit NamedFilesOnly(bool named) { fw::setNamedFilesOnlyForTests(named); }
    ~NamedFilesOnly() { fw::setNamedFilesOnlyForTests(false); }
    NamedFilesOnly(const NamedFilesOnly&) = delete;
    NamedFilesOnly& operator=(const NamedFilesOnly&) = delete;
};

// The failure of a text file written to the path when it is closed, 0 for none.
int closeFailure(const QString& path)
{
    fw::FolderItem target(path);
    std::unique_ptr<fw::TextOutputStream> out = target.CreateTextFile();
    out->WriteLine("new");
    return failureOf([&] { out->Close(); });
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

    // Where the file cannot be written, the failure and its code.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    struct Case { QString path; int code; };
    for (const Case& c : { Case{ dir.filePath("none/prefs.txt"), 100 }, Case{ dir.filePath("folder"), 105 } })
        EXPECT_EQ(closeFailure(c.path), c.code) << c.path.toStdString();
}

TEST(TextFiles, AFileInAFolderThatCannotBeWrittenIsAccessDeniedAndKept)
{
    testx::ReadOnlyFolder locked([](const QString& folder) {
        QFile kept(folder + "/prefs.txt");
        kept.open(QIODevice::WriteOnly);
        kept.write("kept\n");
    });
    if (locked.writable())
        GTEST_SKIP() << "this process writes in any folder: the refusal is not checked";
    EXPECT_EQ(closeFailure(locked.filePath("prefs.txt")), 102);
    EXPECT_EQ(readFile(locked.filePath("prefs.txt")), "kept\n");
    EXPECT_EQ(QDir(locked.path()).entryList(QDir::Files | QDir::Hidden), QStringList{ "prefs.txt" });
}

// A write that does not fit on the disk, small or larger than any buffer, or larger than the room
// that is left (a part of it is written before the disk is full), is a failure with the disk's
// error and leaves the old file as it was and nothing else: in a file without a name as in a named
// one.
TEST(TextFiles, AFullDiskLeavesTheOldFileAndNoTemporaryFile)
{
    struct Case { off_t room; qsizetype size; };
    for (const Case& c : { Case{ 0, 10 }, Case{ 0, 100 * 1024 }, Case{ 16 * 1024, 100 * 1024 } }) {
        SCOPED_TRACE(QStringLiteral("%1 bytes, room for %2").arg(c.size).arg(c.room).toStdString());
        testx::FullDisk disk;
        const QString path = disk.filePath("prefs.txt");
        writeFile(path, "old\n");
        ASSERT_TRUE(disk.fill(c.room));
        if (c.room > 0) {
            const QString fits = disk.filePath("fits");
            ASSERT_EQ(fw::WriteWhole(fits, QByteArray(c.room / 2, 'f')), 0) << "no room left";
            QFile::remove(fits);
        }
        const QStringList files = QDir(disk.path()).entryList(QDir::Files | QDir::Hidden);
        for (const bool named : { false, true }) {
            SCOPED_TRACE(named ? "named" : "without a name");
            const NamedFilesOnly mode(named);
            EXPECT_EQ(fw::WriteWhole(path, QByteArray(c.size, 'n')), disk.error());
            EXPECT_EQ(readFile(path), "old\n");
            EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), files) << "no temporary file";
        }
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
    const auto link = [&](const char* target, const char* name) {
        return ::symlink(target, QFile::encodeName(at(name)).constData()) == 0;
    };
    for (const char* target : { "file.txt", "missing.txt", "fifo", "folder" })
        ASSERT_TRUE(link(target, (std::string("to ") + target).c_str()));
    ASSERT_TRUE(link("none/missing.txt", "to nowhere"));
    ASSERT_TRUE(link("loop", "loop"));

    struct Case { const char* path; int code; const char* written; };
    for (const Case& c : { Case{ "to file.txt", 0, "file.txt" }, Case{ "to missing.txt", 0, "missing.txt" },
                           Case{ "fifo", 105, nullptr }, Case{ "to fifo", 105, nullptr },
                           Case{ "folder", 105, nullptr }, Case{ "to folder", 105, nullptr },
                           Case{ "to nowhere", 100, nullptr }, Case{ "loop", ELOOP, nullptr } }) {
        SCOPED_TRACE(c.path);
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
}

// A device, at the path or at the end of a link, is never replaced: the case is root's, who could
// replace the system's devices.
TEST(TextFiles, ADeviceOrALinkToOneIsNeverReplaced)
{
    QTemporaryDir dir;
    const QByteArray device = QFile::encodeName(dir.filePath("device"));
    // A device of the test's own: the null device's numbers.
    if (::mknod(device.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "only root may make a device: writing over one is not checked";
    ASSERT_EQ(::symlink("device", QFile::encodeName(dir.filePath("to device")).constData()), 0);
    for (const char* name : { "device", "to device" })
        EXPECT_EQ(fw::WriteWhole(dir.filePath(name), "new\n"), 105) << name;
    struct stat st {};
    EXPECT_TRUE(::stat(device.constData(), &st) == 0 && S_ISCHR(st.st_mode));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(), 2);
}

namespace {

class BesideTheTarget : public ::testing::TestWithParam<testx::BesideTheFile> {};

} // namespace

// With anything at or beside the file, in a file without a name as in a named one: the file is
// replaced, keeping its permissions, and nothing else is touched; a file that the process may not
// write is refused (access denied) and nothing is touched.
TEST_P(BesideTheTarget, TheWriteReplacesTheFileAloneOrIsRefused)
{
    const testx::BesideTheFile& row = GetParam();
    for (const bool named : { false, true }) {
        SCOPED_TRACE(named ? "named" : "without a name");
        QTemporaryDir dir;
        const QString file = dir.filePath("prefs.txt");
        writeFile(file, "old\n");
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0);
        row.prepare(file);
        if (HasFatalFailure() || IsSkipped())
            return;
        const testx::BesideTheFileWrite write(row, file);
        const testx::FifoDeadline fifos(dir.path());
        int code = -1;
        {
            const NamedFilesOnly writes(named);
            std::optional<testx::OrdinaryRights> rights;
            if (row.ordinaryUser && !rights.emplace().holds())
                GTEST_SKIP() << "this process writes any file: it cannot take an ordinary user's rights";
            code = fw::WriteWhole(file, "new\n");
        }
        EXPECT_FALSE(fifos.reached()) << "the write waited on a FIFO";
        EXPECT_EQ(code, row.written ? 0 : 102);
        EXPECT_EQ(readFile(write.written()), row.written ? "new\n" : "old\n");
        write.expectTouchedAsTheRowSays();
    }
}

INSTANTIATE_TEST_SUITE_P(AtOrBeside, BesideTheTarget, ::testing::ValuesIn(testx::besideTheFile()), testx::nameOf);

// Any name that the folder takes is written, up to its longest (255 bytes, also of characters of
// several bytes); a longer one is an invalid name.
TEST(TextFiles, NamesUpToTheLongestThatTheFolderTakesAreWritten)
{
    QStringList names;
    for (int length = 248; length <= 255; ++length)
        names << QString(length, QLatin1Char('n'));
    names << QString(127, QChar(0x00E9)) + QLatin1Char('n') << QString(84, QChar(0x20AC)) + QStringLiteral("nnn");
    for (const bool named : { false, true }) {
        const NamedFilesOnly writes(named);
        for (const QString& name : names) {
            SCOPED_TRACE(std::to_string(name.toUtf8().size()) + " bytes" + (named ? ", named" : ""));
            QTemporaryDir dir;
            const QString path = dir.filePath(name);
            EXPECT_EQ(fw::WriteWhole(path, "new\n"), 0);
            EXPECT_EQ(fw::WriteWhole(path, "newer\n"), 0);
            EXPECT_EQ(readFile(path), "newer\n");
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{ name });
        }
    }
    QTemporaryDir dir;
    EXPECT_EQ(fw::WriteWhole(dir.filePath(QString(256, QLatin1Char('n'))), "new\n"), 105);
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

// A write that finds another write of the file at work waits for it: once the other has ended, it
// writes, and its answer, the later one, is what the file holds; while the other is still at work
// after the wait, it gives "file in use" and touches nothing.
TEST(TextFiles, AWriteWaitsForAnotherAtWork)
{
    struct Case { QByteArray otherAnswer; int code; QByteArray file; };
    for (const Case& c : { Case{ "the other's answer\n", 0, "this answer\n" }, Case{ {}, 104, "old\n" } }) {
        for (const bool named : { false, true }) {
            SCOPED_TRACE(std::string(c.otherAnswer.isEmpty() ? "the other never ends" : "the other ends")
                         + (named ? ", named" : ""));
            const NamedFilesOnly writes(named);
            QTemporaryDir dir;
            const QString path = dir.filePath("prefs.txt");
            writeFile(path, "old\n");
            testx::WriterAtWork other(path, c.otherAnswer);
            ASSERT_TRUE(other.holds());
            QElapsedTimer waited;
            waited.start();
            EXPECT_EQ(fw::WriteWhole(path, "this answer\n"), c.code);
            if (c.otherAnswer.isEmpty())
                EXPECT_GE(waited.elapsed(), fw::WriteWaitMs) << "it did not wait";
            else
                EXPECT_TRUE(other.ended()) << "the write did not wait for the other";
            EXPECT_EQ(readFile(path), c.file);
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{ "prefs.txt" });
        }
    }
}

// Two writers of one file at once, round after round (each writes once a round, both starting
// together): both finish every write, a reader meanwhile always finds one whole answer, and the
// file ends with one of the two.
TEST(TextFiles, TwoWritersAtOnceBothFinishAndTheFileIsAlwaysWhole)
{
    for (const bool named : { false, true }) {
        SCOPED_TRACE(named ? "named" : "without a name");
        const NamedFilesOnly writes(named);
        QTemporaryDir dir;
        const QString path = dir.filePath("prefs.txt");
        writeFile(path, "old\n");
        const QByteArray answers[] = { QByteArray(20000, 'a') + '\n', QByteArray(30000, 'b') + '\n' };
        std::barrier round(2);
        std::atomic<bool> done{ false };
        std::atomic<int> failures{ 0 }, torn{ 0 };
        const auto writer = [&](const QByteArray& answer) {
            for (int i = 0; i < 40; ++i) {
                round.arrive_and_wait();
                if (fw::WriteWhole(path, answer) != 0)
                    ++failures;
            }
        };
        std::thread reader([&] {
            QByteArray got;
            while (!done)
                if (fw::ReadWhole(path, 1 << 20, got) != 0
                    || (got != "old\n" && got != answers[0] && got != answers[1]))
                    ++torn;
        });
        std::thread first(writer, answers[0]), second(writer, answers[1]);
        first.join();
        second.join();
        done = true;
        reader.join();
        EXPECT_EQ(failures, 0);
        EXPECT_EQ(torn, 0);
        const QByteArray last = readFile(path);
        EXPECT_TRUE(last == answers[0] || last == answers[1]) << last.left(20).toStdString();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{ "prefs.txt" });
    }
}

namespace {

// A step of a write, killed there or failing (by strace), and what the write leaves: the code it
// gives (-1: killed), whether the file holds the new content, and the one file of the write's own
// that may stay beside it with its content (none: nothing).
struct Step {
    const char* what;
    QStringList strace;  // "FOLDER" stands for the file's folder
    int code;
    bool replaced;
    std::optional<QByteArray> left;
};

// Strace can run and trace a program here.
bool straceRuns()
{
    QProcess strace;
    strace.start(QStringLiteral("strace"), { "-qq", "-o", "/dev/null", "true" });
    return strace.waitForFinished(10000) && strace.exitStatus() == QProcess::NormalExit && strace.exitCode() == 0;
}

// Whatever a write killed or failed has left, the next write of the file, in a program of its own,
// replaces it and touches nothing else (a file that the killed write left stays as it is).
void expectANextWriteReplacesTheFile(const QString& path, bool named)
{
    const testx::BesideTheFile row{ "the next write", {}, false, true };
    const testx::BesideTheFileWrite next(row, path);
    QProcess writer;
    writer.start(QStringLiteral(VITRASCOPE_WHOLE_FILE_WRITER),
                 named ? QStringList{ "--named", path, "again" } : QStringList{ path, "again" });
    ASSERT_TRUE(writer.waitForFinished(20000)) << "the next writer did not end";
    EXPECT_EQ(writer.readAllStandardOutput().trimmed(), "0") << "the next write failed";
    EXPECT_EQ(readFile(path), "again");
    next.expectTouchedAsTheRowSays();
}

// Each step, on a file that holds "old", written "new" by a program of its own under strace, then
// written again.
void expectSteps(const std::vector<Step>& steps, bool named)
{
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        QTemporaryDir dir;
        const QString path = dir.filePath("prefs.txt");
        writeFile(path, "old\n");
        QStringList args = { "-f", "-qq", "-o", "/dev/null" };
        for (const QString& a : step.strace)
            args << (a == "FOLDER" ? dir.path() : a);
        args << QStringLiteral(VITRASCOPE_WHOLE_FILE_WRITER);
        if (named)
            args << "--named";
        args << path << "new";
        QProcess writer;
        // The leak checker of a sanitizer build cannot work in a traced process.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":detect_leaks=0");
        writer.setProcessEnvironment(env);
        writer.start(QStringLiteral("strace"), args);
        ASSERT_TRUE(writer.waitForFinished(20000)) << "the writer did not end";
        const QByteArray out = writer.readAllStandardOutput().trimmed();
        EXPECT_EQ(out, step.code < 0 ? QByteArray() : QByteArray::number(step.code))
            << writer.readAllStandardError().toStdString();
        EXPECT_EQ(readFile(path), step.replaced ? "new" : "old\n");
        QStringList others =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        others.removeOne("prefs.txt");
        if (!step.left) {
            EXPECT_EQ(others, QStringList());
        } else {
            EXPECT_EQ(others.size(), 1) << others.join(", ").toStdString();
            static const QRegularExpression own(QStringLiteral("^\\.prefs\\.txt\\.[A-Za-z0-9]{8}$"));
            if (others.size() == 1) {
                EXPECT_TRUE(own.match(others[0]).hasMatch()) << others[0].toStdString();
                EXPECT_EQ(readFile(dir.filePath(others[0])), *step.left);
            }
        }
        expectANextWriteReplacesTheFile(path, named);
    }
}

QStringList injecting(const char* syscalls, const char* what, bool inFolder = false)
{
    QStringList args;
    if (inFolder)
        args << "-P" << "FOLDER";
    return args << "-e" << QStringLiteral("trace=%1").arg(syscalls) << "-e"
                << QStringLiteral("inject=%1:%2").arg(syscalls, what);
}

const char* const kKill = "signal=SIGKILL";
const char* const kRename = "rename,renameat,renameat2";

} // namespace

// A write killed at each of its steps, in a file without a name: the old file until the new one
// has taken its name, and nothing else but between the naming of the new file and its renaming,
// which leaves that one, whole. A step that fails leaves the old file and nothing else. Either way
// the next write replaces the file and leaves what the first one left as it is.
TEST(TextFiles, AWriteKilledAtEachStepLeavesAFileWholeAndAtMostOneOfItsOwn)
{
    if (!straceRuns())
        GTEST_SKIP() << "strace cannot trace a program here: the kills at each step are not checked";
    int probe = ::open(QFile::encodeName(QDir::tempPath()).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (probe < 0)
        GTEST_SKIP() << "the temporary folder's file system has no files without a name";
    ::close(probe);
    expectSteps({ { "nothing", {}, 0, true, std::nullopt },
                  { "killed at the rights check", injecting("faccessat,faccessat2", kKill), -1, false, std::nullopt },
                  { "killed at the wait for other writers", injecting("flock", kKill), -1, false, std::nullopt },
                  { "killed at the making of the file", injecting("openat", kKill, true), -1, false, std::nullopt },
                  { "killed at the permissions", injecting("fchmod", kKill), -1, false, std::nullopt },
                  { "killed at the write", injecting("write", kKill), -1, false, std::nullopt },
                  { "killed at the flush", injecting("fdatasync", kKill), -1, false, std::nullopt },
                  { "killed at the naming", injecting("linkat", kKill), -1, false, std::nullopt },
                  { "killed at the renaming", injecting(kRename, kKill), -1, false, "new" },
                  { "a flush that fails", injecting("fdatasync", "error=EIO"), EIO, false, std::nullopt },
                  { "a renaming that fails", injecting(kRename, "error=EIO"), EIO, false, std::nullopt },
                  { "a name that is taken", injecting("linkat", "error=EEXIST:when=1"), 0, true, std::nullopt },
                  { "no /proc to name it by", injecting("linkat", "error=ENOENT"), 0, true, std::nullopt } },
                false);
}

// The same in a named file, as on a file system without files without a name: killed after the
// making of the file, that file stays, empty until its content has been written; the next write
// replaces the file all the same.
TEST(TextFiles, AWriteInANamedFileKilledAtEachStepLeavesAFileWholeAndAtMostOneOfItsOwn)
{
    if (!straceRuns())
        GTEST_SKIP() << "strace cannot trace a program here: the kills at each step are not checked";
    expectSteps({ { "nothing", {}, 0, true, std::nullopt },
                  { "killed at the wait for other writers", injecting("flock", kKill), -1, false, std::nullopt },
                  { "killed at the permissions", injecting("fchmod", kKill), -1, false, "" },
                  { "killed at the write", injecting("write", kKill), -1, false, "" },
                  { "killed at the flush", injecting("fdatasync", kKill), -1, false, "new" },
                  { "killed at the renaming", injecting(kRename, kKill), -1, false, "new" },
                  { "a write that fails", injecting("write", "error=EIO:when=1"), EIO, false, std::nullopt },
                  { "a flush that fails", injecting("fdatasync", "error=EIO"), EIO, false, std::nullopt },
                  { "a renaming that fails", injecting(kRename, "error=EIO"), EIO, false, std::nullopt } },
                true);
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
