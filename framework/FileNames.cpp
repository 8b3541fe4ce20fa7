#include "framework/FileNames.h"

#include <QFile>
#include <sys/stat.h>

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
    return name.toUtf8().size() <= kMaxFileNameBytes;
}

bool EntryExists(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

} // namespace fw
