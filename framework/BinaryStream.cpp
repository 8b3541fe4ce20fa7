/*
 * Wraps a raw POSIX descriptor for files that must be new: both creators open only names that do
 * not yet exist, Write and ReadAll loop over partial transfers, Close syncs and reports every
 * failure seen, and MoveTo renames without replacing. A temporary stream deletes its file when
 * destroyed until MoveTo gives it a lasting name, so CreateTemporary, Write, Close, MoveTo is the
 * order that keeps the data.
 */
#include "framework/BinaryStream.h"

#include "framework/PathBytes.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace fw {

namespace {

QByteArray encoded(const QString& path) { return BytesOfPath(path); }

int createExclusive(const QString& path)
{
    // O_EXCL with O_NOFOLLOW makes the call fail rather than open an existing file or a link at
    // that name.
    return ::open(encoded(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
}

void setError(int* error, int value)
{
    if (error)
        *error = value;
}

} // namespace

std::unique_ptr<BinaryStream> BinaryStream::Create(const QString& folder, const QString& name, int* error)
{
    const QString path = QDir(folder).absoluteFilePath(name);
    const int fd = createExclusive(path);
    if (fd < 0) {
        setError(error, errno);
        return nullptr;
    }
    setError(error, 0);
    return std::make_unique<BinaryStream>(fd, path);
}

std::unique_ptr<BinaryStream> BinaryStream::CreateTemporary(const QString& folder, int* error)
{
    // Only a name collision (EEXIST) retries with a new name; any other error ends at once, and
    // 100 collisions report EEXIST.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The random value is written as 16 zero-padded hex digits, e.g. 255 becomes
        // 00000000000000ff.
        const QString name = QStringLiteral(".vitrascope-%1.part")
                                 .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
        const QString path = QDir(folder).absoluteFilePath(name);
        const int fd = createExclusive(path);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0) {
            setError(error, errno);
            return nullptr;
        }
        setError(error, 0);
        auto stream = std::make_unique<BinaryStream>(fd, path);
        stream->temporary_ = true;
        return stream;
    }
    setError(error, EEXIST);
    return nullptr;
}

BinaryStream::BinaryStream(int fd, const QString& path)
    : fd_(fd)
    , path_(path)
{
}

BinaryStream::~BinaryStream()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (temporary_)
        ::unlink(encoded(path_).constData());
}

qint64 BinaryStream::Write(const char* data, qint64 size)
{
    qint64 written = 0;
    // Resumes after short writes and retries EINTR; an error or a zero-byte write sets failed_,
    // which Close reports later.
    while (fd_ >= 0 && written < size) {
        const ssize_t n = ::write(fd_, data + written, size_t(size - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failed_ = true;
            break;
        }
        written += n;
    }
    return written;
}

std::optional<QByteArray> BinaryStream::ReadAll(qint64 maxBytes) const
{
    if (fd_ < 0 || maxBytes < 0)
        return std::nullopt;
    QByteArray data;
    // The buffer starts at min(maxBytes, 64 KiB) and doubles when full, capped at maxBytes: for
    // 200000 it grows 65536, 131072, 200000. Data beyond maxBytes is left unread.
    data.resize(qsizetype(qMin<qint64>(maxBytes, 64 * 1024)));
    qint64 got = 0;
    while (got < maxBytes) {
        if (got == data.size())
            data.resize(qsizetype(qMin<qint64>(maxBytes, qint64(data.size()) * 2)));
        // pread reads from offset got, so reading always starts at the file's beginning and leaves
        // the write position untouched.
        const ssize_t n = ::pread(fd_, data.data() + got, size_t(data.size() - got), off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        got += n;
    }
    data.resize(qsizetype(got));
    return data;
}

bool BinaryStream::Close()
{
    if (fd_ < 0)
        return false;
    const int fd = fd_;
    // Marked closed first, so a second Close returns false and the destructor does not close the
    // descriptor again.
    fd_ = -1;
    // A full disk may show only when the written data reach it.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    const bool closed = ::close(fd) == 0;
    return !failed_ && synced && closed;
}

bool BinaryStream::MoveTo(const QString& name, int* error)
{
    const QString target = QFileInfo(path_).absoluteDir().absoluteFilePath(name);
    // RENAME_NOREPLACE fails with EEXIST when the target exists, so an existing file is never
    // overwritten.
    if (::renameat2(AT_FDCWD, encoded(path_).constData(), AT_FDCWD, encoded(target).constData(), RENAME_NOREPLACE)
        != 0) {
        if (errno != EINVAL && errno != ENOSYS) {
            setError(error, errno);
            return false;
        }
        // A file system without renaming that refuses to replace: a second link, then the old
        // name goes (a link never replaces a name either).
        if (::link(encoded(path_).constData(), encoded(target).constData()) != 0) {
            setError(error, errno);
            return false;
        }
        ::unlink(encoded(path_).constData());
    }
    path_ = target;
    temporary_ = false;
    setError(error, 0);
    return true;
}

} // namespace fw
