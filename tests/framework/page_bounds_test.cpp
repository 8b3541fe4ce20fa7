// Pages from outside rewritten within their bounds before the viewer lays them out.
#include "framework/PageBounds.h"

#include <gtest/gtest.h>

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
