// Lines that offer a place to break them (fw::BreakLongRuns): Qt lays out a line that it cannot
// break at a cost that grows with the square of its length, at every new width.
#include "framework/PageBounds.h"

#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <vector>

namespace fw {

namespace {

// Where zero-width spaces go in the text so that no run between two places where Qt's line
// breaking rules let a line break, the spaces counted, passes `word` characters. Never inside a
// letter with its marks, nor inside a surrogate pair.
std::vector<qsizetype> breaksNeeded(const QString& text, int word)
{
    std::vector<qsizetype> places;
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, text);
    // The space itself counts in the run that it ends.
    const qsizetype step = qMax(1, word - 1);
    qsizetype last = 0;
    for (qsizetype next = lines.toNextBoundary(); next >= 0; next = lines.toNextBoundary()) {
        while (next - last > word) {
            letters.setPosition(last + step);
            qsizetype at = letters.isAtBoundary() ? last + step : letters.toPreviousBoundary();
            if (at <= last) {
                letters.setPosition(last + step);
                at = letters.toNextBoundary();
            }
            if (at < 0 || at >= next)
                break;
            places.push_back(at);
            last = at;
        }
        last = next;
    }
    return places;
}

} // namespace

void BreakLongRuns(QTextDocument& document, const PageLimits& limits)
{
    if (limits.word < 1)
        return;
    QTextCursor edit(&document);
    bool editing = false;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A preformatted line is not wrapped: Qt lays it out at once, however long.
        if (block.blockFormat().nonBreakableLines() || block.length() <= limits.word)
            continue;
        const std::vector<qsizetype> places = breaksNeeded(block.text(), limits.word);
        if (places.empty())
            continue;
        if (!editing) {
            edit.beginEditBlock();
            editing = true;
        }
        QTextCursor cursor(&document);
        for (auto at = places.rbegin(); at != places.rend(); ++at) {
            cursor.setPosition(block.position() + int(*at));
            cursor.insertText(QString(QChar(0x200B)));
        }
    }
    if (editing)
        edit.endEditBlock();
}

} // namespace fw
