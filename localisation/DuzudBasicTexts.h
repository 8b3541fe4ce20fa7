// Texts of the current language kept by module DuzudBasic; the localisation fills them.
#pragma once
#include <QString>

namespace DuzudBasic {

// The generic message of an exception that nothing else handled.
inline QString StrVeryBadError;

} // namespace DuzudBasic
