/*
 * Answers name and path questions with system calls on the path's bytes.
 */
#include "framework/FileNames.h"

#include "framework/PathBytes.h"

#include <sys/stat.h>
#include <unistd.h>

namespace fw {

bool IsPlainFileName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    if (name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char('-')))
        return false;
    if (!name.isValidUtf16())
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c.category() == QChar::Other_Control)
            return false;
    // The limit counts UTF-8 bytes: 128 two-byte characters make 256 bytes and are refused.
    return name.toUtf8().size() <= kMaxFileNameBytes;
}

bool EntryExists(const QString& path)
{
    struct stat st {};
    // lstat does not follow a link, so a dangling link counts as taken.
    return ::lstat(BytesOfPath(path).constData(), &st) == 0;
}

bool FolderExists(const QString& path)
{
    struct stat st {};
    return ::stat(BytesOfPath(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool RemoveFile(const QString& path) { return ::unlink(BytesOfPath(path).constData()) == 0; }

} // namespace fw
