// The texts of the file-error messages.
#pragma once
#include <QString>
#include <cstdint>

namespace FileErrors {

// The message of a file error code for a file shown by that name: for the codes 100 to 105 the
// name, a line end and the code's text; for any other code the input/output text and the name,
// a line end, the unknown-error text and the code in parentheses.
QString Message(const QString& displayName, int32_t code);
// The title of the file-error and read-error messages: the warning word and " !".
QString Title();

} // namespace FileErrors
