// The version title of the main window and the splash screen: the product word, two blanks, then
// "Version 2.0.1 (Build 12)".
#pragma once
#include <QString>
#include <cstdint>

QString VersionTitle(int32_t major, int32_t minor, int32_t bug, int32_t nonRelease);
// The numbers as the title gives them after "Version ": "2.0.1 (Build 12)" (the application's long
// version, which the about box shows).
QString LongVersion(int32_t major, int32_t minor, int32_t bug, int32_t nonRelease);
QString LongVersion();
// The title of this build's version numbers.
QString VersionTitle();
// This build's version numbers, "1.0.0": what the update check compares with the feed's.
QString VersionNumbers();
