// Conversions of doubles to integers: truncation toward zero, saturated at the int32 range,
// NaN gives 0. Used wherever the program turns a double into an integer.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace fw {

constexpr int32_t toInt32(double v)
{
    if (v != v)
        return 0;
    if (v >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

} // namespace fw
