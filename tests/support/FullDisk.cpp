/*
 * Mounts a small tmpfs on a temporary folder when the process is allowed to. A fill then writes a
 * filler file until no space is left; without the mount, it lowers the process's file size limit
 * instead. The destructor puts back the saved limit and SIGXFSZ handler and detaches the mount.
 */
#include "support/FullDisk.h"

#include <QFile>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace testx {

FullDisk::FullDisk()
{
    const QByteArray where = QFile::encodeName(dir_.path());
    // A mount that fails, as it does without root, leaves mounted_ false, so fill falls back to
    // the file size limit.
    mounted_ = ::mount("tmpfs", where.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k,mode=0700") == 0;
}

FullDisk::~FullDisk()
{
    if (limited_) {
        ::setrlimit(RLIMIT_FSIZE, &oldLimit_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    if (mounted_)
        ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

bool FullDisk::fill(off_t room)
{
    if (mounted_) {
        const QByteArray filler = QFile::encodeName(dir_.filePath(QStringLiteral("filler")));
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const std::vector<char> block(4096, 'f');
        ssize_t n = 0;
        // Writes 4096-byte blocks until a write fails; only a failure with ENOSPC counts as full.
        while ((n = ::write(fd, block.data(), block.size())) > 0) {
        }
        bool full = n < 0 && errno == ENOSPC;
        struct stat st {};
        // For room, the filler is shortened by that many bytes, which frees them. A room larger
        // than the filler makes the fill fail.
        if (full && room > 0)
            full = ::fstat(fd, &st) == 0 && st.st_size >= room && ::ftruncate(fd, st.st_size - room) == 0;
        ::close(fd);
        return full;
    }
    // A second call keeps the first limit, so the saved original limit is not overwritten by the
    // lowered one; its room is then ignored.
    if (limited_)
        return true;
    if (::getrlimit(RLIMIT_FSIZE, &oldLimit_) != 0)
        return false;
    // SIGXFSZ is ignored before the limit drops, so a write past the limit fails with EFBIG
    // instead of ending the process.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit none = oldLimit_;
    none.rlim_cur = rlim_t(room);
    limited_ = ::setrlimit(RLIMIT_FSIZE, &none) == 0;
    return limited_;
}

} // namespace testx
