// A web page from outside, read so that laying it out stays cheap and ends. Qt's rich text costs
// more with every level of nesting (a table inside a table about twice as much per level, and any
// element a little more for each element around it), with every table cell and every character in
// a table, and with the square of a line that offers no place to break it or of a long run of
// combining marks. And it never ends the layout of a page whose lengths add up past what its
// fixed-point numbers hold.
//
// So a page is read in two steps. Its markup is rewritten first (BoundedPage), which keeps Qt's
// reading of it in proportion to its size and keeps every letter where Qt shows it. Qt then reads
// it into a document that lays out nothing yet, and that document, as Qt built it, is brought
// within its bounds (BoundTables, BreakLongRuns) before anything lays it out: Qt does not always
// nest or split tables as the markup does (a table among the rows of another, inside some other
// element, goes into the previous table's last cell; a definition term in a table splits it in
// two), and it decides itself where a line may break (a no-break space, or the spaces of a
// "<nobr>", join words), so what is laid out is counted where it stands in the document.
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
    // The characters of text in all (the rest of a page beyond them is left out), and combining
    // marks in a row (as in Unicode's stream-safe text).
    qsizetype text = 256 * 1024;
    int marks = 30;
    // The cells of the tables' grids in all as the markup writes them. Qt reads a table into
    // a cell of the document for each place of its grid, padding every row to its widest one
    // (spans counted), so a few cells can make a grid that takes Qt long to read and much memory
    // to hold: what follows the last row or cell within this guard goes below the tables. It is
    // twice what the tables' budget below lets the document keep.
    qint64 gridCells = 8192;

    // The document. The characters of a line between two places where Qt may break it.
    int word = 100;
    // Tables inside tables (a frame of any kind counts as a table: Qt lays it out as one).
    int tableDepth = 3;
    // What laying out the tables may cost, in the units below (the viewer shows the whole budget,
    // and shows it again at a new width, in about half a second on an ordinary processor).
    qint64 tableCost = 1000000;
};

// What laying out a table's content costs, in units of one Latin letter laid out outside tables.
// Qt lays out the text of a cell several times to find its column's width, again for each table
// around it, so a cell, a paragraph or a character costs twice as much for each level of tables
// around it. A cell of a table at the level given (1: outermost), the places of its grid counted
// (rows times columns: Qt pads every row to the widest one).
qint64 CellCost(int level);
// A paragraph at the level given (0: outside tables), its characters aside.
qint64 ParagraphCost(int level);
// A character at the level given (0: outside tables): its script's weight, twice for each level.
// Latin, Greek and Cyrillic letters, digits, blanks and punctuation weigh 1; the scripts that Qt
// shapes and orders with more work (right-to-left ones, those of India and many others) 6; the
// Chinese, Japanese and Korean ones and those of South-East Asia, whose line breaks Qt looks up
// in dictionaries, 10.
qint64 CharacterCost(char32_t character, int level);

// The page rewritten in a form that Qt reads at a cost in proportion to its size: every element
// kept is closed explicitly (HTML's implied ends of paragraphs, list items, rows and table cells
// included), the parts of a table stand in their places (a cell that comes in a table is given a
// row, text or a table that comes among a table's rows, where Qt would not show it, is given a
// cell, and another part out of its place is left out), a table is kept only with room for a row
// and a cell, an element without content is written "<br />", attribute values are quoted, and a
// "<" that opens no tag is written "&lt;". Only plain attributes are kept (links, alignment,
// colours, spans, sizes), the numbers among them brought within small bounds. Scripts, style
// sheets and style attributes, comments, declarations and pictures (the viewer loads none) are
// left out, and so are the elements without content that Qt would take for open ones. A tag
// beyond a limit is left out and its text flows into the element around it. It takes one pass,
// whatever the page.
QString BoundedPage(const QString& html, const PageLimits& limits = {});

// The document's tables cut to their bounds, outermost first and in the order of the page: each
// table keeps its rows while their cells and text fit what is left of the budget. A table deeper
// than the limit becomes its text, in its place. The text of the rows that do not fit stands
// right after their table, with its formats, lists and links (further out, after a table around
// it, where it would not fit there either); a table of which no row fits goes whole, its text in
// its place. A page whose tables fit the budget is left as Qt read it. The cuts are one edit.
void BoundTables(QTextDocument& document, const PageLimits& limits = {});

// Every line of the document that Qt's layout wraps offers a place to break it at least every
// `word` characters: a zero-width space goes where a run without one passes the limit, as Qt's
// line breaking rules find them (a no-break space, or the spaces that Qt makes of those of a
// "<nobr>", join words into one run). Lines that are not wrapped (preformatted ones) are left as
// they are. One edit.
void BreakLongRuns(QTextDocument& document, const PageLimits& limits = {});

// The page read into the document, within its bounds. The document must lay out nothing while it
// reads: one that nothing has laid out yet, or one whose page size is null (0 by 0).
void ReadPage(QTextDocument& document, const QString& html, const PageLimits& limits = {});

} // namespace fw
