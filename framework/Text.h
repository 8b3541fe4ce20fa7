// Text helpers of the framework: the platform end-of-line and the lenient text-to-number
// conversion.
#pragma once
#include <QRegularExpression>
#include <QString>

namespace fw {

// The framework's default line ending on this platform.
inline QString EndOfLine() { return QStringLiteral("\n"); }

// The framework's text comparison, which ignores letter case: SameText("TRUE", "true").
inline bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The number that the text starts with, after any leading blanks: "1.9" gives 1.9, "2abc" gives 2,
// "-3" gives -3; a text that does not start with a number ("", "abc", ".") gives 0.
inline double Val(const QString& text)
{
    static const QRegularExpression leadingNumber(
        QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch m = leadingNumber.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

} // namespace fw
