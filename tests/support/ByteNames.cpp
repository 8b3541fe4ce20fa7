/*
 * Passes byte paths straight to POSIX calls so names that are not UTF-8 reach the file system
 * unchanged. Failing to make or write something ends the program through qFatal, while reading
 * reports failure as nullopt or an empty list. MadeFolder pairs makeFolderAt with a recursive
 * removal when it is destroyed.
 */
#include "support/ByteNames.h"

#include <QtGlobal>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace testx {

void makeFolderAt(const QByteArray& path)
{
    if (::mkdir(path.constData(), 0700) != 0)
        qFatal("cannot make the folder %s: %s", path.constData(), std::strerror(errno));
}

MadeFolder::MadeFolder(const QByteArray& path)
    : path_(path)
{
    makeFolderAt(path_);
}

MadeFolder::~MadeFolder()
{
    // Depth first, links themselves and not what they lead to.
    const auto remove = [](const char* entry, const struct stat*, int, FTW*) {
        std::remove(entry);
        return 0;
    };
    ::nftw(path_.constData(), remove, 16, FTW_DEPTH | FTW_PHYS);
}

void writeFileAt(const QByteArray& path, const QByteArray& content)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        qFatal("cannot write %s: %s", path.constData(), std::strerror(errno));
    // A short write counts as a failure; empty content writes 0 bytes and passes.
    const bool whole = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    ::close(fd);
    if (!whole)
        qFatal("cannot write %s whole", path.constData());
}

std::optional<QByteArray> readFileAt(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    QByteArray content;
    char buffer[4096];
    ssize_t n = 0;
    // The loop stops at 0 for end of file or -1 for an error, and n tells the two apart below.
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        content.append(buffer, n);
    ::close(fd);
    if (n < 0)
        return std::nullopt;
    return content;
}

QList<QByteArray> entriesAt(const QByteArray& folder)
{
    QList<QByteArray> names;
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names << name;
    }
    ::closedir(dir);
    // readdir gives no fixed order, so the names are sorted bytewise.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace testx
