// What may stand at or beside a file that the program writes, before it writes it: the user's own
// files under the names that temporary files are given, leftovers that the user cannot open or that
// are no files, the file that a killed write of it left, a file that the user may not write, a
// link. A write that the user may make replaces the file (or what the link leads to) and touches
// nothing else; one that the user may not make is refused with "access denied" and touches nothing
// at all.
#pragma once
#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace testx {

struct BesideTheFile {
    const char* name;
    // Puts it there with the test's own rights, once the file holds its old content; may skip the
    // test where the machine cannot play it.
    std::function<void(const QString& file)> prepare;
    // The write runs with an ordinary user's rights (OrdinaryRights).
    bool ordinaryUser;
    // The write replaces the content; else it is refused with 102 (access denied).
    bool written;
    // The file is a link to realFileOf(file), which the write replaces.
    bool link = false;
};

void PrintTo(const BesideTheFile& row, std::ostream* os);

// Every row, each for a file of any name; the rows' names for the tests.
const std::vector<BesideTheFile>& besideTheFile();
std::string nameOf(const ::testing::TestParamInfo<BesideTheFile>& info);

// The folder of the file as it stands before the write (once the row is prepared), and afterwards
// whether the write touched what the row says: when written, nothing but the file that it replaces,
// which keeps its permissions; when refused, nothing at all.
class BesideTheFileWrite {
public:
    BesideTheFileWrite(const BesideTheFile& row, const QString& file);
    // The file that the write replaces: the file, or what its link leads to.
    QString written() const { return written_; }
    void expectTouchedAsTheRowSays() const;

private:
    const BesideTheFile& row_;
    QString folder_, written_;
    QStringList before_;
    QFile::Permissions mode_;
};

// Everything under the folder as it stands: each item's kind, permissions, owner, size, link target
// and content, read with the test's own rights and never through a FIFO or a device; sorted.
QStringList folderSnapshot(const QString& folder);

} // namespace testx
