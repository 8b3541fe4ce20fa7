// Helpers of module DuzudBasic used by the magnifier and the measuring dialogs.
#pragma once
#include <QString>

namespace DuzudBasic {

// s with one blank before every group of three characters counted from the right, except the
// rightmost group: "1234567" gives "1 234 567", "-123" gives "- 123".
QString FormatInteger(const QString& s);

} // namespace DuzudBasic
