// Files read and written in one piece. A write goes to a temporary file beside the target, which
// is renamed over it once every byte is on the disk, so the target is written whole or not at all
// (a crash or a full disk leaves the old file). A read takes only a regular file of bounded size,
// opened without waiting, so that a FIFO, a device or a huge file at that path cannot block or
// exhaust the program.
#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace fw {

// Writes the data as the whole new content of the file; returns the file error code (FileCodes.h).
// A link at the path is followed: what it leads to is written, the link stays. Only a regular
// file, or nothing, is ever replaced: anything else there (a folder, a device, a FIFO) gives 105.
// The temporary file is the target's name followed by TemporarySuffix; one that a write left
// behind (the program was killed meanwhile) is removed by the next write, and while another
// writer is at work on the same file, the write gives 104 (file in use).
int WriteWhole(const QString& path, const QByteArray& data);
inline constexpr char TemporarySuffix[] = ".writing";

// Reads the whole content of a regular file of at most maxSize bytes into data; returns the file
// error code: also 105 for anything but a regular file and 103 for a larger file.
int ReadWhole(const QString& path, int64_t maxSize, QByteArray& data);

} // namespace fw
