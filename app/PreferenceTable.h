// The settings that the preferences file carries: the label line that stands before each in the
// file, the format version from which files hold it, and its default: the value of a first start,
// which a file without the setting leaves in place. The start-up sequence, the modules' initial
// values, the reader and the writer of the file all take them from here.
#pragma once
#include "framework/Color.h"
#include "update/CheckStartPrefs.h"

#include <cstdint>

namespace PreferenceTable {

template <class T>
struct Setting {
    const char* key;  // the label line before the value; null for a value that follows another
    int32_t since;    // the first format version whose files hold the value
    T fallback;       // the default
};

// The format version that the program writes, and the label before it.
inline constexpr int32_t FormatVersion = 8;
inline constexpr const char* VersionKey = "PrefsVersion";

inline constexpr Setting<double> Longueur{ "Ref Length", 0, 135.0 };
inline constexpr Setting<int32_t> Unit{ "Units", 0, 0 };
// The language index (0 English, 1 French, 2 German) before the system's language is taken.
inline constexpr Setting<int32_t> Langage{ "Langage", 0, 0 };
inline constexpr Setting<int32_t> Orientation{ "Orientation", 0, 1 };
// The main window's top and left when the file was written: read, never applied; the top is
// taken as at least LowestMWTop.
inline constexpr Setting<int32_t> MWPosition{ "Old MW position", 0, 0 };
inline constexpr int32_t LowestMWTop = 100;
inline constexpr Setting<bool> CheckAtStart{ SparkleModule::CheckAtStartKey, 0, SparkleModule::CheckAtStartDefault };
// The language follows the system's: the start-up sequence chooses it so before the file is read.
inline constexpr Setting<bool> Automatic{ nullptr, 3, true };
inline constexpr Setting<int32_t> ColorCode{ "ColorCode", 5, 0 };
inline constexpr Setting<bool> DontAskTheDocAtStart{ "DontAskTheDocAtStart,ConsultDoc", 7, false };
inline constexpr Setting<bool> ConsultDoc{ nullptr, 7, true };
inline constexpr Setting<bool> CircleChoice{ "Point, Line parameters", 8, true };
inline constexpr Setting<fw::Color> PointColor{ nullptr, 8, 0x00FFFF };
inline constexpr Setting<fw::Color> SegmentColor{ nullptr, 8, 0xFF0000 };

} // namespace PreferenceTable
