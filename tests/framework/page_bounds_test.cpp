// Pages from outside read within their bounds before the viewer lays them out: their markup
// rewritten, then the tables of the document that Qt built from it cut.
#include "framework/PageBounds.h"
#include "support/DocumentCosts.h"
#include "support/Pages.h"
#include "support/Repeated.h"
#include "support/TestBound.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QHash>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <random>

TEST(PageBounds, PagesAreRewrittenWithTheirNestingClosedAndWithinTheirLimits)
{
    const QString acute(QChar(0x0301));
    // Each named limit sets one field and leaves the others at their defaults; {} applies the
    // defaults alone.
    fw::PageLimits text, elements, cells, split, roomOfThree;
    text.text = 10;
    // With 3 elements, "<p>a</p><table><tr><td>b" uses p, table and tr before td would be the
    // fourth, so the table goes and "b" stays as text; four paragraphs keep three and leave "d" as
    // text.
    elements.elements = 3;
    // With depth 3, div, table and tr fill the room and td would be a fourth level, so the whole
    // table goes and "<div>a</div>" remains.
    roomOfThree.depth = 3;
    // Two grid cells: in a row of a, b, c the third cell does not fit and its text moves below the
    // table; six cells leave room for the table that a definition term splits, whose row Qt counts
    // in both parts.
    cells.gridCells = 2;
    split.gridCells = 6;
    const struct {
        const char* what;
        QString page;
        QString expected;
        fw::PageLimits limits;
    } cases[] = {
        { "paragraphs end each other", "<p>a<p>b<div>c</div>", "<p>a</p><p>b</p><div>c</div>", {} },
        { "list items end each other", "<ul><li>a<li>b<ul><li>c</ul></ul>", "<ul><li>a</li><li>b<ul><li>c</li></ul></li></ul>", {} },
        { "rows and cells end each other", "<table><tr><td>a<td>b<tr><th>c</table>",
          "<table><tr><td>a</td><td>b</td></tr><tr><th>c</th></tr></table>", {} },
        { "a cell in a table or a row group gets a row", "<table><td>a<td>b</table><table><tbody><td>c</table>",
          "<table><tr><td>a</td><td>b</td></tr></table><table><tbody><tr><td>c</td></tr></tbody></table>", {} },
        { "a cell after its row's end gets a row of the same table", "<table><tr><td>a</tr><td>b</table>",
          "<table><tr><td>a</td></tr><tr><td>b</td></tr></table>", {} },
        { "parts of a table out of their places go, their text stays",
          "<table><tr><div><td>a</div>b</table>", "<table><tr><div>a</div><td>b</td></tr></table>", {} },
        { "text among a table's rows is given a cell, blanks are not",
          "<table> x<tr> <td>a</td> </tr> </table>", "<table><tr><td> x</td></tr><tr> <td>a</td> </tr> </table>", {} },
        { "a table among another's rows is given a cell", "<table><table><td>a</td></table>b</table>",
          "<table><tr><td><table><tr><td>a</td></tr></table>b</td></tr></table>", {} },
        { "a table keeps room for a row and a cell", "<div><table><tr><td>a</table></div>", "<div>a</div>", roomOfThree },
        { "a table keeps elements for a row and a cell", "<p>a</p><table><tr><td>b</table>", "<p>a</p>b", elements },
        { "text among rows where no cell fits stands below the tables", "<table><tr><td>a</td><td>b</td>c</table>",
          "<table><tr><td>a</td><td>b</td></tr></table>c", cells },
        { "a caption ends where the rows begin", "<table><caption>c<tr><td>a</table>",
          "<table><caption>c</caption><tr><td>a</td></tr></table>", {} },
        { "an end tag closes what is inside", "<div><b><i>a</div>b", "<div><b><i>a</i></b></div>b", {} },
        { "end tags of nothing open go", "</i>a</b></table>", "a", {} },
        { "a < that opens no tag", "a < b && c > d <3", "a &lt; b && c > d &lt;3", {} },
        { "attributes quoted and escaped",
          "<a href=x title='say \"<b>\"' onclick=\"evil()\" style=\"margin:100000px\" bogus$=1>t</a>",
          "<a href=\"x\" title=\"say &quot;&lt;b&gt;&quot;\">t</a>", {} },
        { "numbers brought within bounds",
          "<table cellpadding=100000 border=-5 width=\"150%\"><tr><td colspan=100000 rowspan=2 height=abc width=99999999999>x",
          "<table cellpadding=\"16\" border=\"5\" width=\"100%\"><tr><td colspan=\"32\" rowspan=\"2\" width=\"1000\">x</td></tr></table>",
          {} },
        { "scripts, styles, comments and declarations go",
          "<!DOCTYPE html><?php x ?><style>p { margin: 100000px }</style><script>document.write('<b>')</script><!-- <b> -->x"
          "<SCRIPT>y</script >z",
          "xz", {} },
        { "elements without content", "<br><hr size=100000><img src=x><wbr><input><meta charset=utf-8>x<a name=\"y\"/>z",
          "<br /><hr size=\"7\" />x<a name=\"y\" />z", {} },
        { "a title stays text", "<title>a <b> c</title>x", "<title>a &lt;b> c</title>x", {} },
        { "nesting held to 32 levels", QStringLiteral("<b>").repeated(40) + "x",
          QStringLiteral("<b>").repeated(32) + "x" + QStringLiteral("</b>").repeated(32), {} },
        { "words are left as they are", QString(250, u'x'), QString(250, u'x'), {} },
        { "30 combining marks in a row", "a" + acute.repeated(40) + " b" + acute, "a" + acute.repeated(30) + " b" + acute, {} },
        { "marks written as references", "a" + QStringLiteral("&#x301;").repeated(40),
          "a" + QStringLiteral("&#x301;").repeated(30), {} },
        { "a cut tag ends the page", "x<b title='y", "x", {} },
        { "text within its budget", "0123456789abc<b>d</b>", "0123456789", text },
        { "elements within their budget", "<p>a</p><p>b</p><p>c</p><p>d</p>", "<p>a</p><p>b</p><p>c</p>d", elements },
        { "cells within their budget, what follows below the tables", "<table><tr><td>a<td>b<td>c</table>d",
          "<table><tr><td>a</td><td>b</td></tr></table>cd", cells },
        { "a definition term in a table counts its row again", "<table><tr><td>a<td>b<tr><td>c<dt>d<dt>e</table>",
          "<table><tr><td>a</td><td>b</td></tr><tr><td>c<dt>d</dt>e</td></tr></table>", split },
    };
    // Compared as std::string so that gtest prints both texts on a mismatch.
    for (const auto& c : cases)
        EXPECT_EQ(fw::BoundedPage(c.page, c.limits).toStdString(), c.expected.toStdString()) << c.what;
}


