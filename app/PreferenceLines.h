// The value lines of the preferences file: how each kind of value is written and read back.
#pragma once
#include <QString>
#include <cstdint>
#include <optional>

namespace PreferenceLines {

// The reference length with the pattern "###.00000": the integer digits without leading zeros
// (none for a value below 1), "." and exactly five decimals: 135 gives "135.00000", 0.5 ".50000".
QString FormatLength(double v);
// A length line: a number with "." or "," as its decimal separator; a text that starts with no
// number gives 0; a number that is not finite ("1e400", "inf", "nan") gives nothing.
std::optional<double> ParseLength(const QString& line);

// An integer line: the number the line starts with (0 for none), truncated toward zero and
// saturated at the int32 range.
int32_t IntegerValue(const QString& line);
// A colour component line: its integer value kept within 0 to 255.
int32_t ComponentValue(const QString& line);
// A flag line: true when it reads "true", whatever the letter case.
bool FlagValue(const QString& line);
QString FlagText(bool v);

} // namespace PreferenceLines
