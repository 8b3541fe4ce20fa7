/*
 * Describes a picture file type and builds its dialog filter. MarnoSave holds the JPEG and PNG
 * types as shared objects: _Initialize makes them, JPG hands out the JPEG one and Release drops
 * both.
 */
#include "magnifier/FileTypes.h"

#include "framework/Exceptions.h"

#include <QStringList>

FileType::FileType(const QString& name, const QString& extensions, const QString& macType, const QString& macCreator)
    : Name(name)
    , Extensions(extensions)
    , MacType(macType)
    , MacCreator(macCreator)
{
}

QString FileType::toString()
{
    registered_ = true;
    return Name;
}

QString FileType::dialogFilter() const
{
    QStringList patterns;
    // Entries are split on ';' with empty ones dropped, so ".jpg;.jpeg" gives "*.jpg *.jpeg".
    for (const QString& e : Extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        patterns << QLatin1Char('*') + e.trimmed();
    return QStringLiteral("%1 (%2)").arg(Name, patterns.join(QLatin1Char(' ')));
}

namespace MarnoSave {

void _Initialize()
{
    pJPG = std::make_shared<FileType>("image/jpeg", ".jpg", "?", "?");
    // The toString call is made for its side effect: it marks the type registered.
    pJPG->toString();
    pPNG = std::make_shared<FileType>("image/png", ".png", "?", "?");
    pPNG->toString();
}

std::shared_ptr<FileType> JPG()
{
    // Calling this before _Initialize, or after Release, throws.
    if (!pJPG)
        throw fw::NilObjectException("the file types are not made");
    return pJPG;
}

void Release()
{
    pJPG.reset();
    pPNG.reset();
}

} // namespace MarnoSave
