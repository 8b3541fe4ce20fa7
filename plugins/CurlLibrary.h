// libcurl, loaded at the first transfer instead of with the program (CurlLibrary.cpp).
#pragma once
#include <QString>

namespace CurlLibrary {

// The library's name as the loader looks it up.
inline constexpr char kName[] = "libcurl.so.4";

// Why libcurl cannot be used, naming the library: it cannot be loaded, or it lacks one of the
// entry points that the program calls. Empty once it is loaded whole. The first call loads it.
QString Problem();

// Tests load another file in its place (a path), or the library again by its name (an empty text),
// at the next use. A library loaded before stays loaded, unused.
void setPathForTests(const QString& path);

} // namespace CurlLibrary
