// A web page from outside rewritten so that laying it out stays cheap and ends. Qt's rich text
// costs more with every level of nesting (a table inside a table about twice as much per level,
// and any element a little more for each element around it), with every table cell, and with
// the square of a long word or of a long run of combining marks: twenty nested tables in 359
// bytes take seconds. And it never ends the layout of a page whose lengths add up past what its
// fixed-point numbers hold. The rewritten page keeps the text and the structure up to the limits
// below, without styles; a tag beyond a limit is left out and its text flows into the element
// around it.
#pragma once
#include <QString>

namespace fw {

struct PageLimits {
    // Elements open at once, and tables inside tables.
    int depth = 32;
    int tableDepth = 3;
    // Elements in all, and the cells of the tables' grids in all: Qt pads every row of a table to
    // its widest row, spans counted, so a table costs its rows times that width, however few cells
    // it holds (what follows the last row or cell kept goes below the tables).
    int elements = 16384;
    int tableCells = 2048;
    // Attributes of one tag, and the characters of one attribute's value.
    int attributes = 32;
    int attributeChars = 2048;
    // The characters of text in all (the rest of a page beyond them is left out), combining
    // marks in a row (as in Unicode's stream-safe text), and the characters of a word that offers
    // no place to break a line.
    qsizetype text = 256 * 1024;
    int marks = 30;
    int word = 100;
};

// The page rewritten in a form that Qt lays out at a cost in proportion to its size, and whose
// nesting Qt reads as it is written: every element kept is closed explicitly (HTML's implied ends
// of paragraphs, list items and table cells included), the parts of a table stand in their
// places (a cell that comes in a table is given a row, a part out of its place is left out), an
// element without content is written "<br />", attribute values are quoted, and a "<" that opens
// no tag is written "&lt;". Only plain attributes are kept (links, alignment, colours, spans,
// sizes), the numbers among them brought within small bounds. Scripts, style sheets and style
// attributes, comments, declarations and pictures (the viewer loads none) are left out, and so
// are the elements without content that Qt would take for open ones. It takes one pass, whatever
// the page.
QString BoundedPage(const QString& html, const PageLimits& limits = {});

} // namespace fw
