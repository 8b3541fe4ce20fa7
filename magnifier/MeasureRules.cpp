#include "magnifier/MeasureRules.h"

#include "framework/Numbers.h"
#include "magnifier/ColorHelpers.h"

#include <cmath>
#include <limits>

namespace Measure {

int32_t PixelExtent(int32_t a, int32_t b)
{
    return fw::toInt32(std::fabs(double(b) - double(a)) + 1.0);
}

int32_t PixelLength(int32_t ax, int32_t ay, int32_t bx, int32_t by)
{
    // The squares are summed in 64 bits: extents of a wide virtual screen would overflow 32.
    const int64_t ex = PixelExtent(ax, bx);
    const int64_t ey = PixelExtent(ay, by);
    return fw::toInt32(std::sqrt(double(ex * ex + ey * ey)));
}

int32_t PathPixelLength(const std::vector<QPoint>& points)
{
    int32_t total = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        const QPoint& a = points[i - 1];
        const QPoint& b = points[i];
        total = fw::toInt32(double(total) + PixelLength(a.x(), a.y(), b.x(), b.y()));
    }
    return total;
}

std::optional<double> ParseActualLength(const QString& text, const QLocale& locale)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // The user's form first; a point as decimal separator too, unless the user's numbers group
    // their digits with it ("1.000" in German is no 1).
    std::vector<QLocale> forms{ locale };
    if (!t.contains(locale.groupSeparator()))
        forms.push_back(QLocale::c());
    for (QLocale loc : forms) {
        // "1,5" must never read as 15.
        loc.setNumberOptions(loc.numberOptions() | QLocale::RejectGroupSeparator);
        bool ok = false;
        const double v = loc.toDouble(t, &ok);
        if (ok)
            return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<double> ScaleOf(std::optional<double> length, int32_t pixels)
{
    if (!length || !(*length > 0.0) || pixels <= 0)
        return std::nullopt;
    const double ech = *length / pixels;
    // The label shows 100 pixels' worth, the path dialog a whole path's, at most the largest int32.
    if (!std::isfinite(ech * double(std::numeric_limits<int32_t>::max())))
        return std::nullopt;
    return ech;
}

QString FormatWithTwoDecimals(double v, const QLocale& locale)
{
    QLocale loc = locale;
    loc.setNumberOptions(loc.numberOptions() | QLocale::OmitGroupSeparator);
    QString g = loc.toString(v, 'f', 2);
    // A value that rounds to zero shows no sign.
    if (g.startsWith(loc.negativeSign()) && std::fabs(v) < 0.005)
        g.remove(0, loc.negativeSign().size());
    // The integer part without leading zeros: nothing at all when it is 0.
    const qsizetype sep = g.size() - 3;
    QString digits = g.left(sep);
    const QString sign = digits.startsWith(loc.negativeSign()) ? loc.negativeSign() : QString();
    QString unsignedDigits = digits.mid(sign.size());
    if (unsignedDigits == loc.zeroDigit())
        unsignedDigits.clear();
    digits = sign + unsignedDigits;
    return DuzudBasic::FormatInteger(digits) + g.mid(sep, 1) + g.right(2);
}

} // namespace Measure
