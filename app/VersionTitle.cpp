/*
 * Formats the build's version numbers as text in three forms. The long form is "major.minor.bug
 * (Build n)", the title puts the product word and "  Version " before it, and the bare form is the
 * dotted triple. The overloads without arguments fill in this build's compile-time numbers.
 */
#include "app/VersionTitle.h"

#include "localisation/Site.h"

QString LongVersion(int32_t major, int32_t minor, int32_t bug, int32_t nonRelease)
{
    return QString::number(major) + QLatin1Char('.') + QString::number(minor) + QLatin1Char('.')
        + QString::number(bug) + QStringLiteral(" (Build ") + QString::number(nonRelease) + QLatin1Char(')');
}

QString LongVersion() { return LongVersion(VITRASCOPE_MAJOR, VITRASCOPE_MINOR, VITRASCOPE_BUG, VITRASCOPE_NON_RELEASE); }

QString VersionTitle(int32_t major, int32_t minor, int32_t bug, int32_t nonRelease)
{
    return Site::Product + QStringLiteral("  Version ") + LongVersion(major, minor, bug, nonRelease);
}

QString VersionTitle() { return VersionTitle(VITRASCOPE_MAJOR, VITRASCOPE_MINOR, VITRASCOPE_BUG, VITRASCOPE_NON_RELEASE); }

QString VersionNumbers()
{
    return QStringLiteral("%1.%2.%3").arg(VITRASCOPE_MAJOR).arg(VITRASCOPE_MINOR).arg(VITRASCOPE_BUG);
}
