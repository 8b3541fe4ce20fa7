#include "framework/WholeFile.h"

#include "framework/FileCodes.h"
#include "framework/FileNames.h"
#include "framework/PathBytes.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fw {

namespace {

std::atomic<bool> namedFilesOnly{ false };

int lastError() { return FileCode::OfSystemError(errno); }

// Follows the links at the path to what a write there is for: the path itself when it is no link,
// else the path that the last link leads to (which need not exist yet), as an absolute path.
int followLinks(QString& path)
{
    for (int hops = 0; hops < 40; ++hops) {
        const QByteArray link = BytesOfPath(path);
        struct stat st {};
        if (::lstat(link.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return FileCode::NoError;
        QByteArray target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(link.constData(), target.data(), size_t(target.size()));
        if (length < 0)
            return lastError();
        if (length >= target.size())
            return FileCode::OfSystemError(ENAMETOOLONG);
        target.truncate(length);
        // A relative target is read from the link's folder.
        QString next = PathOfBytes(target);
        if (!next.startsWith(QLatin1Char('/')))
            next = QFileInfo(path).absolutePath() + QLatin1Char('/') + next;
        path = QDir::cleanPath(next);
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

// The file to write: its path, its folder and its name in that folder.
struct Place {
    QByteArray path, folder, name;
};

Place placeOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return { path, QByteArrayLiteral("."), path };
    return { path, slash == 0 ? QByteArrayLiteral("/") : path.left(slash), path.mid(slash + 1) };
}

// A path beside the target that no write has used: hidden, the target's name as far as it fits
// in a name of the folder (cut between two characters), then eight random letters.
QByteArray freshPath(const Place& place)
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr qsizetype count = sizeof letters - 1;
    constexpr int randomLetters = 8;
    qsizetype kept = std::min(place.name.size(), qsizetype(NAME_MAX) - randomLetters - 2);
    while (kept > 0 && kept < place.name.size() && (uchar(place.name[kept]) & 0xC0) == 0x80)
        --kept;
    QByteArray fresh = place.folder;
    if (!fresh.endsWith('/'))
        fresh += '/';
    fresh += '.' + place.name.left(kept) + '.';
    quint64 bits = QRandomGenerator::global()->generate64();
    for (int i = 0; i < randomLetters; ++i, bits /= count)
        fresh += letters[bits % count];
    return fresh;
}

// The writers of a file hold an exclusive lock on the file that they replace until it is replaced.
// Waits until no other write of the file at the path is at work, then holds the lock, until `lock`
// is closed. A file that cannot be opened or locked (no read permission, a file system without
// locks) is written without waiting; one that is gone is no longer waited for.
int waitForOtherWriters(const QByteArray& path, int& lock)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(WriteWaitMs);
    for (;;) {
        if (lock < 0) {
            lock = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            if (lock < 0)
                return FileCode::NoError;
        }
        const bool locked = ::flock(lock, LOCK_EX | LOCK_NB) == 0;
        if (locked && isAt(lock, path))
            return FileCode::NoError;
        if (!locked && errno != EWOULDBLOCK) {
            ::close(lock);
            lock = -1;
            return FileCode::NoError;
        }
        // Locked, but the writer waited for has put its new file at the path meanwhile: the wait
        // goes on with that one.
        if (locked) {
            ::close(lock);
            lock = -1;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            if (lock >= 0)
                ::close(lock);
            lock = -1;
            return FileCode::FileInUse;
        }
        if (!locked)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Creates the file of the new content in the target's folder: without a name where the file system
// allows it (`fresh` stays empty), else under a fresh hidden name that was free.
int createNew(const Place& place, bool unnamed, int& fd, QByteArray& fresh)
{
    if (unnamed) {
        fd = ::open(place.folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0)
            return FileCode::NoError;
        // The file system, or the system, has no files without a name.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return lastError();
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        fresh = freshPath(place);
        fd = ::open(fresh.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0)
            return FileCode::NoError;
        if (errno != EEXIST)
            break;
    }
    const int error = errno;
    fresh.clear();
    return FileCode::OfSystemError(error);
}

// Gives the file without a name a fresh hidden name that was free. `unnamable` when the system
// cannot name it so (without /proc, or on a file system without hard links).
int nameNew(int fd, const Place& place, QByteArray& fresh, bool& unnamable)
{
    // The process's own entry of the descriptor: any user may link the file that way.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        fresh = freshPath(place);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, fresh.constData(), AT_SYMLINK_FOLLOW) == 0)
            return FileCode::NoError;
        if (errno != EEXIST)
            break;
    }
    const int error = errno;
    unnamable = error == ENOENT || error == EPERM;
    fresh.clear();
    return FileCode::OfSystemError(error);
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

// Writes the content into a new file beside the target and renames it over the target; `mode` the
// permissions that it keeps from the old file, or -1. `unnamable` as for nameNew.
int writeBeside(const Place& place, const QByteArray& data, int mode, bool unnamed, bool& unnamable)
{
    int fd = -1;
    QByteArray fresh;
    int code = createNew(place, unnamed, fd, fresh);
    if (code != FileCode::NoError)
        return code;
    // Every byte must be on the disk before the new file replaces the old one (a full disk may
    // only say so when the data is flushed).
    if (mode >= 0 && ::fchmod(fd, mode_t(mode)) != 0)
        code = lastError();
    if (code == FileCode::NoError)
        code = writeAll(fd, data);
    if (code == FileCode::NoError && ::fdatasync(fd) != 0)
        code = lastError();
    if (code == FileCode::NoError && fresh.isEmpty())
        code = nameNew(fd, place, fresh, unnamable);
    if (code == FileCode::NoError && ::rename(fresh.constData(), place.path.constData()) != 0)
        code = lastError();
    // A failed write takes its own file away (and not one that another process has put in its
    // place meanwhile).
    if (code != FileCode::NoError && !fresh.isEmpty() && isAt(fd, fresh))
        ::unlink(fresh.constData());
    ::close(fd);
    return code;
}

} // namespace

int WriteWhole(const QString& path, const QByteArray& data)
{
    QString target = path;
    if (const int code = followLinks(target))
        return code;
    const Place place = placeOf(BytesOfPath(target));
    struct stat old {};
    const bool replacing = ::lstat(place.path.constData(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode))
        return FileCode::InvalidName;
    if (!replacing && errno != ENOENT)
        return lastError();
    if (!replacing && !FolderExists(QFileInfo(target).absolutePath()))
        return FileCode::DestDoesNotExist;
    // A file that the process may not write, by its permissions and owner and with the rights that
    // the process has now, stays as it is, even where its folder would let it be replaced.
    if (replacing && ::faccessat(AT_FDCWD, place.path.constData(), W_OK, AT_EACCESS) != 0)
        return lastError();

    int lock = -1;
    if (replacing) {
        if (const int code = waitForOtherWriters(place.path, lock))
            return code;
        // The file there now, which the writer waited for may have put there.
        struct stat now {};
        if (lock >= 0 && ::fstat(lock, &now) == 0)
            old = now;
    }
    // The new file keeps the old one's permissions.
    const int mode = replacing ? int(old.st_mode & 0777) : -1;
    bool unnamable = false;
    int code = writeBeside(place, data, mode, !namedFilesOnly, unnamable);
    if (code != FileCode::NoError && unnamable)
        code = writeBeside(place, data, mode, false, unnamable);
    // The lock goes with its descriptor, once the new file is at the path.
    if (lock >= 0)
        ::close(lock);
    return code;
}

void setNamedFilesOnlyForTests(bool named) { namedFilesOnly = named; }

int ReadWhole(const QString& path, int64_t maxSize, QByteArray& data)
{
    data.clear();
    const QByteArray name = BytesOfPath(path);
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
