// The update-at-start setting in the preferences file: a label line, then "true" or "false".
#pragma once

namespace fw {
class TextInputStream;
class TextOutputStream;
} // namespace fw

namespace SparkleModule {

// The label line before the value.
inline constexpr const char* CheckAtStartKey = "CheckAtStart";
// The value of a first start, and of a file that does not hold it.
inline constexpr bool CheckAtStartDefault = false;

// Reads the label line and the value line; CheckAtStart becomes true when the value is "true"
// (in any letter case), else false. Reading past the end of the file raises the IOException.
void ReadCheckStartPrefs(fw::TextInputStream& in);
// Writes the label line, then "true" or "false" for CheckAtStart.
void WriteCheckStartPrefs(fw::TextOutputStream& out);

} // namespace SparkleModule
