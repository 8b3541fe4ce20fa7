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

} // namespace DuzudBasic
