// The maker's web site. Its address is kept here and only here; the addresses of the products
// page and of the help documents on the web are built from it. With it, what the program says of
// itself and its author: the product word, the author's mail address and name, the copyright line.
#pragma once
#include <QString>

namespace Site {
inline const QString Address = QStringLiteral("https://www.marnovelle.example");
// The product word of titles, help documents and the web folder.
inline const QString Product = QStringLiteral("Vitrascope");
// The author's mail address (the about box's mail label opens it as a mailto: link).
inline const QString MailAddress = QStringLiteral("vitrascope@marnovelle.example");
inline const QString AuthorName = QStringLiteral("The Vitrascope developers");
inline const QString CopyrightLine = QStringLiteral("Copyright \u00A9 2026 Marnovelle");
} // namespace Site
