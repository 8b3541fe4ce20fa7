/*
 * Each FolderItem looks its path up once, at construction, keeping existence, kind and an error
 * code; the read, create and launch calls each set LastErrorCode again.
 */
#include "framework/FolderItem.h"

#include "framework/Exceptions.h"
#include "framework/FileCodes.h"
#include "framework/FileNames.h"
#include "framework/PathBytes.h"
#include "framework/System.h"
#include "framework/WholeFile.h"

#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

FolderItem::FolderItem(const QString& absolutePath)
    : path_(absolutePath)
{
    if (path_.isEmpty()) {
        LastErrorCode = FileCode::InvalidName;
        return;
    }
    const QByteArray name = BytesOfPath(path_);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        const int error = errno;
        // With the parent folder present the code is 101, else 100: /a/b/c with /a/b present gives
        // 101.
        if (error == ENOENT)
            LastErrorCode = FolderExists(QFileInfo(path_).absolutePath()) ? FileCode::FileNotFound
                                                                          : FileCode::DestDoesNotExist;
        else
            LastErrorCode = FileCode::OfSystemError(error);
        return;
    }
    exists_ = true;
    directory_ = S_ISDIR(st.st_mode);
    regular_ = S_ISREG(st.st_mode);
    // Whether this process may read a regular file: asked of the system by opening it, which
    // answers for whatever rights the process holds.
    if (S_ISREG(st.st_mode)) {
        // Only whether the open succeeds is kept; the descriptor is closed at once.
        const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            LastErrorCode = FileCode::OfSystemError(errno);
        else
            ::close(fd);
    }
}

QString FolderItem::DisplayName() const { return QFileInfo(path_).fileName(); }

std::unique_ptr<TextInputStream> FolderItem::OpenAsTextFile()
{
    QByteArray content;
    // ReadWhole reads at most MaxTextFileSize bytes and returns the file code.
    LastErrorCode = ReadWhole(path_, MaxTextFileSize, content);
    if (LastErrorCode != FileCode::NoError)
        throw IOException(LastErrorCode, "the file cannot be read as text");
    return std::make_unique<TextInputStream>(content);
}

std::unique_ptr<TextOutputStream> FolderItem::CreateTextFile()
{
    LastErrorCode = FileCode::NoError;
    return std::make_unique<TextOutputStream>(path_);
}

void FolderItem::Launch(bool, std::function<void()> failedLater)
{
    // EIO when the desktop refused the request at once.
    LastErrorCode = System::OpenDocument(path_, std::move(failedLater)) ? FileCode::NoError : EIO;
}

} // namespace fw
