// What the preferences file holds besides the owners' values: the main window's position when the
// file was written, read back but never applied.
#pragma once
#include <cstdint>

namespace DuzudBasic {
inline int32_t MWTop = 0;
inline int32_t MWLeft = 0;
} // namespace DuzudBasic
