// A web page from outside, read so that laying it out stays cheap and ends. Qt's rich text costs
// more with every level of nesting (a table inside a table about twice as much per level, and any
// element a little more for each element around it), with every table cell and every character in
// a table, and with the square of a long word or of a long run of combining marks. And it never
// ends the layout of a page whose lengths add up past what its fixed-point numbers hold.
//
// So a page is read in two steps. Its markup is rewritten first (BoundedPage), which keeps Qt's
// reading of it in proportion to its size. Qt then reads it into a document that lays out nothing
// yet, and the tables of that document, as Qt built them, are cut to their bounds (BoundTables)
// before anything lays them out: Qt does not always nest or split tables as the markup does (a
// table among the rows of another, inside some other element, goes into the previous table's last
// cell; a definition term in a table splits it in two), so what is laid out is counted where it
// stands in the document.
#pragma once
#include <QString>

class QTextDocument;

namespace fw {

struct PageLimits {
    // The markup. Elements open at once, and elements in all.
    int depth = 32;
    int elements = 16384;
    // Attributes of one tag, and the characters of one attribute's value.
    int attributes = 32;
    int attributeChars = 2048;
    // The characters of text in all (the rest of a page beyond them is left out), combining
    // marks in a row (as in Unicode's stream-safe text), and the characters of a word that offers
    // no place to break a line.
    qsizetype text = 256 * 1024;
    int marks = 30;
    int word = 100;
    // The cells of the tables' grids in all as the markup writes them. Qt reads a table into
    // a cell of the document for each place of its grid, padding every row to its widest one
    // (spans counted), so a few cells can make a grid that takes Qt long to read and much memory
    // to hold: what follows the last row or cell within this guard goes below the tables.
    qint64 gridCells = 4096;

    // The document. Tables inside tables (a frame of any kind counts as a table: Qt lays it out
    // as one).
    int tableDepth = 3;
    // The cells of the tables' grids in all: Qt pads every row of a table to its widest row,
    // spans counted, so a table costs its rows times its columns, however few cells it holds.
    qint64 tableCells = 2048;
    // The characters in tables in all, each counted once for each table around it but the
    // outermost (twice in a table inside a table, four times one level deeper): Qt lays out the
    // text of a cell several times to find its column's width, again for each table around it.
    qint64 tableText = 32 * 1024;
};

// The page rewritten in a form that Qt reads at a cost in proportion to its size: every element
// kept is closed explicitly (HTML's implied ends of paragraphs, list items, rows and table cells
// included), the parts of a table stand in their places (a cell that comes in a table is given a
// row, a part out of its place is left out), an element without content is written "<br />",
// attribute values are quoted, and a "<" that opens no tag is written "&lt;". Only plain attributes
// are kept (links, alignment, colours, spans, sizes), the numbers among them brought within small
// bounds. Scripts, style sheets and style attributes, comments, declarations and pictures (the
// viewer loads none) are left out, and so are the elements without content that Qt would take for
// open ones. A tag beyond a limit is left out and its text flows into the element around it. It
// takes one pass, whatever the page.
QString BoundedPage(const QString& html, const PageLimits& limits = {});

// The document's tables cut to their bounds, outermost first and in the order of the page. A table
// deeper than the limit becomes its text, in its place. A table whose grid or text would pass what
// is left of the budgets keeps the rows that fit, and the text of the others flows on below its
// outermost table, one paragraph to a line of it; with no row that fits, the whole table goes
// below. The text is kept without its formats.
void BoundTables(QTextDocument& document, const PageLimits& limits = {});

// The page read into the document, within its bounds. The document must lay out nothing while it
// reads: one that nothing has laid out yet, or one whose page size is null (0 by 0).
void ReadPage(QTextDocument& document, const QString& html, const PageLimits& limits = {});

} // namespace fw
