// Description pages for the tests and benchmarks, titled as the page of a version 2.2.
#pragma once
#include "Repeated.h"

#include <string>

namespace testx {

// A page's start, with further elements of its head, up to its body; and its end.
inline std::string pageStart(const std::string& head = {})
{
    return "<html><head><title>Version 2.2</title>" + head + "</head><body>";
}
inline const std::string kPageEnd = "</body></html>";

// The opening pieces nested the levels given around the middle, each closed.
inline std::string nested(const std::string& open, const std::string& middle, const std::string& close, size_t levels)
{
    return repeated(open, levels) + middle + repeated(close, levels);
}
// A page of the nested pieces.
inline std::string nestedPage(const std::string& open, const std::string& middle, const std::string& close, size_t levels)
{
    return pageStart() + nested(open, middle, close, levels) + kPageEnd;
}

} // namespace testx

namespace testx {

// Ordinary pages of release notes, as a maker's site has them, which Qt lays out in well under a
// tenth of a second.

// A list of 600 downloads with their links, in the one cell of a table.
inline std::string downloadsInACell()
{
    std::string items;
    for (int i = 0; i < 600; ++i) {
        const std::string n = std::to_string(i);
        items += "<li><a href=\"https://example.com/files/vitrascope-2.2." + n + ".tar.gz\">Vitrascope 2.2." + n
            + " for Linux</a> (built for every desktop)</li>\n";
    }
    return pageStart() + "<table width=\"100%\"><tr><td><h2>Downloads</h2><ul>\n" + items + "</ul></td></tr></table>" + kPageEnd;
}

// The history of 61 versions in the right column of a layout table, each a heading and a list of
// changes with links; the left column holds the site's menu.
inline std::string historyInTwoColumns()
{
    std::string menu = "<ul>";
    for (const char* entry : { "Home", "Products", "Downloads", "History", "Contact" })
        menu += std::string("<li><a href=\"/") + entry + ".html\">" + entry + "</a></li>";
    menu += "</ul>";
    std::string history;
    for (int v = 0; v < 61; ++v) {
        const std::string version = "1." + std::to_string(v / 10) + "." + std::to_string(v % 10);
        history += "<h3>Version " + version + "</h3>\n<p>Released on the " + std::to_string(1 + v % 28)
            + "th, with these changes:</p>\n<ul>\n";
        for (int c = 0; c < (v == 0 ? 2 : 5); ++c)
            history += "<li>A change of the magnifier and the measures, described in a sentence, see <a href=\"/notes/"
                + version + "#" + std::to_string(c) + "\">note " + std::to_string(c) + "</a>.</li>\n";
        history += "</ul>\n";
    }
    return pageStart() + "<table width=\"100%\" cellpadding=\"8\"><tr><td valign=\"top\" width=\"20%\">" + menu
        + "</td>\n<td valign=\"top\"><h1>History</h1>\n" + history + "</td></tr></table>" + kPageEnd;
}

// What is new: a heading row, then a table of 100 changes inside the layout table, and a footer.
inline std::string whatsNewInALayoutTable()
{
    std::string changes = "<table border=\"1\" cellspacing=\"0\"><tr><th>Change</th><th>Where</th><th>Since</th></tr>\n";
    for (int i = 0; i < 100; ++i)
        changes += "<tr><td>Change number " + std::to_string(i) + " of this version, in a few words</td><td>" + (i % 2 ? "Magnifier" : "Measures")
            + "</td><td>2." + std::to_string(i % 3) + "</td></tr>\n";
    changes += "</table>";
    return pageStart() + "<table width=\"100%\"><tr><td><h1>What's new in Vitrascope 2.2</h1></td></tr>\n<tr><td><p>"
        + "This version brings <b>many</b> changes:</p>\n" + changes + "</td></tr>\n<tr><td><p>Copyright "
        + "<a href=\"/contact.html\">the maker</a>.</p></td></tr></table>" + kPageEnd;
}

// The same kind of notes in Japanese, a table of 80 changes inside the layout table.
inline std::string japaneseNotesInALayoutTable()
{
    const std::string sentence = "\xe6\x8b\xa1\xe5\xa4\xa7\xe9\x8f\xa1\xe3\x81\xae\xe8\xa1\xa8\xe7\xa4\xba\xe3\x82\x92"
                                 "\xe6\x94\xb9\xe5\x96\x84\xe3\x81\x97\xe3\x81\xbe\xe3\x81\x97\xe3\x81\x9f\xe3\x80\x82";
    std::string changes = "<table border=\"1\">";
    for (int i = 0; i < 80; ++i)
        changes += "<tr><td>" + std::to_string(i) + "</td><td>" + repeated(sentence, 4) + "</td></tr>\n";
    changes += "</table>";
    return pageStart() + "<table width=\"100%\"><tr><td><h1>Vitrascope 2.2</h1>" + changes + "</td></tr></table>" + kPageEnd;
}

} // namespace testx
