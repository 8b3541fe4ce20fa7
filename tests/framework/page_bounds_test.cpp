// Pages from outside read within their bounds before the viewer lays them out: their markup
// rewritten, then the tables of the document that Qt built from it cut.
#include "framework/PageBounds.h"
#include "support/DocumentCosts.h"
#include "support/Pages.h"
#include "support/Repeated.h"
#include "support/TestBound.h"

#include <QRegularExpression>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <random>

TEST(PageBounds, PagesAreRewrittenWithTheirNestingClosedAndWithinTheirLimits)
{
    const QString zwsp(QChar(0x200B));
    const QString acute(QChar(0x0301));
    fw::PageLimits text, elements, cells, split;
    text.text = 10;
    elements.elements = 2;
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
          "<table><tr><div><td>a</div><table><tr><td>b</table>c</table>", "<table><tr><div>a</div>bc</tr></table>", {} },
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
        { "a long word offers a break every 100 characters", QString(250, u'x'),
          QString(100, u'x') + zwsp + QString(100, u'x') + zwsp + QString(50, u'x'), {} },
        { "a word goes on across tags", QString(60, u'x') + "<b>" + QString(60, u'y') + "</b> z",
          QString(60, u'x') + "<b>" + QString(40, u'y') + zwsp + QString(20, u'y') + "</b> z", {} },
        { "references are never cut", QString(99, u'x') + "&amp;&#x41;", QString(99, u'x') + "&amp;" + zwsp + "&#x41;", {} },
        { "30 combining marks in a row", "a" + acute.repeated(40) + " b" + acute, "a" + acute.repeated(30) + " b" + acute, {} },
        { "marks written as references", "a" + QStringLiteral("&#x301;").repeated(40),
          "a" + QStringLiteral("&#x301;").repeated(30), {} },
        { "a cut tag ends the page", "x<b title='y", "x", {} },
        { "text within its budget", "0123456789abc<b>d</b>", "0123456789", text },
        { "elements within their budget", "<p>a</p><p>b</p><p>c</p>", "<p>a</p><p>b</p>c", elements },
        { "cells within their budget, what follows below the tables", "<table><tr><td>a<td>b<td>c</table>d",
          "<table><tr><td>a</td><td>b</td></tr></table>cd", cells },
        { "a definition term in a table counts its row again", "<table><tr><td>a<td>b<tr><td>c<dt>d<dt>e</table>",
          "<table><tr><td>a</td><td>b</td></tr><tr><td>c<dt>d</dt>e</td></tr></table>", split },
    };
    for (const auto& c : cases)
        EXPECT_EQ(fw::BoundedPage(c.page, c.limits).toStdString(), c.expected.toStdString()) << c.what;
}


namespace {

// The letters of a text, without its blanks and the breaks that the rewriting offers in long
// words, sorted: the same letters wherever they went.
QString sortedLetters(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("[\\s\\x{200B}]")));
    std::sort(text.begin(), text.end());
    return text;
}

// The letters of a page's text: its markup without its title and its tags.
QString lettersOfMarkup(const QString& page)
{
    QString text = page;
    text.remove(QRegularExpression(QStringLiteral("<title>.*</title>")));
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    return sortedLetters(text);
}

// The document's text with its paragraphs joined by "|".
QString lines(const QTextDocument& document) { return document.toPlainText().replace(u'\n', u'|'); }

} // namespace

TEST(PageBounds, TheTablesThatQtBuildsAreCutToTheirBoundsWithAllTheirText)
{
    using testx::repeated;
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
        // Qt splits the table at the term, and the row counts in both parts: 2,080 cells.
        { "a grid of 2,048 cells split by a definition term",
          "<table>" + repeated("<tr>" + repeated("<td>x", 32), 63) + "<tr>" + repeated("<td>x", 16) + "<td>y<dt>z" + repeated("<td>x", 15)
              + "</table>",
          false },
        // Each level of tables multiplies the cost of the text in them: 1.1 to 3.4 seconds.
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
        { "cells without rows", "<table>" + cells512 + "<tr><td>y</td></tr>" + cells512 + "</table>", true },
        { "tables in every cell of a wide table",
          "<table><tr>" + repeated("<td><table><tr>" + repeated("<td>x", 64) + "</tr><tr><td>y</td></tr></table></td>", 64)
              + "</tr></table>",
          false },
        { "a table of 32 by 64", "<table>" + repeated("<tr>" + repeated("<td>x", 64), 32) + "</table>", true },
        { "spans that push cells right",
          "<table><tr><td rowspan=3 colspan=2>a<td>b<tr><td>c<tr><td>d<td rowspan=2>e<tr><td>f<td>g</table>", true },
        { "tables inside tables", repeated("<table><tr><td>x<td>", 3) + "y" + repeated("</table>", 3), true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString page = QString::fromStdString(testx::pageStart() + c.body + "<p>end</p>" + testx::kPageEnd);
        // Read and laid out in far less than this, or the program stops here.
        const testx::StepBound guard(10000, std::string("reading and laying out ") + c.what);
        QTextDocument bounded;
        fw::ReadPage(bounded, page);
        const testx::DocumentCosts costs = testx::documentCosts(bounded);
        EXPECT_LE(costs.deepestTable, 3);
        EXPECT_GT(costs.gridCells, 0);
        EXPECT_LE(costs.gridCells, 2048);
        EXPECT_LE(costs.tableText, 32768);
        // Every letter is shown, and the page still ends as it did.
        EXPECT_EQ(sortedLetters(bounded.toPlainText()), lettersOfMarkup(page));
        EXPECT_TRUE(bounded.toPlainText().trimmed().endsWith(QStringLiteral("end")));
        // The markup alone, as Qt reads it, passes a bound of the document, or is the same.
        QTextDocument markupOnly;
        markupOnly.setHtml(fw::BoundedPage(page));
        const testx::DocumentCosts read = testx::documentCosts(markupOnly);
        if (c.whole) {
            EXPECT_EQ(costs.deepestTable, read.deepestTable);
            EXPECT_EQ(costs.gridCells, read.gridCells);
            EXPECT_EQ(costs.tableText, read.tableText);
        } else {
            EXPECT_TRUE(read.deepestTable > 3 || read.gridCells > 2048 || read.tableText > 32768)
                << read.deepestTable << " levels, " << read.gridCells << " cells, " << read.tableText << " characters";
        }
        bounded.setTextWidth(536);
        EXPECT_GT(bounded.size().height(), 0);
    }
}

