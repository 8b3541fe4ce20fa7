// Plain file names, and files created exclusively: a name taken by a file, a folder or a link
// (one that leads nowhere too) is never written through or replaced.
#include "framework/BinaryStream.h"
#include "framework/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

TEST(FileNames, OnlyAPlainNameIsAccepted)
{
    struct Case {
        QString name;
        bool plain;
    };
    // The length cases show the limit is counted in UTF-8 bytes, not characters: 127 copies of é
    // at two bytes each plus "x" make 255 bytes and pass, 128 copies make 256 and fail, and 256
    // ASCII letters fail as well.
    const Case cases[] = {
        { "Setup.ext", true },
        { "Setup (12).ext", true },
        { "Téléchargement é.dmg", true },
        { "a.b.c", true },
        { "", false },
        { ".", false },
        { "..", false },
        { "../evil.ext", false },
        { "a/b.ext", false },
        { "/etc/passwd", false },
        { ".hidden", false },
        { "-rf", false },
        { QString("a") + QChar(0) + "b", false },
        { "line\nbreak", false },
        { "tab\there", false },
        { QString("esc") + QChar(0x1b), false },
        { QString("c1") + QChar(0x9b), false },
        { QString("del") + QChar(0x7f), false },
        { QString("lone") + QChar(0xd800), false },
        { QString(255, 'x'), true },
        { QString(256, 'x'), false },
        { QString(127, QChar(0xe9)) + "x", true },  // 255 bytes in UTF-8
        { QString(128, QChar(0xe9)), false },       // 256 bytes
    };
    // The name is streamed into the failure message, so a failing case names itself.
    for (const Case& c : cases)
        EXPECT_EQ(fw::IsPlainFileName(c.name), c.plain) << c.name.toStdString();
}

TEST(BinaryStream, CreatesOnlyNamesThatNothingHas)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("target");
    // The link leads to "target", which is never made, so a Create that went through the link
    // would make "target" appear; the check after the loop proves it did not.
    ASSERT_TRUE(QFile::link(target, dir.filePath("link")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    // Opening write-only makes the empty file; the temporary QFile closes it at the end of the
    // statement.
    QFile(dir.filePath("file")).open(QIODevice::WriteOnly);
    for (const char* taken : { "link", "folder", "file" }) {
        int error = 0;
        // Each of the three taken names must be refused with EEXIST and still exist afterwards,
        // whatever kind of entry holds it.
        EXPECT_FALSE(fw::BinaryStream::Create(dir.path(), taken, &error)) << taken;
        EXPECT_EQ(error, EEXIST) << taken;
        EXPECT_TRUE(fw::EntryExists(dir.filePath(taken))) << taken;
    }
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_FALSE(fw::EntryExists(dir.filePath("free")));

    int error = 0;
    auto stream = fw::BinaryStream::Create(dir.path(), "free", &error);
    ASSERT_TRUE(stream);
    // Write returns the count written; both reads that follow start at the file's beginning, the
    // first giving all three bytes under its limit of 100, the second stopping at its limit of 2.
    EXPECT_EQ(stream->Write("abc", 3), 3);
    EXPECT_EQ(stream->ReadAll(100).value(), QByteArray("abc"));
    EXPECT_EQ(stream->ReadAll(2).value(), QByteArray("ab"));
    EXPECT_TRUE(stream->Close());
    // A second Close of the same stream is expected to report failure.
    EXPECT_FALSE(stream->Close());
}

TEST(BinaryStream, ATemporaryFileTakesAFreeNameOrGoes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::link(dir.filePath("target"), dir.filePath("taken")));
    int error = 0;
    {
        // This stream goes out of scope without Close or MoveTo; the listing after the block shows
        // only "taken", so its dot-named file was removed.
        auto abandoned = fw::BinaryStream::CreateTemporary(dir.path(), &error);
        ASSERT_TRUE(abandoned);
        EXPECT_TRUE(QFileInfo(abandoned->AbsolutePath()).fileName().startsWith('.'));
        abandoned->Write("x", 1);
    }
    // Hidden and System are needed so that a leftover dot-named file, or a link that leads
    // nowhere, would be listed at all.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
              QStringList{ "taken" });

    auto kept = fw::BinaryStream::CreateTemporary(dir.path(), &error);
    ASSERT_TRUE(kept);
    kept->Write("data", 4);
    EXPECT_TRUE(kept->Close());
    // The name held by a link that leads nowhere is refused with EEXIST; the link stays and its
    // target is not made, so nothing was written through it.
    EXPECT_FALSE(kept->MoveTo("taken", &error));
    EXPECT_EQ(error, EEXIST);
    EXPECT_TRUE(QFileInfo(dir.filePath("taken")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("target")));
    EXPECT_TRUE(kept->MoveTo("installer", &error));
    // The stream is released before the file is reopened; the listing then holds only the moved
    // file and the link, so no temporary name is left behind.
    kept.reset();
    QFile moved(dir.filePath("installer"));
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), QByteArray("data"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
              (QStringList{ "installer", "taken" }));
}
