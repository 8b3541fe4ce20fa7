// Files read and written in one piece. A write goes to a new file of its own beside the target,
// which takes the target's name once every byte is on the disk, so the target is written whole or
// not at all (a crash or a full disk leaves the old file). A read takes only a regular file of
// bounded size, opened without waiting, so that a FIFO, a device or a huge file at that path cannot
// block or exhaust the program.
#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace fw {

// Writes the data as the whole new content of the file; returns the file error code (FileCodes.h).
// A link at the path is followed: what it leads to is written, the link stays. Only a regular
// file that the process may write, or nothing, is ever replaced: anything else there (a folder, a
// device, a FIFO) gives 105, a file that it may not write 102. The new content is written into a
// file without a name where the file system has such files, else under a fresh hidden name; no
// other file than the target is ever replaced or removed. A write that a kill cuts short leaves the
// old file or the new one, whole, and at most one hidden file of its own beside it: ".<name>." and
// eight random letters. While another write of the same file is at work (in this process or
// another), the write waits for it for up to WriteWaitMs and then writes; 104 (file in use) when
// it is still at work by then.
int WriteWhole(const QString& path, const QByteArray& data);
inline constexpr int WriteWaitMs = 2000;

// Reads the whole content of a regular file of at most maxSize bytes into data; returns the file
// error code: also 105 for anything but a regular file and 103 for a larger file.
int ReadWhole(const QString& path, int64_t maxSize, QByteArray& data);

// For tests: the writes of this process use the fresh hidden name, as on a file system that has
// no files without a name.
void setNamedFilesOnlyForTests(bool named);

} // namespace fw
