#include "framework/PageBounds.h"

#include <QHash>
#include <QSet>
#include <QTextCursor>
#include <QTextDocument>
#include <vector>

namespace fw {

namespace {

bool isNameStart(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isNameChar(QChar c)
{
    return isNameStart(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u':' || c == u'_' || c == u'.';
}
bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }
bool isAttributeName(QStringView name)
{
    if (name.isEmpty() || !isNameStart(name.front()))
        return false;
    for (QChar c : name)
        if (!isNameChar(c))
            return false;
    return true;
}

using Names = QSet<QString>;

// Elements without content that Qt knows as such, and the others, which it would take for open
// elements unless written "<x />" and which show nothing here (the viewer loads no picture).
const Names kEmptyKept = { QStringLiteral("br"), QStringLiteral("hr") };
const Names kEmptyLeftOut = { QStringLiteral("area"),  QStringLiteral("base"),     QStringLiteral("basefont"),
                              QStringLiteral("bgsound"), QStringLiteral("col"),    QStringLiteral("embed"),
                              QStringLiteral("frame"), QStringLiteral("image"),    QStringLiteral("img"),
                              QStringLiteral("input"), QStringLiteral("isindex"),  QStringLiteral("keygen"),
                              QStringLiteral("link"),  QStringLiteral("meta"),     QStringLiteral("param"),
                              QStringLiteral("source"), QStringLiteral("spacer"),  QStringLiteral("track"),
                              QStringLiteral("wbr") };
// Start tags that end an open paragraph, as in HTML.
const Names kEndParagraph = {
    QStringLiteral("address"), QStringLiteral("article"), QStringLiteral("aside"),  QStringLiteral("blockquote"),
    QStringLiteral("center"),  QStringLiteral("dd"),      QStringLiteral("details"), QStringLiteral("dir"),
    QStringLiteral("div"),     QStringLiteral("dl"),      QStringLiteral("dt"),     QStringLiteral("fieldset"),
    QStringLiteral("figure"),  QStringLiteral("footer"),  QStringLiteral("form"),   QStringLiteral("h1"),
    QStringLiteral("h2"),      QStringLiteral("h3"),      QStringLiteral("h4"),     QStringLiteral("h5"),
    QStringLiteral("h6"),      QStringLiteral("header"),  QStringLiteral("hr"),     QStringLiteral("li"),
    QStringLiteral("main"),    QStringLiteral("menu"),    QStringLiteral("nav"),    QStringLiteral("ol"),
    QStringLiteral("p"),       QStringLiteral("pre"),     QStringLiteral("section"), QStringLiteral("table"),
    QStringLiteral("ul"),
};
// The attributes kept, and for those that are numbers, the largest value kept (a larger one is
// brought down to it) and whether a percentage is allowed. Qt lays out a page whose lengths add up
// past what its fixed-point numbers hold (about 33 million pixels) forever: 100 paragraphs with
// margins of 100000 pixels, or 200 tables with a cell padding of 100000, never show. So no style
// (sheet or attribute) is kept, and lengths stay small.
struct AttributeRule {
    int max = 0;  // 0: kept as it is
    bool percent = false;
};
const QHash<QString, AttributeRule> kAttributes = {
    { QStringLiteral("href"), {} },          { QStringLiteral("name"), {} },
    { QStringLiteral("id"), {} },            { QStringLiteral("title"), {} },
    { QStringLiteral("lang"), {} },          { QStringLiteral("dir"), {} },
    { QStringLiteral("align"), {} },         { QStringLiteral("valign"), {} },
    { QStringLiteral("color"), {} },         { QStringLiteral("bgcolor"), {} },
    { QStringLiteral("face"), {} },          { QStringLiteral("type"), {} },
    { QStringLiteral("nowrap"), {} },        { QStringLiteral("start"), { 100000, false } },
    { QStringLiteral("value"), { 100000, false } },
    { QStringLiteral("colspan"), { 32, false } }, { QStringLiteral("rowspan"), { 32, false } },
    { QStringLiteral("width"), { 1000, true } }, { QStringLiteral("height"), { 1000, true } },
    { QStringLiteral("border"), { 8, false } }, { QStringLiteral("cellpadding"), { 16, false } },
    { QStringLiteral("cellspacing"), { 16, false } }, { QStringLiteral("size"), { 7, false } },
};

// The value that the rule keeps, or a null text for a number that is none.
QString ruledValue(const AttributeRule& rule, QStringView value)
{
    if (rule.max == 0)
        return value.toString();
    QStringView v = value.trimmed();
    QString sign;
    if (v.startsWith(u'+') || v.startsWith(u'-')) {
        sign = v.first(1).toString();
        v = v.mid(1);
    }
    qsizetype digits = 0;
    while (digits < v.size() && v[digits] >= u'0' && v[digits] <= u'9')
        ++digits;
    if (digits == 0)
        return QString();
    const QStringView number = v.first(digits);
    const int kept = number.size() > 9 ? rule.max : qMin(number.toInt(), rule.max);
    const bool percent = rule.percent && v.mid(digits).trimmed().startsWith(u'%');
    QString out = sign == u"+" ? sign : QString();
    out += QString::number(percent ? qMin(kept, 100) : kept);
    if (percent)
        out += u'%';
    return out;
}

const Names kRowGroups = { QStringLiteral("thead"), QStringLiteral("tbody"), QStringLiteral("tfoot") };
const Names kTableParts = { QStringLiteral("tr"),    QStringLiteral("td"),    QStringLiteral("th"),
                            QStringLiteral("thead"), QStringLiteral("tbody"), QStringLiteral("tfoot"),
                            QStringLiteral("caption"), QStringLiteral("colgroup") };

class Rewriter {
    // A table's grid as Qt lays it out: its rows, each as wide as the widest one (a cell spanning
    // columns counts each of them), a cell spanning rows holding its columns in the rows below it,
    // so that the cells there go further right. For each column, the cell last placed over it:
    // its row, and the rows and columns it spans.
    struct Span {
        int row = 0, rows = 0, columns = 0;
    };
    struct Grid {
        int rows = 0, columns = 0;
        int column = 0;  // where the next cell of the last row goes
        std::vector<Span> spans;
        qint64 area() const { return qint64(rows) * columns; }
    };

public:
    Rewriter(const QString& html, const PageLimits& limits)
        : in_(html)
        , limits_(limits)
    {
        out_.reserve(html.size() + 64);
    }

    QString run()
    {
        const qsizetype n = in_.size();
        qsizetype i = 0;
        while (i < n) {
            qsizetype lt = in_.indexOf(u'<', i);
            if (lt < 0)
                lt = n;
            text(in_.mid(i, lt - i));
            if (lt >= n)
                break;
            if (full_)
                break;
            i = lt;
            const QChar next = i + 1 < n ? in_[i + 1] : QChar();
            if (in_.mid(i).startsWith(u"<!--")) {
                const qsizetype end = in_.indexOf(u"-->", i + 4);
                i = end < 0 ? n : end + 3;
            } else if (next == u'!' || next == u'?') {
                const qsizetype end = in_.indexOf(u'>', i);
                i = end < 0 ? n : end + 1;
            } else if (next == u'/' && i + 2 < n && isNameStart(in_[i + 2])) {
                i = endTag(i + 2);
            } else if (isNameStart(next)) {
                i = startTag(i + 1);
            } else {
                out_ += u"&lt;";
                ++i;
            }
        }
        while (!open_.empty())
            pop();
        return out_;
    }

private:
    // Text between tags, within the page's budget of characters, with at most `marks` combining
    // marks in a row: Qt lays out a long run of marks at a cost that grows with the square of its
    // length. Runs of marks go on across tags, as they do on the page; a character reference counts
    // as the character it stands for and is never cut. Text that comes among a table's rows, where
    // Qt would not show it, is given a cell.
    void text(QStringView piece)
    {
        const qsizetype n = piece.size();
        if (n > 0 && !full_ && textChars_ < limits_.text && amongRows() && !blank(piece))
            openImpliedCell();
        qsizetype copied = 0;
        auto leaveOut = [&](qsizetype from, qsizetype to) {
            out_ += piece.mid(copied, from - copied);
            copied = to;
        };
        for (qsizetype k = 0; k < n; ++k) {
            if (textChars_ >= limits_.text) {
                leaveOut(k, n);
                full_ = true;
                break;
            }
            const QChar c = piece[k];
            qsizetype last = k;
            char32_t code = c.unicode();
            if (c.isHighSurrogate() && k + 1 < n && piece[k + 1].isLowSurrogate()) {
                code = QChar::surrogateToUcs4(c, piece[k + 1]);
                last = k + 1;
            } else if (c == u'&') {
                last = reference(piece, k, &code);
            }
            ++textChars_;
            const QChar::Category category = QChar::category(code);
            if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
                || category == QChar::Mark_Enclosing) {
                if (++marks_ > limits_.marks) {
                    leaveOut(k, last + 1);
                    k = last;
                    continue;
                }
            } else {
                marks_ = 0;
            }
            k = last;
        }
        out_ += piece.mid(copied);
    }

    static bool blank(QStringView piece)
    {
        for (QChar c : piece)
            if (!c.isSpace())
                return false;
        return true;
    }

    // The character reference at `at` ("&#233;", "&#xE9;", "&eacute;"): where it ends, and the
    // character of a numeric one in *code (a named one counts as a letter). A "&" that starts
    // none stands for itself.
    static qsizetype reference(QStringView piece, qsizetype at, char32_t* code)
    {
        qsizetype end = at + 1;
        while (end < piece.size() && end - at <= 32 && (piece[end].isLetterOrNumber() || piece[end] == u'#'))
            ++end;
        if (end >= piece.size() || piece[end] != u';' || end == at + 1)
            return at;
        const QStringView body = piece.mid(at + 1, end - at - 1);
        *code = u'a';
        if (body.startsWith(u'#')) {
            bool ok = false;
            const bool hex = body.size() > 1 && (body[1] == u'x' || body[1] == u'X');
            const uint value = body.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            if (ok && value <= 0x10FFFF)
                *code = value;
        }
        return end;
    }

    qsizetype nameEnd(qsizetype at) const
    {
        while (at < in_.size() && isNameChar(in_[at]))
            ++at;
        return at;
    }
    qsizetype skipBlanks(qsizetype at) const
    {
        while (at < in_.size() && isBlank(in_[at]))
            ++at;
        return at;
    }

    // The tag whose name starts at `at`: its attributes read, then the element kept or left out.
    // Where the tag ends.
    qsizetype startTag(qsizetype at)
    {
        const qsizetype n = in_.size();
        qsizetype q = nameEnd(at);
        const QString name = in_.mid(at, q - at).toString().toLower();
        QString attributes;
        int count = 0;
        bool empty = false;
        // The cell's spans as written below (Qt takes a span below 1 as 1).
        int columnSpan = 1, rowSpan = 1;
        for (;;) {
            q = skipBlanks(q);
            if (q >= n)
                return n;  // a tag cut short: the rest of the page goes with it
            if (in_[q] == u'>') {
                ++q;
                break;
            }
            if (in_[q] == u'/') {
                ++q;
                if (q < n && in_[q] == u'>') {
                    empty = true;
                    ++q;
                    break;
                }
                continue;
            }
            const qsizetype a = q;
            while (q < n && !isBlank(in_[q]) && in_[q] != u'>' && in_[q] != u'/' && in_[q] != u'=')
                ++q;
            if (q == a) {
                ++q;
                continue;
            }
            const QStringView attribute = in_.mid(a, q - a);
            q = skipBlanks(q);
            QStringView value;
            bool hasValue = false;
            if (q < n && in_[q] == u'=') {
                q = skipBlanks(q + 1);
                if (q < n && (in_[q] == u'"' || in_[q] == u'\'')) {
                    const qsizetype close = in_.indexOf(in_[q], q + 1);
                    if (close < 0)
                        return n;
                    value = in_.mid(q + 1, close - q - 1);
                    q = close + 1;
                } else {
                    const qsizetype v = q;
                    while (q < n && !isBlank(in_[q]) && in_[q] != u'>')
                        ++q;
                    value = in_.mid(v, q - v);
                }
                hasValue = true;
            }
            if (count < limits_.attributes && isAttributeName(attribute) && value.size() <= limits_.attributeChars) {
                const QString key = attribute.toString().toLower();
                const auto rule = kAttributes.constFind(key);
                const QString kept = rule == kAttributes.constEnd() ? QString() : ruledValue(*rule, value);
                if (!kept.isNull() || (rule != kAttributes.constEnd() && !hasValue && rule->max == 0)) {
                    if (key == u"colspan")
                        columnSpan = qMax(1, kept.toInt());
                    else if (key == u"rowspan")
                        rowSpan = qMax(1, kept.toInt());
                    ++count;
                    attributes += u' ' + key;
                    if (hasValue)
                        attributes += QStringLiteral("=\"") + escaped(kept) + u'"';
                }
            }
        }

        if (name == u"script" || name == u"style" || name == u"title")
            return rawText(name, attributes, q);
        if (kEmptyLeftOut.contains(name))
            return q;
        if (kEmptyKept.contains(name)) {
            if (name == u"hr")
                endParagraph();
            if (elements_ < limits_.elements) {
                ++elements_;
                out_ += u'<' + name + attributes + QStringLiteral(" />");
            }
            return q;
        }
        // Parts of a table only inside a table that is kept (before they end anything open), and
        // in their places.
        const bool tablePart = kTableParts.contains(name);
        const bool strayPart = tablePart && (tables_ == 0 || leftOut_.value(QStringLiteral("table")) > 0);
        if (!strayPart)
            impliedEnds(name);
        if (strayPart || ((tablePart || name == u"table") && !inItsPlace(name)) || !keep(name, columnSpan, rowSpan)) {
            // Its end tag, when it comes, is left out too. (Left out for depth, it is deeper than
            // every element kept.)
            if (!empty)
                ++leftOut_[name];
            return q;
        }
        ++elements_;
        // Qt reads "<x/>" as an element closed at once, as XHTML does.
        if (empty) {
            out_ += u'<' + name + attributes + QStringLiteral(" />");
            return q;
        }
        out_ += u'<' + name + attributes + u'>';
        open_.push_back(name);
        if (name == u"table") {
            ++tables_;
            grids_.emplace_back();
        }
        return q;
    }

    // Scripts and style sheets are left out whole, and a title is kept as text. Where the
    // element ends.
    qsizetype rawText(const QString& name, const QString& attributes, qsizetype from)
    {
        const QString closing = QStringLiteral("</") + name;
        qsizetype end = in_.indexOf(closing, from, Qt::CaseInsensitive);
        const QStringView content = in_.mid(from, (end < 0 ? in_.size() : end) - from);
        const qsizetype after = end < 0 ? in_.size() : in_.indexOf(u'>', end);
        const qsizetype next = after < 0 ? in_.size() : after + 1;
        if (name != u"title" || elements_ >= limits_.elements || int(open_.size()) >= limits_.depth)
            return next;
        QString text = content.toString();
        text.replace(u'<', QStringLiteral("&lt;"));
        out_ += u'<' + name + attributes + u'>' + text + QStringLiteral("</title>");
        ++elements_;
        return next;
    }

    // The end tag whose name starts at `at`: it closes the innermost open element of its name and
    // everything inside it. Where the tag ends.
    qsizetype endTag(qsizetype at)
    {
        const qsizetype q = nameEnd(at);
        const QString name = in_.mid(at, q - at).toString().toLower();
        const qsizetype close = in_.indexOf(u'>', q);
        const qsizetype next = close < 0 ? in_.size() : close + 1;
        if (const auto left = leftOut_.find(name); left != leftOut_.end() && *left > 0) {
            --*left;
            return next;
        }
        for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
            if (*it == name) {
                popThrough(open_.size() - 1 - size_t(it - open_.rbegin()));
                break;
            }
        }
        return next;
    }

