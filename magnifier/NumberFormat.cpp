// The number formats of module DuzudBasic, declared with the other number helpers (ColorHelpers.h).
#include "magnifier/ColorHelpers.h"

namespace DuzudBasic {

QString StrD(int32_t a)
{
    return (QStringLiteral("   ") + QString::number(a)).right(3);
}

QString StrH(int32_t a)
{
    return QStringLiteral("h") + (QStringLiteral("00") + QString::number(uint32_t(a), 16).toUpper()).right(2);
}

QString StrDD(int32_t w, int32_t v)
{
    // Right-aligned in w characters; a longer number is shown whole, never cut.
    const QString digits = QString::number(v);
    if (digits.size() >= w)
        return digits;
    const int blanks = qMin(w - int(digits.size()), 10);
    return QString(blanks, QLatin1Char(' ')) + digits;
}

} // namespace DuzudBasic
