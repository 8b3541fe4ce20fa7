// The maker's web site. Its address is kept here and only here; the addresses of the products
// page and of the help documents on the web are built from it.
#pragma once
#include <QString>

namespace Site {
inline const QString Address = QStringLiteral("https://www.marnovelle.example");
}
