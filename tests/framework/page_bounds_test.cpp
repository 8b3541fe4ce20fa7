// Pages from outside rewritten within their bounds before the viewer lays them out.
#include "framework/PageBounds.h"
#include "support/Repeated.h"
#include "support/TestBound.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>
#include <vector>

TEST(PageBounds, PagesAreRewrittenWithTheirNestingClosedAndWithinTheirLimits)
{
    const QString zwsp(QChar(0x200B));
    const QString acute(QChar(0x0301));
    fw::PageLimits text, elements, cells;
    text.text = 10;
    elements.elements = 2;
    cells.tableCells = 2;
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
        { "tables held to 3 levels",
          QStringLiteral("<table><tr><td>").repeated(5) + "x" + QStringLiteral("</td></tr></table>").repeated(5),
          QStringLiteral("<table><tr><td>").repeated(3) + "x" + QStringLiteral("</td></tr></table>").repeated(3), {} },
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
    };
    for (const auto& c : cases)
        EXPECT_EQ(fw::BoundedPage(c.page, c.limits).toStdString(), c.expected.toStdString()) << c.what;
}

namespace {

// The cells of the grids of every table that Qt lays out for the page: each table's rows times
// its widest row.
qint64 laidOutGridCells(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    qint64 cells = 0;
    std::vector<QTextFrame*> frames = { document.rootFrame() };
    while (!frames.empty()) {
        QTextFrame* frame = frames.back();
        frames.pop_back();
        if (const auto* table = qobject_cast<QTextTable*>(frame))
            cells += qint64(table->rows()) * table->columns();
        for (QTextFrame* child : frame->childFrames())
            frames.push_back(child);
    }
    return cells;
}

} // namespace

TEST(PageBounds, WideTablesAreCutToTheBudgetOfTheirGridsAndTheirTextFlowsOnBelow)
{
    using testx::repeated;
    const std::string cells512 = repeated("<td>x</td>", 512);
    const struct {
        const char* what;
        std::string page;
        bool whole;  // within the budget: kept whole, its grid Qt's own
    } cases[] = {
        // Each laid out for seconds or minutes before.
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
        { "cells without rows", "<table>" + cells512 + "<tr><td>y</td></tr>" + cells512 + "</table>", false },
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
        const QString page = QString::fromStdString(c.page) + QStringLiteral("<p>end</p>");
        // Read in far less than this, or the program stops here: each of these pages took Qt
        // seconds or minutes as it came.
        const testx::StepBound guard(10000, std::string("laying out ") + c.what);
        const QString bounded = fw::BoundedPage(page);
        const qint64 kept = laidOutGridCells(bounded);
        EXPECT_GT(kept, 0);
        EXPECT_LE(kept, fw::PageLimits{}.tableCells);
        if (c.whole) {
            EXPECT_EQ(kept, laidOutGridCells(page));
        }
        // What follows the tables is shown.
        QTextDocument shown;
        shown.setHtml(bounded);
        EXPECT_TRUE(shown.toPlainText().contains(QStringLiteral("end")));
    }
}
