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

} // namespace testx