namespace {

// The letters of a text, without its blanks and the breaks that the bounds offer in long runs,
// sorted: the same letters wherever they went.
QString sortedLetters(QString text)
{
    // Zero-width spaces go with the blanks because the bounds may add them; what remains compares
    // letters moved, not breaks added.
    text.remove(QRegularExpression(QStringLiteral("[\\s\\x{200B}]")));
    // Sorting drops the order, since text that leaves a table stands elsewhere on the page.
    std::sort(text.begin(), text.end());
    return text;
}

// The letters of a page's text: its markup without its title and its tags, its references read.
QString lettersOfMarkup(const QString& page)
{
    QString text = page;
    // The greedy match removes everything from the first title opening to the last title closing,
    // as Qt does not show a title as text.
    text.remove(QRegularExpression(QStringLiteral("<title>.*</title>")));
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    // The only reference read is &#160;, made a plain space like the one in the document's plain
    // text, which sortedLetters then removes.
    text.replace(QStringLiteral("&#160;"), QStringLiteral(" "));
    return sortedLetters(text);
}

// The document's paragraphs that have text, joined by "|", each after a ">" for each table around
// it.
std::string levels(const QTextDocument& document)
{
    QStringList paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Empty paragraphs, such as those Qt puts around tables, are skipped so they do not show
        // up in the string.
        if (block.text().isEmpty())
            continue;
        int level = 0;
        // Each frame between the block and the root frame adds one level; a table is a frame, so a
        // paragraph in a cell of a table inside a table gets ">>".
        for (QTextFrame* frame = QTextCursor(block).currentFrame(); frame != document.rootFrame(); frame = frame->parentFrame())
            ++level;
        paragraphs += QString(level, u'>') + block.text();
    }
    return paragraphs.join(u'|').toStdString();
}

