// Description pages for the tests and benchmarks, titled as the page of a version 2.2.
#pragma once
#include "Repeated.h"

#include <string>

namespace testx {

// A page's start, with further elements of its head, up to its body; and its end.
inline std::string pageStart(const std::string& head = {})
{
    return "<html><head><title>Version 2.2</title>" + head + "</head><body>";
}
inline const std::string kPageEnd = "</body></html>";

// The opening pieces nested the levels given around the middle, each closed.
inline std::string nested(const std::string& open, const std::string& middle, const std::string& close, size_t levels)
{
    return repeated(open, levels) + middle + repeated(close, levels);
}
// A page of the nested pieces.
inline std::string nestedPage(const std::string& open, const std::string& middle, const std::string& close, size_t levels)
{
    return pageStart() + nested(open, middle, close, levels) + kPageEnd;
}

} // namespace testx
