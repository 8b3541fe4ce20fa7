// Names of files that the program makes from texts it is given, whether a name is taken, and the
// few questions and removals that the program asks of a path (PathBytes.h: a path as its bytes).
#pragma once
#include <QString>

namespace fw {

// The longest file name, in bytes of UTF-8.
inline constexpr int kMaxFileNameBytes = 255;

// A plain file name: one name inside a folder, never a path. Not empty, not "." or "..", no "/",
// no NUL or other control character, not starting with "." (hidden) or "-" (read as an option by
// command-line tools), valid Unicode, at most kMaxFileNameBytes bytes in UTF-8.
bool IsPlainFileName(const QString& name);

// Whether anything has that path: a file, a folder or a link, even one that leads nowhere.
bool EntryExists(const QString& path);

// Whether the path leads to a folder (through links too).
bool FolderExists(const QString& path);

// Removes the file or link at that path; false when there was none or it could not be removed.
bool RemoveFile(const QString& path);

} // namespace fw
