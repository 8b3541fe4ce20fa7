// Texts of the current language kept by module DuzudBasic; the localisation fills them.
#pragma once
#include <QString>
#include <cstdint>

namespace DuzudBasic {

// The generic message of an exception that nothing else handled.
inline QString StrVeryBadError;
// Address of the maker's page of products in the current language (built on Site::Address).
inline QString MarnoSiteURL;

// Caption of the OK buttons.
inline QString StrOk;
// Height of the OK buttons of the measuring dialogs.
inline int32_t PBHeight = 0;
// Message of a saved picture that could not be written.
inline QString WriteFileError;

} // namespace DuzudBasic
