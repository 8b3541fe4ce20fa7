// What laying out a document will cost, read off the document that Qt built: its tables (every
// frame counts as one), the deepest of them, the places of all its tables' grids (rows times
// columns), what laying out its tables costs, and its longest run of characters without a place
// where Qt's layout may break a line.
//
// The cost, measured on Qt's layout: a cell of a table one level deep costs as much as 300 Latin
// letters outside tables, a paragraph in it as much as 80 of them, and a character of its text as
// much as 2 of them (Latin, Greek and Cyrillic letters, digits, blanks and punctuation), 12
// (right-to-left and other scripts) or 20 (Chinese, Japanese, Korean, Thai and the like); all
// twice as much for each level deeper.
#pragma once
#include <QChar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <utility>
#include <vector>

namespace testx {

struct DocumentCosts {
    int tables = 0;
    int deepestTable = 0;
    qint64 gridCells = 0;
    qint64 layoutCost = 0;
    qsizetype longestRun = 0;
};

// What a character weighs outside tables.
inline qint64 characterWeight(char32_t c)
{
    switch (QChar::script(c)) {
    case QChar::Script_Common:
    case QChar::Script_Inherited:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
    case QChar::Script_Armenian:
    case QChar::Script_Georgian:
        return 1;
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Hangul:
    case QChar::Script_Bopomofo:
    case QChar::Script_Yi:
    case QChar::Script_Thai:
    case QChar::Script_Lao:
    case QChar::Script_Khmer:
    case QChar::Script_Myanmar:
        return 10;
    default:
        return 6;
    }
}

// The longest run of a text between two places where a line may break, as Qt finds them.
inline qsizetype longestRun(const QString& text)
{
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    qsizetype longest = 0, last = 0;
    for (qsizetype next = lines.toNextBoundary(); next >= 0; next = lines.toNextBoundary()) {
        longest = qMax(longest, next - last);
        last = next;
    }
    return longest;
}

inline DocumentCosts documentCosts(const QTextDocument& document)
{
    DocumentCosts costs;
    // The level of the innermost table around each position, from the frames' positions.
    std::vector<std::pair<QTextFrame*, int>> frames;
    std::vector<int> level(size_t(document.characterCount()) + 1, 0);
    for (QTextFrame* frame : document.rootFrame()->childFrames())
        frames.emplace_back(frame, 1);
    while (!frames.empty()) {
        const auto [frame, depth] = frames.back();
        frames.pop_back();
        ++costs.tables;
        costs.deepestTable = qMax(costs.deepestTable, depth);
        const qint64 places = [frame] {
            const auto* table = qobject_cast<QTextTable*>(frame);
            return table ? qint64(table->rows()) * table->columns() : 1;
        }();
        if (qobject_cast<QTextTable*>(frame))
            costs.gridCells += places;
        costs.layoutCost += places * (qint64(300) << (depth - 1));
        for (int p = frame->firstPosition(); p <= frame->lastPosition(); ++p)
            level[size_t(p)] = qMax(level[size_t(p)], depth);
        for (QTextFrame* inner : frame->childFrames())
            frames.emplace_back(inner, depth + 1);
    }
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        if (const int depth = level[size_t(block.position())]; depth > 0)
            costs.layoutCost += qint64(40) << depth;
        for (qsizetype i = 0; i < text.size(); ++i) {
            char32_t c = text[i].unicode();
            const qsizetype at = i;
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                c = QChar::surrogateToUcs4(text[i], text[i + 1]);
                ++i;
            }
            const int depth = level[size_t(block.position() + at)];
            if (depth > 0)
                costs.layoutCost += characterWeight(c) << depth;
        }
        if (!block.blockFormat().nonBreakableLines())
            costs.longestRun = qMax(costs.longestRun, longestRun(text));
    }
    return costs;
}

} // namespace testx
