#include "framework/WholeFile.h"

#include "framework/FileCodes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace {

int lastError() { return FileCode::OfSystemError(errno); }

// Follows the links at the path to what a write there is for: the path itself when it is no link,
// else the path that the last link leads to (which need not exist yet).
int followLinks(QString& path)
{
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(path);
        if (!info.isSymLink())
            return FileCode::NoError;
        path = info.symLinkTarget();
    }
    return FileCode::OfSystemError(ELOOP);
}

// The open file is the one at the path (and not one that another writer has renamed away or
// removed meanwhile).
bool isAt(int fd, const QByteArray& path)
{
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.constData(), &named) == 0 && open.st_dev == named.st_dev
        && open.st_ino == named.st_ino;
}

// Creates the temporary file, locked for as long as it is open. Its writer holds the lock until the
// file is renamed or removed, so a temporary file that can be locked is one that a write left
// behind: it is removed and made anew.
int createTemporary(const QByteArray& temp, int& fd)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
            const int error = errno;
            if (locked && isAt(fd, temp))
                return FileCode::NoError;
            ::close(fd);
            fd = -1;
            if (!locked)
                return error == EWOULDBLOCK ? FileCode::FileInUse : FileCode::OfSystemError(error);
            continue;
        }
        if (errno != EEXIST)
            return lastError();
        const int old = ::open(temp.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (old < 0) {
            if (errno == ENOENT)
                continue;
            // A link of that name is neither followed nor removed.
            return errno == ELOOP ? FileCode::InvalidName : lastError();
        }
        int code = FileCode::NoError;
        struct stat st {};
        if (::fstat(old, &st) != 0)
            code = lastError();
        else if (!S_ISREG(st.st_mode))
            code = FileCode::InvalidName;
        else if (::flock(old, LOCK_EX | LOCK_NB) != 0)
            code = errno == EWOULDBLOCK ? FileCode::FileInUse : lastError();
        else if (isAt(old, temp) && ::unlink(temp.constData()) != 0 && errno != ENOENT)
            code = lastError();
        ::close(old);
        if (code != FileCode::NoError)
            return code;
    }
    return FileCode::FileInUse;
}

int writeAll(int fd, const QByteArray& data)
{
    qsizetype written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + written, size_t(data.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return FileCode::OfSystemError(n < 0 ? errno : 0);
        written += n;
    }
    return FileCode::NoError;
}

} // namespace

int WriteWhole(const QString& path, const QByteArray& data)
{
    QString target = path;
    if (const int code = followLinks(target))
        return code;
    const QByteArray name = QFile::encodeName(target);
    struct stat old {};
    const bool replacing = ::lstat(name.constData(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode))
        return FileCode::InvalidName;
    if (!replacing && errno != ENOENT)
        return lastError();
    if (!replacing && !QFileInfo(target).absoluteDir().exists())
        return FileCode::DestDoesNotExist;

    const QByteArray temp = name + TemporarySuffix;
    int fd = -1;
    if (const int code = createTemporary(temp, fd))
        return code;
    // The new file keeps the old one's permissions; every byte must be on the disk before it
    // replaces the old one (a full disk may only say so when the data is flushed).
    int code = replacing && ::fchmod(fd, old.st_mode & 0777) != 0 ? lastError() : writeAll(fd, data);
    if (code == FileCode::NoError && ::fdatasync(fd) != 0)
        code = lastError();
    if (code == FileCode::NoError && ::rename(temp.constData(), name.constData()) != 0)
        code = lastError();
    if (code != FileCode::NoError)
        ::unlink(temp.constData());
    // The lock goes with the file's last descriptor, once the file has its name or is gone.
    ::close(fd);
    return code;
}

int ReadWhole(const QString& path, int64_t maxSize, QByteArray& data)
{
    data.clear();
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? FileCode::FileNotFound : FileCode::OfSystemError(errno);
    struct stat st {};
    int code = FileCode::NoError;
    if (::fstat(fd, &st) != 0)
        code = FileCode::OfSystemError(errno);
    else if (!S_ISREG(st.st_mode))
        code = FileCode::InvalidName;
    else if (st.st_size > maxSize)
        code = FileCode::NotEnoughMemory;
    else {
        // The size is read again as the file is read: a file that grows meanwhile is refused too.
        data.resize(qsizetype(st.st_size) + 1);
        qsizetype got = 0;
        for (;;) {
            const ssize_t n = ::read(fd, data.data() + got, size_t(data.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                code = FileCode::OfSystemError(errno);
                break;
            }
            if (n == 0)
                break;
            got += n;
            if (got == data.size()) {
                code = FileCode::NotEnoughMemory;
                break;
            }
        }
        data.resize(code == FileCode::NoError ? got : 0);
    }
    ::close(fd);
    return code;
}

} // namespace fw
