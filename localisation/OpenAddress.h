// Opening a web or mail address for the user: the products page, the author's mail, the help
// document's web copy.
#pragma once
#include <QString>

namespace DuzudBasic {

// Hands the address to the desktop, which opens it in the user's browser or mail program. When
// the desktop cannot (no such program), a message in the language in force says so and names the
// address; it may come a moment later, once the desktop has answered. An empty address opens
// nothing and says nothing.
void OpenAddress(const QString& url);

} // namespace DuzudBasic