    bool keep(const QString& name, int columnSpan, int rowSpan)
    {
        // A table or a row group keeps room for a row and a cell, a row for a cell: text in a
        // table shows only in its cells.
        const int room = name == u"table" || kRowGroups.contains(name) ? 3 : name == u"tr" ? 2 : 1;
        if (elements_ + room > limits_.elements || int(open_.size()) + room > limits_.depth)
            return false;
        if (name == u"table")
            return gridCells_ < limits_.gridCells && leftOut_.value(name) == 0;
        // Qt ends a table at a definition term or description in it and starts another with the
        // rest of the row: that row counts twice.
        if ((name == u"dt" || name == u"dd") && !grids_.empty()) {
            if (gridCells_ + grids_.back().columns > limits_.gridCells)
                return false;
            gridCells_ += grids_.back().columns;
        }
        const bool row = name == u"tr";
        if ((row || name == u"td" || name == u"th") && !(row ? startRow() : placeCell(columnSpan, rowSpan))) {
            // Text in a table costs more than elsewhere: what follows the last row or cell kept
            // goes below the tables.
            closeTables();
            return false;
        }
        return true;
    }

    // A new row in the innermost table, as wide as its widest row; false when the grids would
    // pass their budget.
    bool startRow()
    {
        Grid& g = grids_.back();
        if (!charge(g, g.rows + 1, g.columns))
            return false;
        ++g.rows;
        g.column = 0;
        return true;
    }

