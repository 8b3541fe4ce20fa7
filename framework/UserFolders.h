// The user's special folders, as the desktop names them (XDG user directories: user-dirs.dirs in
// the configuration folder), found as Qt finds them but read as the file system's bytes (PathBytes.h).
#pragma once
#include <QString>

namespace fw::SpecialFolder {

// The user's Desktop folder (XDG_DESKTOP_DIR, else "Desktop" in the home folder) when it is a
// folder; else the home folder ($HOME, or the root folder without it).
QString Desktop();

} // namespace fw::SpecialFolder
