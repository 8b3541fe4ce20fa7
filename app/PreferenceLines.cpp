/*
 * Converts single preference values to and from text lines. Numbers go through the framework's
 * Val, so a line that starts with no number reads as 0.
 */
#include "app/PreferenceLines.h"

#include "framework/Numbers.h"
#include "framework/Text.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace PreferenceLines {

QString FormatLength(double v)
{
    QString t = QString::number(v, 'f', 5);
    // No integer digit for a value below 1.
    const qsizetype zero = t.startsWith(QLatin1Char('-')) ? 1 : 0;
    // For -0.5 the text is "-0.50000", and removing the digit after the sign gives "-.50000".
    if (t.mid(zero, 2) == QLatin1String("0."))
        t.remove(zero, 1);
    return t;
}

std::optional<double> ParseLength(const QString& line)
{
    static const QRegularExpression notFinite(QStringLiteral("^\\s*[+-]?(inf|nan)"),
                                              QRegularExpression::CaseInsensitiveOption);
    // Infinity and NaN words are rejected as text before Val; an overflow such as 1e400 is caught
    // after it.
    if (notFinite.match(line).hasMatch())
        return std::nullopt;
    QString t = line;
    // A comma becomes a point, so "2,5" reads as 2.5.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const double v = fw::Val(t);
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

int32_t IntegerValue(const QString& line) { return fw::toInt32(fw::Val(line)); }

// For example, "300" gives 255 and "-4" gives 0.
int32_t ComponentValue(const QString& line) { return std::clamp(IntegerValue(line), 0, 255); }

bool FlagValue(const QString& line) { return fw::SameText(line, QStringLiteral("true")); }

QString FlagText(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }

} // namespace PreferenceLines