    // A cell in the last row of the innermost table, after the columns that cells of the rows
    // above still span; false when the grids would pass their budget.
    bool placeCell(int columnSpan, int rowSpan)
    {
        Grid& g = grids_.back();
        const int row = g.rows - 1;
        int column = g.column;
        while (column < int(g.spans.size()) && g.spans[size_t(column)].row + g.spans[size_t(column)].rows > row)
            column += g.spans[size_t(column)].columns;
        if (!charge(g, g.rows, qMax(g.columns, column + columnSpan)))
            return false;
        g.columns = qMax(g.columns, column + columnSpan);
        g.spans.resize(size_t(g.columns));
        for (int c = column; c < column + columnSpan; ++c)
            g.spans[size_t(c)] = { row, rowSpan, columnSpan };
        g.column = column + columnSpan;
        return true;
    }

    // Counts the table's grid at its new size against the budget of all the tables' cells.
    bool charge(const Grid& g, int rows, int columns)
    {
        const qint64 total = gridCells_ - g.area() + qint64(rows) * columns;
        if (total > limits_.gridCells)
            return false;
        gridCells_ = total;
        return true;
    }

    // Whether the part of a table (or a table) stands where it may, as Qt reads tables: a row in a
    // table or a row group, a cell in a row (one that comes in a table or a row group is given a
    // row first, as Qt gives it one), a row group, a caption or a column group in a table. A part
    // out of its place is left out: Qt would make tables of its own for it, or read it into
    // another table than the one it stands in. A table that comes among another's rows is given a
    // cell there.
    bool inItsPlace(const QString& name)
    {
        const QString inner = open_.empty() ? QString() : open_.back();
        if (name == u"table") {
            if (amongRows())
                openImpliedCell();
            return true;
        }
        if (name == u"tr")
            return inner == u"table" || kRowGroups.contains(inner);
        if (name == u"td" || name == u"th")
            return inner == u"tr" || ((inner == u"table" || kRowGroups.contains(inner)) && openImpliedRow());
        return inner == u"table";
    }

