// A 24-bit RGB colour, red in the high byte.
#pragma once
#include <QColor>
#include <cstdint>

namespace fw {

using Color = uint32_t;

constexpr int red(Color c) { return (c >> 16) & 255; }
constexpr int green(Color c) { return (c >> 8) & 255; }
constexpr int blue(Color c) { return c & 255; }
constexpr Color rgb(int r, int g, int b)
{
    return (Color(r & 255) << 16) | (Color(g & 255) << 8) | Color(b & 255);
}
inline QColor toQColor(Color c) { return QColor(red(c), green(c), blue(c)); }
inline Color fromQRgb(unsigned int qrgb) { return qrgb & 0xFFFFFFu; }

} // namespace fw
