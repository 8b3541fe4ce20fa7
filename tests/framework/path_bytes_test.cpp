// Paths as the file system's bytes: any bytes come back as they were, UTF-8 reads as Qt reads it,
// the file functions reach a folder whose name is not UTF-8, and so does the Desktop's lookup.
#include "framework/BinaryStream.h"
#include "framework/FileCodes.h"
#include "framework/FileNames.h"
#include "framework/FolderItem.h"
#include "framework/PathBytes.h"
#include "framework/UserFolders.h"
#include "framework/WholeFile.h"
#include "support/ByteNames.h"
#include "support/UserHome.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using testx::kLatin1Name;

TEST(PathBytes, AnyBytesComeBackAsTheyWereAndUtf8ReadsAsQtReadsIt)
{
    struct Case {
        QByteArray bytes;
        std::u16string path;
    };
    const Case cases[] = {
        { "/home/anne/.config", u"/home/anne/.config" },
        { "caf\xc3\xa9", u"caf\u00e9" },
        { "\xf0\x9f\x98\x80", u"\xd83d\xde00" },
        // Latin-1 letters: one carried byte each.
        { "caf\xe9", u"caf\xdce9" },
        { "\xe9t\xe9/", u"\xdce9t\xdce9/" },
        { "\xff", u"\xdcff" },
        { "\x80", u"\xdc80" },
        // A sequence cut short, an overlong form, a surrogate and a code point beyond U+10FFFF.
        { "a\xc3", u"a\xdcc3" },
        { "\xc0\xaf", u"\xdcc0\xdcaf" },
        { "\xed\xa0\x80", u"\xdced\xdca0\xdc80" },
        { "\xf4\x90\x80\x80", u"\xdcf4\xdc90\xdc80\xdc80" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        const QString expected = QString::fromStdU16String(c.path);
        EXPECT_EQ(fw::PathOfBytes(c.bytes), expected);
        EXPECT_EQ(fw::BytesOfPath(expected), c.bytes);
        if (expected.isValidUtf16()) {
            EXPECT_EQ(expected, QFile::decodeName(c.bytes));
            EXPECT_EQ(fw::BytesOfPath(expected), QFile::encodeName(expected));
        }
    }
}

// Files and links in a folder named "caf\xe9", one of them named "t\xe9.txt", through the
// program's file functions: each reaches them, and no other folder is made beside it.
TEST(PathBytes, TheFileFunctionsReachAFolderWhoseNameIsNotUtf8)
{
    QTemporaryDir dir;
    const QByteArray root = QFile::encodeName(dir.path());
    const testx::MadeFolder made(root + '/' + kLatin1Name);
    const QByteArray folder = made.path();
    const QString path = fw::PathOfBytes(folder);
    ASSERT_TRUE(fw::FolderExists(path));
    const QString file = path + QStringLiteral("/prefs.txt");

    // Missing: a file whose folder exists.
    EXPECT_EQ(fw::FolderItem(file).LastErrorCode, fw::FileCode::FileNotFound);
    EXPECT_EQ(fw::WriteWhole(file, "one\n"), fw::FileCode::NoError);
    EXPECT_EQ(testx::readFileAt(folder + "/prefs.txt"), QByteArray("one\n"));
    fw::FolderItem item(file);
    EXPECT_TRUE(item.Exists() && item.RegularFile());
    EXPECT_EQ(item.LastErrorCode, fw::FileCode::NoError);
    EXPECT_EQ(item.OpenAsTextFile()->ReadLine(), QStringLiteral("one"));

    // A link is followed to a target of such a name, which the write makes; the link stays.
    ASSERT_EQ(::symlink("t\xe9.txt", (folder + "/link.txt").constData()), 0);
    EXPECT_EQ(fw::WriteWhole(path + QStringLiteral("/link.txt"), "two\n"), fw::FileCode::NoError);
    EXPECT_EQ(testx::readFileAt(folder + "/t\xe9.txt"), QByteArray("two\n"));
    QByteArray read;
    EXPECT_EQ(fw::ReadWhole(fw::PathOfBytes(folder + "/t\xe9.txt"), 100, read), fw::FileCode::NoError);
    EXPECT_EQ(read, "two\n");
    EXPECT_TRUE(fw::EntryExists(path + QStringLiteral("/link.txt")));

    // Streams made there and named there.
    int error = -1;
    auto page = fw::BinaryStream::Create(path, QStringLiteral("page.html"), &error);
    ASSERT_TRUE(page) << error;
    EXPECT_EQ(page->Write("<html>", 6), 6);
    EXPECT_TRUE(page->Close());
    EXPECT_EQ(testx::readFileAt(folder + "/page.html"), QByteArray("<html>"));
    auto setup = fw::BinaryStream::CreateTemporary(path, &error);
    ASSERT_TRUE(setup) << error;
    EXPECT_TRUE(setup->MoveTo(QStringLiteral("Setup.ext"), &error)) << error;
    EXPECT_EQ(fw::BytesOfPath(setup->AbsolutePath()), folder + "/Setup.ext");
    setup.reset();
    EXPECT_TRUE(fw::RemoveFile(path + QStringLiteral("/page.html")));

    EXPECT_EQ(testx::entriesAt(folder),
              (QList<QByteArray>{ "Setup.ext", "link.txt", "prefs.txt", "t\xe9.txt" }));
    EXPECT_EQ(testx::entriesAt(root), QList<QByteArray>{ kLatin1Name });
}

// The Desktop folder as user-dirs.dirs names it (or "Desktop" in the home folder), whichever of
// the home folder, the configuration folder and the Desktop's own name is not UTF-8.
TEST(SpecialFolders, TheDesktopIsFoundWhateverBytesItsPathHolds)
{
    struct Case {
        const char* what;
        QByteArray home, config;  // in the test's folder; no configuration folder: $HOME/.config
        QByteArray userDirs;      // the line of user-dirs.dirs, if any
        QByteArray made;          // the folder made
        QByteArray desktop;       // the Desktop found
    };
    const QByteArray latin = kLatin1Name;
    const Case cases[] = {
        { "home", latin, {}, "XDG_DESKTOP_DIR=\"$HOME/Bureau\"", latin + "/Bureau", latin + "/Bureau" },
        { "configuration folder", "home", latin, "XDG_DESKTOP_DIR=\"$HOME/Bureau\"", "home/Bureau", "home/Bureau" },
        { "Desktop's name", "home", "config", "XDG_DESKTOP_DIR=\"$HOME/" + latin + "\"", "home/" + latin,
          "home/" + latin },
        { "home without user-dirs.dirs", latin, {}, {}, latin + "/Desktop", latin + "/Desktop" },
        { "home without a Desktop", latin, {}, {}, {}, latin },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testx::UserHome user;
        const testx::MadeFolder made(QFile::encodeName(user.home()) + "/root");
        const QByteArray root = made.path();
        testx::makeFolderAt(root + '/' + c.home);
        const QByteArray config = c.config.isEmpty() ? root + '/' + c.home + "/.config" : root + '/' + c.config;
        testx::makeFolderAt(config);
        if (!c.userDirs.isEmpty())
            testx::writeFileAt(config + "/user-dirs.dirs", "# the user's folders\n" + c.userDirs + "\n");
        if (!c.made.isEmpty())
            testx::makeFolderAt(root + '/' + c.made);
        qputenv("HOME", root + '/' + c.home);
        if (c.config.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", config);
        EXPECT_EQ(fw::BytesOfPath(fw::SpecialFolder::Desktop()), root + '/' + c.desktop);
    }
}