TEST(PageBounds, WhatPassesABoundFlowsOnBelowItsOutermostTableOrStaysInItsPlace)
{
    fw::PageLimits oneLevel, fourCells, twoCells, oneCell, text;
    oneLevel.tableDepth = 1;
    fourCells.tableCells = 4;
    twoCells.tableCells = 2;
    oneCell.tableCells = 1;
    text.tableText = 16;
    const struct {
        const char* what;
        const char* page;
        fw::PageLimits limits;
        const char* shown;  // the document's paragraphs, joined by "|"
        int tables;         // how many are left
    } cases[] = {
        { "rows past the budget go below the table, before what follows it",
          "<p>before</p><table><tr><td>a<td>b<tr><td>c<td>d<tr><td>e<td>f</table><p>after</p>", fourCells,
          "before|a|b|c|d|e|f|after", 1 },
        { "a table deeper than the limit becomes its text, in its place",
          "<table><tr><td>a<table><tr><td>b<td>c</table>d</table>e", oneLevel, "|a|b|c|d|e", 1 },
        { "a cut inside a table inside a table goes below the outermost one",
          "<table><tr><td>a<table><tr><td>b<tr><td>c</table>d</table>e", twoCells, "|a|b|d|c|e", 2 },
        { "a table of which no row fits goes whole, its text in its place", "x<table><tr><td>a<td>b</table>y", oneCell, "x|a|b|y", 0 },
        { "text one level deeper counts twice", "<table><tr><td>aaaa<table><tr><td>bbbb<tr><td>cccc</table></table>", text,
          "|aaaa|bbbb||cccc", 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTextDocument document;
        fw::ReadPage(document, QString::fromLatin1(c.page), c.limits);
        EXPECT_EQ(lines(document).toStdString(), c.shown);
        EXPECT_EQ(testx::documentCosts(document).tables, c.tables);
    }
}

TEST(PageBounds, PagesOfTablesAtRandomKeepTheirBoundsAndTheirText)
{
    // Pieces of tables, lists and wrappers in every order, as Qt reads them (mending, nesting and
    // splitting tables its own way), under small limits that many of them pass.
    const char* const pieces[] = { "<table>", "</table>", "<tr>",   "</tr>",   "<td>",   "</td>",   "<td colspan=3>", "<td rowspan=4>",
                                   "<th>",    "<div>",    "</div>", "<dt>",    "<dd>",   "<span>", "</span>",         "x",
                                   "yy ",     "<p>",      "<li>",   "<ul>",    "</ul>",  "<caption>", "<tbody>",      "zzzzzz" };
    std::mt19937 random(32);
    for (int page = 0; page < 1000; ++page) {
        std::string markup;
        for (int n = 20 + int(random() % 200); n > 0; --n)
            markup += pieces[random() % std::size(pieces)];
        fw::PageLimits limits;
        limits.tableCells = 1 + random() % 40;
        limits.tableText = 1 + random() % 200;
        limits.tableDepth = 1 + int(random() % 4);
        SCOPED_TRACE(markup);
        const QString rewritten = fw::BoundedPage(QString::fromStdString(markup), limits);
        QTextDocument bounded, asQtReadsIt;
        fw::ReadPage(bounded, QString::fromStdString(markup), limits);
        asQtReadsIt.setHtml(rewritten);
        const testx::DocumentCosts costs = testx::documentCosts(bounded);
        ASSERT_LE(costs.deepestTable, limits.tableDepth);
        ASSERT_LE(costs.gridCells, limits.tableCells);
        ASSERT_LE(costs.tableText, limits.tableText);
        ASSERT_EQ(sortedLetters(bounded.toPlainText()), sortedLetters(asQtReadsIt.toPlainText()));
        bounded.setTextWidth(300);
        ASSERT_GT(bounded.size().height(), 0);
    }
}
