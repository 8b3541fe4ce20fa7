/*
 * Reduces a version text of three dotted fields to one number, and shows a note when a class's own
 * version number is below the one it expects.
 */
#include "update/UpdateGlobals.h"

#include "framework/MessageBox.h"
#include "framework/Numbers.h"
#include "framework/Text.h"

#include <QStringList>

namespace UpdateGlobals {

int32_t GetUpdateVersion(const QString& version)
{
    const QStringList fields = version.split(QLatin1Char('.'));
    if (fields.size() != 3) {
        fw::NoteBox(QStringLiteral("This version string: ") + version + QStringLiteral(" is not correctly formated"),
                    QString());
        return 0;
    }
    // 1.9.9 gives 100 + 90 + 9 = 199, which is below the 200 of 2.0.0.
    return fw::toInt32((fw::Val(fields[0]) * 100 + fw::Val(fields[1]) * 10) + fw::Val(fields[2]));
}

QString VersionWarning(const QString& classWord, const QString& ownVersion, const QString& expectedVersion)
{
    const int32_t own = GetUpdateVersion(ownVersion);
    const int32_t expected = GetUpdateVersion(expectedVersion);
    // A text with another field count shows its own note and counts as 0, so a bad own version
    // against a good expected one shows two notes.
    if (own >= expected)
        return QString();
    return QStringLiteral("Warning !") + fw::EndOfLine() + classWord + ownVersion
        + QStringLiteral(") is not current version: (") + expectedVersion + QStringLiteral(").");
}

void CheckClassVersion(const QString& classWord, const QString& ownVersion, const QString& expectedVersion)
{
    const QString warning = VersionWarning(classWord, ownVersion, expectedVersion);
    if (!warning.isEmpty())
        fw::NoteBox(warning, QString());
}

} // namespace UpdateGlobals
