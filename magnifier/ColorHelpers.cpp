/*
 * Colour contrast helpers and digit grouping for displayed numbers; each function works only on
 * its argument and shares no state.
 */
#include "magnifier/ColorHelpers.h"

namespace DuzudBasic {

int32_t Inv(int32_t v)
{
    if (v < 64 || v > 192)
        return 255 - v;
    if (v < 128)
        return 192;
    return 64;
}

fw::Color OppositeColor(fw::Color c)
{
    return fw::rgb(255 - fw::red(c), 255 - fw::green(c), 255 - fw::blue(c));
}

fw::Color InverseColor(fw::Color c)
{
    return fw::rgb(Inv(fw::red(c)), Inv(fw::green(c)), Inv(fw::blue(c)));
}

QString FormatInteger(const QString& s)
{
    QString result;
    result.reserve(s.size() + s.size() / 3);
    int k = 0;
    // Walks from the last character back, counting with k: a blank goes in before the 4th, 7th and
    // later characters from the right, so "1234" gives "1 234".
    for (qsizetype pos = s.size() - 1; pos >= 0; --pos) {
        ++k;
        if (k % 3 == 1 && k > 1)
            result.prepend(QLatin1Char(' '));
        result.prepend(s.at(pos));
    }
    return result;
}

} // namespace DuzudBasic