    // Whether the innermost open element holds a table's rows or cells, where Qt shows no text.
    bool amongRows() const
    {
        static const Names holders = { QStringLiteral("table"), QStringLiteral("thead"), QStringLiteral("tbody"),
                                       QStringLiteral("tfoot"), QStringLiteral("tr"),    QStringLiteral("colgroup") };
        return !open_.empty() && holders.contains(open_.back());
    }

    // The row of a cell that comes in a table or a row group.
    bool openImpliedRow()
    {
        const QString row = QStringLiteral("tr");
        if (!keep(row, 1, 1))
            return false;
        ++elements_;
        out_ += QStringLiteral("<tr>");
        open_.push_back(row);
        return true;
    }

    // A cell, and its row where it needs one, for what comes among a table's rows; where none can
    // be opened, the tables end there, and what comes next stands below them.
    void openImpliedCell()
    {
        if (open_.back() == u"colgroup")
            pop();
        const QString cell = QStringLiteral("td");
        if ((open_.back() != u"tr" && !openImpliedRow()) || !keep(cell, 1, 1)) {
            closeTables();
            return;
        }
        ++elements_;
        out_ += QStringLiteral("<td>");
        open_.push_back(cell);
    }

    // HTML's implied end tags: a new list item ends the one before it, and so on.
    void impliedEnds(const QString& name)
    {
        static const Names item = { QStringLiteral("li") };
        static const Names list = { QStringLiteral("ul"), QStringLiteral("ol"), QStringLiteral("menu"),
                                    QStringLiteral("dir"), QStringLiteral("table"), QStringLiteral("td"),
                                    QStringLiteral("th") };
        static const Names term = { QStringLiteral("dt"), QStringLiteral("dd") };
        static const Names definitions = { QStringLiteral("dl"), QStringLiteral("table"), QStringLiteral("td"),
                                           QStringLiteral("th") };
        static const Names option = { QStringLiteral("option") };
        static const Names select = { QStringLiteral("select"), QStringLiteral("datalist"),
                                      QStringLiteral("optgroup") };
        static const Names row = { QStringLiteral("tr") };
        static const Names rowGroup = { QStringLiteral("table"), QStringLiteral("thead"), QStringLiteral("tbody"),
                                        QStringLiteral("tfoot") };
        static const Names cell = { QStringLiteral("td"), QStringLiteral("th") };
        static const Names cellScope = { QStringLiteral("tr"), QStringLiteral("table") };
        static const Names table = { QStringLiteral("table") };
        static const Names caption = { QStringLiteral("caption") };
        if (kEndParagraph.contains(name))
            endParagraph();
        // A caption ends where the table's other parts begin.
        if (kTableParts.contains(name))
            closeWithin(caption, table);
        if (name == u"li")
            closeWithin(item, list);
        else if (name == u"dt" || name == u"dd")
            closeWithin(term, definitions);
        else if (name == u"option")
            closeWithin(option, select);
        else if (name == u"tr")
            closeWithin(row, rowGroup);
        else if (name == u"td" || name == u"th")
            closeWithin(cell, cellScope);
        else if (kRowGroups.contains(name))
            closeWithin(kRowGroups, table);
    }