// The page as Qt reads it, unbounded.
std::unique_ptr<QTextDocument> asQtReadsIt(const QString& page)
{
    auto document = std::make_unique<QTextDocument>();
    // Plain setHtml with no bounds: the reference for what Qt itself shows.
    document->setHtml(page);
    return document;
}

std::unique_ptr<QTextDocument> bounded(const QString& page, const fw::PageLimits& limits = {})
{
    auto document = std::make_unique<QTextDocument>();
    // ReadPage fills the document with the page and applies the given limits.
    fw::ReadPage(*document, page, limits);
    return document;
}

} // namespace

TEST(PageBounds, TheTablesThatQtBuildsAreCutToTheirBoundsWithAllTheirText)
{
    using testx::repeated;
    // Twenty sibling tables; with the outer table that makes the 21 levels that the comment below
    // describes.
    const std::string siblings = repeated("<table><tr><td>y</td></tr></table>", 20);
    const std::string cells512 = repeated("<td>x</td>", 512);
    const std::string chinese = "\xe4\xb8\xad\xe6\x96\x87\xe5\xad\x97\xe7\x9a\x84";  // four letters
    const struct {
        const char* what;
        std::string body;
        bool whole;  // within every bound: kept as Qt reads it
    } cases[] = {
        // Qt nests each of the sibling tables inside the one before it: 21 levels, laid out in
        // seconds, and in twice as long for each table more.
        { "sibling tables in a wrapper in a table", "<table><tr><td>x</td></tr><div>" + siblings + "</div></table>", false },
        { "sibling tables in wrappers in a table", "<table><tr><td>x</td></tr><div><span><b>" + siblings + "</b></span></div></table>",
          false },
        { "sibling tables in wrappers in a row",
          "<table><tr><td>x</td><span>" + repeated("<div><table><tr><td>y</td></tr></table></div>", 20) + "</span></tr></table>",
          false },
        // Each level of tables doubles the cost of the text and the cells in them: 1.1 to 3.4
        // seconds.
        { "the text of 2,000 cells three tables deep",
          testx::nested("<table><tr><td>",
                        "<table>" + repeated("<tr>" + repeated("<td>" + repeated(chinese, 32), 10), 200) + "</table>",
                        "</td></tr></table>", 2),
          false },
        // Each laid out for seconds or minutes as they came.
        { "a row of 512 cells and 512 rows of one", "<table><tr>" + cells512 + "</tr>" + repeated("<tr><td>y</td></tr>", 512) + "</table>",
          false },
        { "64 cells of 32 columns, then 64 rows of a cell of 32 rows",
          "<table><tr>" + repeated("<td colspan=32>x</td>", 64) + "</tr>" + repeated("<tr><td rowspan=32>y</td></tr>", 64) + "</table>",
          false },
        { "cells of 32 rows pushing the next rows' cells right",
          "<table>" + repeated("<tr><td rowspan=32 colspan=32>x</td></tr>", 256) + "</table>", false },
        { "a grid of 256 by 256 spanned cells", "<table>" + repeated("<tr>" + repeated("<td colspan=32>x", 8), 256) + "</table>", false },
        { "rows in groups", "<table><thead><tr>" + cells512 + "</tr></thead><tbody>" + repeated("<tr><td>y", 512) + "</tbody></table>",
          false },
        { "tables in every cell of a wide table",
          "<table><tr>" + repeated("<td><table><tr>" + repeated("<td>x", 64) + "</tr><tr><td>y</td></tr></table></td>", 64)
              + "</tr></table>",
          false },
        { "cells without rows", "<table>" + cells512 + "<tr><td>y</td></tr>" + cells512 + "</table>", true },
        // Qt splits the table at the term, and the row counts in both parts.
        { "a grid of 2,048 cells split by a definition term",
          "<table>" + repeated("<tr>" + repeated("<td>x", 32), 63) + "<tr>" + repeated("<td>x", 16) + "<td>y<dt>z" + repeated("<td>x", 15)
              + "</table>",
          true },
        { "a table of 32 by 64", "<table>" + repeated("<tr>" + repeated("<td>x", 64), 32) + "</table>", true },
        { "spans that push cells right",
          "<table><tr><td rowspan=3 colspan=2>a<td>b<tr><td>c<tr><td>d<td rowspan=2>e<tr><td>f<td>g</table>", true },
        { "tables inside tables", repeated("<table><tr><td>x<td>", 3) + "y" + repeated("</table>", 3), true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each body gets the shared page start and end, and a last "<p>end</p>" that must still
        // close the shown text.
        const QString page = QString::fromStdString(testx::pageStart() + c.body + "<p>end</p>" + testx::kPageEnd);
        // Read and laid out in far less than this, or the program stops here.
        const testx::StepBound guard(10000, std::string("reading and laying out ") + c.what);
        const auto document = bounded(page);
        const testx::DocumentCosts costs = testx::documentCosts(*document);
        EXPECT_LE(costs.deepestTable, 3);
        EXPECT_GT(costs.gridCells, 0);
        EXPECT_LE(costs.layoutCost, 1000000);
        // Every letter is shown, and the page still ends as it did.
        EXPECT_EQ(sortedLetters(document->toPlainText()), lettersOfMarkup(page));
        EXPECT_TRUE(document->toPlainText().trimmed().endsWith(QStringLiteral("end")));
        // The markup alone, as Qt reads it, passes a bound of the document, or is the same.
        QTextDocument markupOnly;
        markupOnly.setHtml(fw::BoundedPage(page));
        const testx::DocumentCosts read = testx::documentCosts(markupOnly);
        // A whole case must cost exactly what Qt builds from the rewritten markup, so the table
        // cutting changed nothing; any other case must exceed depth 3 or a cost of 1,000,000
        // without it, so the cut was needed.
        if (c.whole) {
            EXPECT_EQ(costs.deepestTable, read.deepestTable);
            EXPECT_EQ(costs.gridCells, read.gridCells);
            EXPECT_EQ(costs.layoutCost, read.layoutCost);
        } else {
            EXPECT_TRUE(read.deepestTable > 3 || read.layoutCost > 1000000)
                << read.deepestTable << " levels, costing " << read.layoutCost;
        }
        // Laying out at a fixed width must give a positive height, so the cut document is still
        // laid out with its content.
        document->setTextWidth(536);
        EXPECT_GT(document->size().height(), 0);
    }
}

TEST(PageBounds, WhatLeavesATableStandsRightAfterItInThePagesOrder)
{
    // A table one level deep: a cell costs 300, a paragraph 80, a Latin letter 2; one level
    // deeper, 600, 160 and 4.
    fw::PageLimits oneLevel, twoRows, innerRow, innerRowOnly, nothing, deeper, deeperAll;
    oneLevel.tableDepth = 1;
    // Each row has two cells of one paragraph and one letter: 2 × (600 + 160 + 4) = 1,528 fits two
    // rows, so "e" and "f" of the third row stand after the table.
    twoRows.tableCost = 2 * (2 * 300 + 2 * 80 + 2 * 2);
    // The outer cell holds "a" and "d", the inner rows "b" and "c".
    innerRow.tableCost = (300 + 2 * 80 + 2 * 2) + (600 + 160 + 4) + (80 + 2);
    // One less, 1,309: "c" no longer fits in the outer cell and moves past the outer table, before
    // "e".
    innerRowOnly.tableCost = innerRow.tableCost - 1;
    // A budget of 1 fits not even a cell, so the table goes whole and "a" and "b" stand at level
    // zero.
    nothing.tableCost = 1;
    // (300 + 160 + 8) + 776 + 776 − 1 = 2,019: the outer cell with "aaaa" and its second
    // paragraph, then two inner rows of 776 each, one short, so "cccc" drops to the outer cell.
    deeper.tableCost = (300 + 2 * 80 + 4 * 2) + (600 + 160 + 4 * 4) + (600 + 160 + 4 * 4) - 1;
    // 2,020 fits both inner rows, so "cccc" stays two levels deep.
    deeperAll.tableCost = deeper.tableCost + 1;
    const struct {
        const char* what;
        const char* page;
        fw::PageLimits limits;
        const char* shown;  // the document's paragraphs, joined by "|"
        int tables;         // how many are left
    } cases[] = {
        { "rows past the budget stand right after the table",
          "<p>before</p><table><tr><td>a<td>b<tr><td>c<td>d<tr><td>e<td>f</table><p>after</p>", twoRows,
          "before|>a|>b|>c|>d|e|f|after", 1 },
        { "a table deeper than the limit becomes its text, in its place",
          "<table><tr><td>a<table><tr><td>b<td>c</table>d</table>e", oneLevel, ">a|>b|>c|>d|e", 1 },
        { "rows cut from a table inside a table stand right after it, in the cell around it",
          "<table><tr><td>a<table><tr><td>b<tr><td>c</table>d</table>e", innerRow, ">a|>>b|>c|>d|e", 2 },
        { "where they would not fit there, after the table around it",
          "<table><tr><td>a<table><tr><td>b<tr><td>c</table>d</table>e", innerRowOnly, ">a|>>b|>d|c|e", 2 },
        { "a table of which no row fits goes whole, its text in its place", "x<table><tr><td>a<td>b</table>y", nothing, "x|a|b|y", 0 },
        { "a row one level deeper costs twice", "<table><tr><td>aaaa<table><tr><td>bbbb<tr><td>cccc</table></table>", deeper,
          ">aaaa|>>bbbb|>cccc", 2 },
        { "within its cost", "<table><tr><td>aaaa<table><tr><td>bbbb<tr><td>cccc</table></table>", deeperAll,
          ">aaaa|>>bbbb|>>cccc", 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // fromLatin1 reads these ASCII pages as they are.
        const auto document = bounded(QString::fromLatin1(c.page), c.limits);
        EXPECT_EQ(levels(*document), c.shown);
        // Counts the tables left, to tell a table that moved its rows from one that went whole.
        EXPECT_EQ(testx::documentCosts(*document).tables, c.tables);
    }
}

TEST(PageBounds, TextThatLeavesATableKeepsItsFormatsListsAndLinks)
{
    fw::PageLimits oneRow;
    // 300 + 80 + 2 × 2 = 384 fits only the first row with "ok", so the second row's heading,
    // paragraph and lists leave the table.
    oneRow.tableCost = 300 + 80 + 2 * 2;
    const auto document = bounded(QStringLiteral("<table><tr><td>ok</td></tr><tr><td><h2>Heading</h2><p><b>bold</b> and "
                                                 "<a href=\"https://example.com/n\">link</a></p><ul><li>one<li>two</ul>"
                                                 "<ol><li>first</ol></td></tr></table><p>after</p>"),
                                  oneRow);
    ASSERT_EQ(testx::documentCosts(*document).tables, 1);
    EXPECT_EQ(levels(*document), ">ok|Heading|bold and link|one|two|first|after");
    // Finds the first paragraph with this exact text; if none exists it records a failure and
    // returns an invalid block.
    const auto block = [&](const char* text) {
        for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
            if (b.text() == QString::fromLatin1(text))
                return b;
        ADD_FAILURE() << text;
        return QTextBlock();
    };
    EXPECT_EQ(block("Heading").blockFormat().headingLevel(), 2);
    const QTextBlock formatted = block("bold and link");
    QStringList pieces;
    for (auto it = formatted.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        // Each fragment is labelled with "/bold" and its link target, so the string shows which
        // formats survived the move.
        pieces += it.fragment().text() + (format.fontWeight() >= QFont::Bold ? "/bold" : "")
            + (format.isAnchor() ? "/" + format.anchorHref() : QString());
    }
    EXPECT_EQ(pieces.join(u'|').toStdString(), "bold/bold| and |link/https://example.com/n");
    ASSERT_NE(block("one").textList(), nullptr);
    // Both bullet items must share one list, and "first" must have a list of its own, numbered.
    EXPECT_EQ(block("one").textList(), block("two").textList());
    EXPECT_EQ(block("one").textList()->format().style(), QTextListFormat::ListDisc);
    ASSERT_NE(block("first").textList(), nullptr);
    EXPECT_NE(block("first").textList(), block("one").textList());
    EXPECT_EQ(block("first").textList()->format().style(), QTextListFormat::ListDecimal);
    EXPECT_EQ(block("after").textList(), nullptr);
}

namespace {

// What a reader sees of a document: each paragraph with its text, its heading level, its place in
// a list and in a table, and its links.
std::string shape(const QTextDocument& document)
{
    std::string out;
    // Lists are numbered by first appearance, so two documents compare equal without sharing
    // pointers.
    QHash<const QTextList*, int> lists;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        QString line = block.text();
        if (const int level = block.blockFormat().headingLevel())
            line += QStringLiteral(" [h%1]").arg(level);
        if (const QTextList* list = block.textList())
            line += QStringLiteral(" [list %1 item %2]").arg(lists.insert(list, lists.value(list, int(lists.size()))).value())
                        .arg(list->itemNumber(block));
        if (const QTextTable* table = cursor.currentTable()) {
            const QTextTableCell cell = table->cellAt(cursor);
            // The table's size and the cell's row and column, so a moved or mended cell changes
            // the line.
            line += QStringLiteral(" [table %1x%2 cell %3,%4]").arg(table->rows()).arg(table->columns()).arg(cell.row()).arg(cell.column());
        }
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor())
                line += QStringLiteral(" [link %1: %2]").arg(it.fragment().charFormat().anchorHref(), it.fragment().text());
        out += line.toStdString() + "\n";
    }
    return out;
}

} // namespace

