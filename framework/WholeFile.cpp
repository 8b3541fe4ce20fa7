#include "framework/WholeFile.h"

#include "framework/FileCodes.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

int WriteWhole(const QString& path, const QByteArray& data)
{
    const QFileInfo target(path);
    if (!target.absoluteDir().exists())
        return FileCode::DestDoesNotExist;
    if (target.isDir())
        return FileCode::InvalidName;

    QSaveFile file(path);
    // Without a temporary file beside the target (a folder where only that file may be written),
    // nothing is written rather than writing the target in place.
    file.setDirectWriteFallback(false);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return FileCode::OfSystemError(errno);
    errno = 0;
    if (file.write(data) != data.size()) {
        const int code = FileCode::OfSystemError(errno);
        file.cancelWriting();
        return code;
    }
    errno = 0;
    if (!file.commit())
        return FileCode::OfSystemError(errno);
    return FileCode::NoError;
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