    void endParagraph()
    {
        static const Names paragraph = { QStringLiteral("p") };
        static const Names scope = { QStringLiteral("table"),  QStringLiteral("td"),     QStringLiteral("th"),
                                     QStringLiteral("caption"), QStringLiteral("button"), QStringLiteral("object"),
                                     QStringLiteral("html") };
        closeWithin(paragraph, scope);
    }

    // Closes the innermost open element named in `targets` that lies inside every element named
    // in `scope`.
    void closeWithin(const Names& targets, const Names& scope)
    {
        for (size_t k = open_.size(); k-- > 0;) {
            if (targets.contains(open_[k])) {
                popThrough(k);
                return;
            }
            if (scope.contains(open_[k]))
                return;
        }
    }

    void closeTables()
    {
        for (size_t k = 0; k < open_.size(); ++k) {
            if (open_[k] == u"table") {
                popThrough(k);
                return;
            }
        }
    }

    void popThrough(size_t index)
    {
        while (open_.size() > index)
            pop();
    }
    void pop()
    {
        const QString name = std::move(open_.back());
        open_.pop_back();
        if (name == u"table") {
            --tables_;
            grids_.pop_back();
        }
        out_ += QStringLiteral("</") + name + u'>';
    }

    static QString escaped(QStringView value)
    {
        QString out;
        out.reserve(value.size());
        for (QChar c : value) {
            if (c == u'"')
                out += QStringLiteral("&quot;");
            else if (c == u'<')
                out += QStringLiteral("&lt;");
            else if (c == u'>')
                out += QStringLiteral("&gt;");
            else
                out += c;
        }
        return out;
    }

    QStringView in_;
    PageLimits limits_;
    QString out_;
    std::vector<QString> open_;
    QHash<QString, int> leftOut_;
    int tables_ = 0;
    std::vector<Grid> grids_;  // of the tables open, innermost last
    qint64 gridCells_ = 0;     // the cells of every table's grid so far
    int elements_ = 0;
    int marks_ = 0;
    qsizetype textChars_ = 0;
    bool full_ = false;
};

} // namespace

QString BoundedPage(const QString& html, const PageLimits& limits) { return Rewriter(html, limits).run(); }

void ReadPage(QTextDocument& document, const QString& html, const PageLimits& limits)
{
    // A page read is not edited: the cuts keep nothing to undo.
    document.setUndoRedoEnabled(false);
    document.setHtml(BoundedPage(html, limits));
    // The breaks and the cuts are one edit: Qt goes over the document once, at its end. The
    // breaks come first, so that the tables are charged for them, and text that leaves a table
    // keeps them.
    QTextCursor edit(&document);
    edit.beginEditBlock();
    BreakLongRuns(document, limits);
    BoundTables(document, limits);
    edit.endEditBlock();
}

} // namespace fw
