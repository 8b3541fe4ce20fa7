#include "support/BesideTheFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testx {

namespace {

void makeFile(const QString& path, const QByteArray& content, mode_t mode = 0644)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        FAIL() << "cannot write " << path.toStdString();
    f.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

void setMode(const QString& path, mode_t mode) { ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0); }

// Gives the item to the user nobody.
void giveToAnotherUser(const QString& path)
{
    if (::geteuid() != 0 || ::lchown(QFile::encodeName(path).constData(), 65534, 65534) != 0)
        GTEST_SKIP() << "only root may give a file to another user";
}

void link(const QString& target, const QString& path)
{
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()), 0);
}

// The file that a link of the rows leads to, beside it.
QString realFileOf(const QString& file)
{
    const QFileInfo info(file);
    return info.path() + "/real " + info.fileName();
}

// The snapshot without the item at that path.
QStringList withoutItem(QStringList snapshot, const QString& path)
{
    snapshot.removeIf([&](const QString& item) { return item.startsWith(path + ' '); });
    return snapshot;
}

// The file becomes a link to the real one, which takes its content.
void linkToTheRealFile(const QString& file)
{
    ASSERT_TRUE(QFile::rename(file, realFileOf(file)));
    link(QFileInfo(realFileOf(file)).fileName(), file);
}

QString hidden(const QString& file, const char* ending)
{
    const QFileInfo info(file);
    return info.path() + "/." + info.fileName() + QString::fromLatin1(ending);
}

const QString kWriting = QStringLiteral(".writing");

// Leaves beside the file what a write of it leaves when it is killed between the naming of its new
// file and the renaming: the whole-file writer, killed by strace at the renaming, leaves its hidden
// file (of the content "killed") and the old file as it was.
void leaveAKilledWrite(const QString& file)
{
    const QDir folder = QFileInfo(file).dir();
    const auto all = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    const QStringList before = folder.entryList(all);
    QProcess strace;
    strace.start(QStringLiteral("strace"), { "-qq", "-o", "/dev/null", "true" });
    if (!strace.waitForFinished(10000) || strace.exitStatus() != QProcess::NormalExit || strace.exitCode() != 0)
        GTEST_SKIP() << "strace cannot trace a program here: no killed write can be left";
    const QString renames = QStringLiteral("rename,renameat,renameat2");
    QProcess writer;
    // The leak checker of a sanitizer build cannot work in a traced process.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":detect_leaks=0");
    writer.setProcessEnvironment(env);
    writer.start(QStringLiteral("strace"), { "-f", "-qq", "-o", "/dev/null", "-e", "trace=" + renames, "-e",
                                             "inject=" + renames + ":signal=SIGKILL",
                                             QStringLiteral(VITRASCOPE_WHOLE_FILE_WRITER), file, "killed" });
    ASSERT_TRUE(writer.waitForFinished(20000)) << "the killed writer did not end";
    QStringList left = folder.entryList(all);
    for (const QString& name : before)
        left.removeOne(name);
    ASSERT_EQ(left.size(), 1) << "the killed write left " << left.join(", ").toStdString();
}

} // namespace

void PrintTo(const BesideTheFile& row, std::ostream* os) { *os << row.name; }

std::string nameOf(const ::testing::TestParamInfo<BesideTheFile>& info) { return info.param.name; }

const std::vector<BesideTheFile>& besideTheFile()
{
    static const std::vector<BesideTheFile> rows = {
        { "TheUsersFileOfTheOldTemporaryName",
          [](const QString& file) { makeFile(file + kWriting, "the user's own\n"); }, false, true },
        { "TheUsersFilesOfLikelyTemporaryNames",
          [](const QString& file) {
              for (const QString& name : { file + ".tmp", file + "~", file + ".new", file + ".a1B2c3",
                                           file + kWriting + ".1", hidden(file, ".swp"), hidden(file, ".a1B2c3d4") })
                  makeFile(name, "the user's own " + QFile::encodeName(name) + "\n");
          },
          false, true },
        // Left by a run of the old writer as another user (root with the umask 077), or one that
        // the user's own rights do not open.
        { "AnotherUsersLeftover",
          [](const QString& file) {
              makeFile(file + kWriting, "root's\n", 0600);
              giveToAnotherUser(file + kWriting);
          },
          true, true },
        { "ALeftoverWithoutRights", [](const QString& file) { makeFile(file + kWriting, "left\n", 0); }, true, true },
        { "AFolderOfTheOldTemporaryName", [](const QString& file) { ASSERT_TRUE(QDir().mkdir(file + kWriting)); },
          false, true },
        { "AFifoOfTheOldTemporaryName",
          [](const QString& file) { ASSERT_EQ(::mkfifo(QFile::encodeName(file + kWriting).constData(), 0600), 0); },
          false, true },
        { "ALinkOfTheOldTemporaryName",
          [](const QString& file) {
              makeFile(QFileInfo(file).path() + "/elsewhere", "elsewhere\n");
              link(QStringLiteral("elsewhere"), file + kWriting);
          },
          false, true },
        // A write of the file killed before it could put its new file in the old one's place.
        { "AKilledWritesLeftover", [](const QString& file) { leaveAKilledWrite(file); }, false, true },
        { "AReadOnlyFile", [](const QString& file) { setMode(file, 0444); }, true, false },
        // Another user's file that the user may read, in the user's own folder.
        { "AnotherUsersReadableFile",
          [](const QString& file) {
              setMode(file, 0644);
              giveToAnotherUser(file);
          },
          true, false },
        { "ALinkToAWritableFile", [](const QString& file) { linkToTheRealFile(file); }, false, true, true },
        { "ALinkToAReadOnlyFile",
          [](const QString& file) {
              linkToTheRealFile(file);
              setMode(realFileOf(file), 0444);
          },
          true, false, true },
    };
    return rows;
}

QStringList folderSnapshot(const QString& folder)
{
    QStringList items;
    QDirIterator it(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st {};
        ::lstat(QFile::encodeName(path).constData(), &st);
        QString item = QStringLiteral("%1 %2 %3 %4").arg(path).arg(st.st_mode, 0, 8).arg(st.st_uid).arg(st.st_size);
        if (S_ISLNK(st.st_mode))
            item += " -> " + QFileInfo(path).symLinkTarget();
        if (S_ISREG(st.st_mode)) {
            QFile f(path);
            item += " " + QString::fromLatin1(f.open(QIODevice::ReadOnly) ? f.readAll().toHex() : "unread");
        }
        items << item;
    }
    items.sort();
    return items;
}

BesideTheFileWrite::BesideTheFileWrite(const BesideTheFile& row, const QString& file)
    : row_(row)
    , folder_(QFileInfo(file).path())
    , written_(row.link ? realFileOf(file) : file)
    , before_(folderSnapshot(folder_))
    , mode_(QFile::permissions(written_))
{
}

void BesideTheFileWrite::expectTouchedAsTheRowSays() const
{
    if (!row_.written) {
        EXPECT_EQ(folderSnapshot(folder_), before_) << "a refused write touched something";
        return;
    }
    EXPECT_EQ(QFile::permissions(written_), mode_) << "the file does not keep its permissions";
    EXPECT_EQ(withoutItem(folderSnapshot(folder_), written_), withoutItem(before_, written_))
        << "the write touched another file";
}

} // namespace testx
