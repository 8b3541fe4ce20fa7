// What the program says of itself and of its maker, in one place: the product word, the maker's
// web site, the author's mail address and name, and the copyright line of the about box.
#pragma once
#include <QString>

namespace Site {

// The product word of titles, help documents and the web folder.
inline QString Product() { return QStringLiteral("Vitrascope"); }
// The root of the maker's web site: no path, no trailing slash.
inline QString Root() { return QStringLiteral("https://www.marnovelle.example"); }
// The author's mail address (the about box's mail label opens it as a mailto: link).
inline QString MailAddress() { return QStringLiteral("vitrascope@marnovelle.example"); }
inline QString AuthorName() { return QStringLiteral("The Vitrascope developers"); }
inline QString CopyrightLine() { return QStringLiteral("Copyright \u00A9 2012-2024 Marnovelle House"); }

} // namespace Site
