// Files and folders named by bytes that need not be UTF-8 (a Latin-1 "é" as the one byte 0xE9),
// which Qt's file classes cannot reach: made, written, read and listed through the system's calls.
#pragma once
#include <QByteArray>
#include <QList>
#include <optional>

namespace testx {

// "café" in Latin-1: no UTF-8.
inline const QByteArray kLatin1Name = QByteArrayLiteral("caf\xe9");

// Makes the folder; its parent must exist (a failure is fatal to the test program).
void makeFolderAt(const QByteArray& path);

// A folder made at that path (its parent must exist) and removed with everything in it when the
// object goes: Qt's QDir and QTemporaryDir cannot remove an entry whose name is not UTF-8, which
// would stay behind.
class MadeFolder {
public:
    explicit MadeFolder(const QByteArray& path);
    ~MadeFolder();
    MadeFolder(const MadeFolder&) = delete;
    MadeFolder& operator=(const MadeFolder&) = delete;

    const QByteArray& path() const { return path_; }

private:
    QByteArray path_;
};
// Writes the file anew with that content (a failure is fatal to the test program).
void writeFileAt(const QByteArray& path, const QByteArray& content);
// The file's content; nothing when it cannot be read.
std::optional<QByteArray> readFileAt(const QByteArray& path);
// The names in the folder, hidden ones too, in byte order ("." and ".." left out).
QList<QByteArray> entriesAt(const QByteArray& folder);

} // namespace testx
