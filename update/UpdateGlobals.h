// The version rule of the update part and the class version test built on it.
#pragma once
#include <QString>
#include <cstdint>

namespace UpdateGlobals {

// A version text of exactly three fields ("2.1.3") as one number: field 1 x 100 + field 2 x 10 +
// field 3, each field read as the number it starts with (0 when none), truncated toward zero and
// saturated to 32 bits. The fields overlap: 2.1.10 gives 220, as 2.2.0 does. Any other number of
// fields shows a note saying that the text is not correctly formatted, and gives 0.
int32_t GetUpdateVersion(const QString& version);

// The warning of a class whose own version is below the version it expects, or an empty text.
QString VersionWarning(const QString& classWord, const QString& ownVersion, const QString& expectedVersion);

// The version test of a class: shows VersionWarning in a note, when there is one.
void CheckClassVersion(const QString& classWord, const QString& ownVersion, const QString& expectedVersion);

} // namespace UpdateGlobals
