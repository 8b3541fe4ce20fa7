// A piece of text repeated, for the tests' pages and feeds built to be costly.
#pragma once
#include <string>

namespace testx {

inline std::string repeated(const std::string& piece, size_t times)
{
    std::string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

// The start, the piece repeated as long as the whole stays within the bytes given, and the end.
inline std::string filled(const std::string& start, const std::string& piece, const std::string& end, size_t maxBytes)
{
    std::string out = start;
    while (out.size() + piece.size() + end.size() <= maxBytes)
        out += piece;
    return out + end;
}

} // namespace testx