TEST(PageBounds, OrdinaryPagesAreShownAsQtShowsThem)
{
    const struct {
        const char* what;
        std::string page;
    } cases[] = {
        { "600 downloads in a cell", testx::downloadsInACell() },
        { "a history of 61 versions in two columns", testx::historyInTwoColumns() },
        { "100 changes in a table in a layout table", testx::whatsNewInALayoutTable() },
        { "Japanese notes in a table in a layout table", testx::japaneseNotesInALayoutTable() },
    };
    // Each ordinary page must come out within the default bounds unchanged: the same shape and the
    // same plain text as Qt's own reading.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString page = QString::fromStdString(c.page);
        const auto document = bounded(page);
        const auto read = asQtReadsIt(page);
        EXPECT_EQ(shape(*document), shape(*read));
        EXPECT_EQ(document->toPlainText(), read->toPlainText());
    }
}

TEST(PageBounds, EveryLineOffersABreakAtLeastEvery100Characters)
{
    using testx::repeated;
    const std::string nbsp = "\xc2\xa0", joiner = "\xe2\x81\xa0", acute = "\xcc\x81";
    const std::string words = "hello \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7 world ";
    const struct {
        const char* what;
        std::string body;
        bool broken;  // given breaks
    } cases[] = {
        { "letters joined by no-break spaces", "<p>" + repeated("x" + nbsp, 2000) + "</p>", true },
        { "letters joined by references to no-break spaces", "<p>" + repeated("x&#160;", 2000) + "</p>", true },
        { "words of three scripts joined by no-break spaces", "<p>" + repeated("hello" + nbsp + "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d" + nbsp, 300) + "</p>", true },
        { "words and spaces in a nobr", "<p><nobr>" + repeated(words, 100) + "</nobr></p>", true },
        { "the same in a table cell", "<table><tr><td><nobr>" + repeated(words, 100) + "</nobr></td></tr></table>", true },
        { "letters joined by word joiners", "<p>" + repeated("x" + joiner, 200) + "</p>", true },
        { "a word across tags", "<p>" + repeated("x", 60) + "<b>" + repeated("y", 60) + "</b> z</p>", true },
        { "letters with their marks", "<p>" + repeated("e" + acute, 150) + "</p>", true },
        { "words that offer breaks", "<p>" + repeated(words, 100) + "</p>", false },
        { "a word of 99 letters and its space", "<p>" + repeated("x", 99) + " y</p>", false },
        { "a preformatted line, which is not wrapped", "<pre>" + repeated("x" + nbsp, 200) + "</pre>", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString page = QString::fromStdString(testx::pageStart() + c.body + testx::kPageEnd);
        const auto document = bounded(page);
        const auto read = asQtReadsIt(page);
        // The bounded document never has a run longer than 100; for the broken cases Qt's own
        // reading exceeds 100, so the breaks were needed.
        EXPECT_LE(testx::documentCosts(*document).longestRun, 100);
        // A run of 99 letters ending in a space stays under 100, so it gets no break; nor does
        // preformatted text.
        if (c.broken) {
            EXPECT_GT(testx::documentCosts(*read).longestRun, 100);
        }
        // Zero-width spaces added, and nothing else; none between a letter and its mark.
        QString text = document->toPlainText();
        // Zero-width spaces appear only in the broken cases.
        EXPECT_EQ(text.contains(QChar(0x200B)), c.broken);
        // No break may fall between a letter and the combining mark after it.
        EXPECT_FALSE(text.contains(QStringLiteral("\u200B\u0301")));
        // Removing the added breaks must give Qt's own text exactly, so nothing else was changed.
        EXPECT_EQ(text.remove(QChar(0x200B)), read->toPlainText());
    }
}

TEST(PageBounds, EveryLetterThatQtShowsOfTheRawPageIsShown)
{
    using testx::repeated;
    const struct {
        const char* what;
        std::string body;
    } cases[] = {
        { "a table among a table's rows", "<table><table><td>LOST</td></table></table>" },
        { "a table among a row's cells", "<table><tr><table><tr><td>LOST</td></tr></table><td>b</td></tr></table>" },
        { "a table of two rows inside 29 elements", repeated("<div>", 29) + "<table><tr><td>LOST</td></tr><tr><td>LOST</td></tr></table>"
                                                        + repeated("</div>", 29) },
        // The page's start makes four elements: the table is the 16,384th.
        { "a table that starts at element 16,384", repeated("<i>x</i>", 16379) + "<table><tr><td>LOST</td></tr></table>" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString page = QString::fromStdString(testx::pageStart() + c.body + testx::kPageEnd);
        const QString shown = bounded(page)->toPlainText();
        // The letters shown must match Qt's reading of the raw page exactly, and the marked text
        // must be among them, even where Qt itself would misplace the table.
        EXPECT_EQ(sortedLetters(shown), sortedLetters(asQtReadsIt(page)->toPlainText()));
        EXPECT_TRUE(shown.contains(QStringLiteral("LOST")));
    }
}

TEST(PageBounds, PagesOfTablesAtRandomKeepTheirBoundsAndEveryLetterOfTheirMarkup)
{
    // Pieces of tables, lists and wrappers in every order, as Qt reads them (mending, nesting and
    // splitting tables its own way), under small limits that many of them pass.
    const char* const pieces[] = { "<table>", "</table>", "<tr>",   "</tr>",   "<td>",   "</td>",   "<td colspan=3>", "<td rowspan=4>",
                                   "<th>",    "<div>",    "</div>", "<dt>",    "<dd>",   "<span>", "</span>",         "x",
                                   "yy ",     "<p>",      "<li>",   "<ul>",    "</ul>",  "<caption>", "<tbody>",      "zzzzzz",
                                   "w&#160;", "<nobr>",   "<b>",    "</b>",    "v v " };
    // A fixed seed of 32 makes the 1,000 pages the same on each run, so a failure repeats.
    std::mt19937 random(32);
    for (int page = 0; page < 1000; ++page) {
        std::string markup;
        // Each page takes 20 to 219 pieces drawn at random, with repeats.
        for (int n = 20 + int(random() % 200); n > 0; --n)
            markup += pieces[random() % std::size(pieces)];
        fw::PageLimits limits;
        // Cost 1 to 20,000, depth 1 to 4 and word 2 to 21: small enough that many pages pass them.
        limits.tableCost = 1 + random() % 20000;
        limits.tableDepth = 1 + int(random() % 4);
        limits.word = 2 + int(random() % 20);
        // The markup is traced, so a failing page is printed in full.
        SCOPED_TRACE(markup);
        const QString raw = QString::fromStdString(markup);
        const auto document = bounded(raw, limits);
        const testx::DocumentCosts costs = testx::documentCosts(*document);
        // ASSERT stops at the first page that breaks a bound, instead of reporting the same fault
        // up to 1,000 times.
        ASSERT_LE(costs.deepestTable, limits.tableDepth);
        ASSERT_LE(costs.layoutCost, limits.tableCost);
        ASSERT_LE(costs.longestRun, limits.word);
        ASSERT_EQ(sortedLetters(document->toPlainText()), lettersOfMarkup(raw));
        document->setTextWidth(300);
        ASSERT_GT(document->size().height(), 0);
    }
}

TEST(PageBounds, TheDocumentIsBroughtWithinItsBoundsInOneEdit)
{
    // 3,000 tables that go whole and 3,000 runs that are given breaks: Qt goes over the whole
    // document after each edit, unless the edits are one.
    const std::string page = testx::pageStart() + testx::repeated("<table><tr><td>x</td></tr></table><p>" + testx::repeated("y&#160;", 60) + "</p>", 3000) + testx::kPageEnd;
    fw::PageLimits limits;
    limits.tableCost = 1;
    // A document laid out by nothing, as the viewer's is while it reads.
    QTextDocument document;
    // A page size of zero and a layout made before any edit leave the document as the viewer has
    // it while reading, so each edit counts as it would there.
    document.setPageSize(QSizeF(0, 0));
    document.documentLayout();
    document.setUndoRedoEnabled(false);
    // The markup is rewritten first; the two passes below then edit the document that Qt built
    // from it.
    document.setHtml(fw::BoundedPage(QString::fromStdString(page), limits));
    int changes = 0;
    // Connected after setHtml, so only the edits of the bounds are counted.
    QObject::connect(&document, &QTextDocument::contentsChange, [&changes] { ++changes; });
    fw::BoundTables(document, limits);
    EXPECT_EQ(testx::documentCosts(document).tables, 0);
    // With a cost of 1 every one of the 3,000 tables goes whole, in a single change.
    EXPECT_EQ(changes, 1);
    changes = 0;
    fw::BreakLongRuns(document, limits);
    // Each run of 60 letters with no-break spaces is 120 characters; after one change the longest
    // run left is exactly 100.
    EXPECT_EQ(testx::documentCosts(document).longestRun, 100);
    EXPECT_EQ(changes, 1);
    // Read whole: Qt's reading, and one edit for the bounds.
    QTextDocument read;
    read.setPageSize(QSizeF(0, 0));
    read.documentLayout();
    int readChanges = 0;
    QObject::connect(&read, &QTextDocument::contentsChange, [&readChanges] { ++readChanges; });
    fw::ReadPage(read, QString::fromStdString(page), limits);
    // ReadPage must give the same text as the steps done by hand, in at most three changes.
    EXPECT_EQ(read.toPlainText(), document.toPlainText());
    EXPECT_LE(readChanges, 3);
}
