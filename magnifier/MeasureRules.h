// The arithmetic of the measuring dialogs: pixel lengths between screen points, the actual length
// typed by the user and the numbers shown with two decimals.
#pragma once
#include <QLocale>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace Measure {

// Pixels covered on one axis between two coordinates, both end pixels included: |b - a| + 1.
int32_t PixelExtent(int32_t a, int32_t b);

// Pixel length between two screen points: the integer part of the root of the sum of the squared
// extents. Two coinciding points are 1 pixel apart; (0, 0) to (99, 99) is 141.
int32_t PixelLength(int32_t ax, int32_t ay, int32_t bx, int32_t by);

// Length of a path: the sum of the pixel lengths of its segments (0 for fewer than two points).
int32_t PathPixelLength(const std::vector<QPoint>& points);

// The actual length typed in the scale dialog: a finite number written with the locale's decimal
// separator, or with a point where the locale does not group digits with one, blanks around it
// allowed; nothing when the text is no such number.
std::optional<double> ParseActualLength(const QString& text, const QLocale& locale = QLocale());

// The scale (units per pixel) that an actual length of `length` units over `pixels` pixels gives:
// none when the length is no positive number, when pixels is not above 0, or when the scale times
// any pixel length the program can measure (up to the largest int32) would be no finite number.
std::optional<double> ScaleOf(std::optional<double> length, int32_t pixels);

// v with exactly two decimals (rounded) after the locale's decimal separator, every integer digit
// shown, none when the integer part is 0 (".50"), and the integer digits grouped by threes with
// blanks: 2500 gives "2 500.00", -250 gives "- 250.00".
QString FormatWithTwoDecimals(double v, const QLocale& locale = QLocale());

} // namespace Measure
