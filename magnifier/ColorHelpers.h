// Colour and number helpers of module DuzudBasic: the colours derived from the colour under the
// reticle, and digit grouping for the lengths the dialogs show.
#pragma once
#include "framework/Color.h"

#include <QString>
#include <cstdint>

namespace DuzudBasic {

// Contrast rule for one component: dark and bright values are mirrored (255 - v); 64 to 127 give
// 192 and 128 to 192 give 64.
int32_t Inv(int32_t v);
// The complementary colour: each component c becomes 255 - c.
fw::Color OppositeColor(fw::Color c);
// The contrasting colour: Inv of each component.
fw::Color InverseColor(fw::Color c);
// Puts one blank before every group of three characters counted from the right, except the
// rightmost group ("1234567" gives "1 234 567"). Characters are grouped as they come: a minus sign
// counts like a digit.
QString FormatInteger(const QString& s);

// Number formats of the status text, the copied colour and the measuring dialogs. StrD right-aligns
// a decimal number in three characters, StrH gives "h" and two upper-case hexadecimal digits, StrDD
// right-aligns a decimal number in w characters (a longer number is shown whole).
QString StrD(int32_t a);
QString StrH(int32_t a);
QString StrDD(int32_t w, int32_t v);

} // namespace DuzudBasic
