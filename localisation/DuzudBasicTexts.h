// Texts of the current language kept by module DuzudBasic; the localisation fills them.
#pragma once
#include <QString>

namespace DuzudBasic {

// The generic message of an exception that nothing else handled.
inline QString StrVeryBadError;
// Address of the maker's page of products in the current language (built on Site::Address).
inline QString MarnoSiteURL;

} // namespace DuzudBasic
