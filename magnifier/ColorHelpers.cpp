#include "magnifier/ColorHelpers.h"

namespace DuzudBasic {

QString FormatInteger(const QString& s)
{
    QString result;
    const qsizetype n = s.size();
    for (qsizetype k = 1; k <= n; ++k) {
        if (k % 3 == 1 && k > 1)
            result.prepend(QLatin1Char(' '));
        result.prepend(s.at(n - k));
    }
    return result;
}

} // namespace DuzudBasic
