// Qt's translations of the program's languages, which the tests of Qt's own dialogs need: Debian's
// qt6-translations-l10n installs them (scripts/install-deps).
#pragma once
#include <QFileInfo>
#include <QLibraryInfo>
#include <QString>
#include <QStringList>

namespace testx {

// The files of Qt's French and German translations that are missing; empty when both are there.
inline QString missingQtTranslations()
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    QStringList missing;
    for (const char* name : { "qtbase_fr.qm", "qtbase_de.qm" })
        if (!QFileInfo(folder + QLatin1Char('/') + QLatin1String(name)).isFile())
            missing << folder + QLatin1Char('/') + QLatin1String(name);
    if (missing.isEmpty())
        return QString();
    return missing.join(QStringLiteral(", "))
        + QStringLiteral(" missing: Qt's translations are not installed (Debian's qt6-translations-l10n, which "
                         "scripts/install-deps installs)");
}

} // namespace testx
