// The tables of a document that Qt read from a page, cut to their bounds before anything lays
// them out (fw::BoundTables).
#include "framework/PageBounds.h"

#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace fw {

namespace {

class TableCutter {
public:
    TableCutter(QTextDocument& document, const PageLimits& limits)
        : document_(document)
        , limits_(limits)
        , cells_(limits.tableCells)
        , text_(limits.tableText)
    {
    }

    void run()
    {
        // Cutting a table changes nothing outside it but the positions after it, so the
        // outermost frames stay what they were. The cuts make one edit: Qt reads the whole
        // document again after each edit that takes a frame out.
        QTextCursor edit(&document_);
        edit.beginEditBlock();
        const QList<QTextFrame*> outermost = document_.rootFrame()->childFrames();
        for (QTextFrame* frame : outermost) {
            if (limits_.tableDepth < 1) {
                flattenInPlace(frame);
                continue;
            }
            // Where it stands, for its text if it goes whole.
            const int place = frame->firstPosition() - 1;
            QStringList below;
            if (bound(frame, 1, below))
                insertLines(frame->lastPosition() + 1, below);
            else
                insertLines(place, below);
        }
        edit.endEditBlock();
    }

private:
    // Bounds the frame at the level given (1: outermost) and those inside it. False when it had
    // to go whole; what goes below its outermost table is added to `below`.
    bool bound(QTextFrame* frame, int level, QStringList& below)
    {
        if (level >= limits_.tableDepth) {
            for (QTextFrame* inner : frame->childFrames())
                flattenInPlace(inner);
        }
        auto* table = qobject_cast<QTextTable*>(frame);
        const int rows = table ? table->rows() : 1;
        const qint64 columns = table ? table->columns() : 1;
        const QList<int> starts = table ? rowStarts(table) : QList<int>();
        const QList<qint64> rowText = table ? ownTextOfRows(table, starts) : QList<qint64>{ ownText(frame) };
        const qint64 weight = qint64(1) << qMin(level - 1, 32);
        int kept = 0;
        qint64 text = 0;
        while (kept < rows && (kept + 1) * columns <= cells_ && text + rowText[kept] * weight <= text_) {
            text += rowText[kept] * weight;
            ++kept;
        }
        if (kept == 0) {
            below += linesBetween(frame->firstPosition(), frame->lastPosition());
            remove(frame);
            return false;
        }
        if (kept < rows) {
            const QStringList cut = linesBetween(starts[kept], table->lastPosition());
            if (!cutRows(table, kept)) {
                below += linesBetween(frame->firstPosition(), frame->lastPosition()) + cut;
                remove(frame);
                return false;
            }
            below += cut;
        }
        cells_ -= kept * columns;
        text_ -= text;
        for (QTextFrame* inner : frame->childFrames())
            bound(inner, level + 1, below);
        return true;
    }

    // The table's rows from `kept` on taken out. Qt takes out no cell that spans rows (it only
    // shortens its span), and a table cut across such a cell crashes its layout: the cells that
    // cross the cut or lie below it are split to single rows first. False when the table did not
    // come out with the rows kept (it then goes whole, so that the bounds hold whatever Qt did).
    static bool cutRows(QTextTable* table, int kept)
    {
        const int rows = table->rows();
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                if (cell.row() != r || cell.column() != c || cell.rowSpan() == 1)
                    continue;
                if (r >= kept)
                    table->splitCell(r, c, 1, cell.columnSpan());
                else if (r + cell.rowSpan() > kept)
                    table->splitCell(r, c, kept - r, cell.columnSpan());
            }
        }
        table->removeRows(kept, rows - kept);
        return table->rows() == kept;
    }

    // Where each row of the table starts, and where the table ends after them: at its first
    // cell that starts in the row (a row that only cells from above span starts where the next
    // one does).
    static QList<int> rowStarts(QTextTable* table)
    {
        const int rows = table->rows();
        QList<int> starts(rows + 1, table->lastPosition());
        for (int r = rows; r-- > 0;) {
            starts[r] = starts[r + 1];
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                if (cell.row() == r && cell.column() == c) {
                    starts[r] = cell.firstPosition();
                    break;
                }
            }
        }
        return starts;
    }

    // The characters of each row, those of the tables inside it left out.
    static QList<qint64> ownTextOfRows(QTextTable* table, const QList<int>& starts)
    {
        QList<qint64> text;
        for (qsizetype r = 0; r + 1 < starts.size(); ++r)
            text += starts[r + 1] - starts[r];
        const qsizetype rows = text.size();
        if (rows == 0)
            return text;
        qsizetype r = 0;
        for (QTextFrame* inner : table->childFrames()) {
            while (r + 1 < rows && starts[r + 1] <= inner->firstPosition())
                ++r;
            text[r] -= inner->lastPosition() - inner->firstPosition() + 2;
        }
        return text;
    }

    static qint64 ownText(QTextFrame* frame)
    {
        qint64 chars = frame->lastPosition() - frame->firstPosition();
        for (QTextFrame* inner : frame->childFrames())
            chars -= inner->lastPosition() - inner->firstPosition() + 2;
        return chars;
    }

    // The lines of text of the blocks that start from one position to another, without the empty
    // ones.
    QStringList linesBetween(int from, int to) const
    {
        QStringList lines;
        QTextBlock block = document_.findBlock(from);
        if (block.position() < from)
            block = block.next();
        for (; block.isValid() && block.position() <= to; block = block.next()) {
            const QString line = block.text();
            if (!line.trimmed().isEmpty())
                lines += line;
        }
        return lines;
    }

    void remove(QTextFrame* frame)
    {
        QTextCursor cursor(&document_);
        cursor.setPosition(frame->firstPosition() - 1);
        cursor.setPosition(frame->lastPosition() + 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }

    // The frame made its text, where it stands.
    void flattenInPlace(QTextFrame* frame)
    {
        const int place = frame->firstPosition() - 1;
        const QStringList lines = linesBetween(frame->firstPosition(), frame->lastPosition());
        remove(frame);
        insertLines(place, lines);
    }

    // The lines as paragraphs of their own, without formats, at the position: in an empty block,
    // at the end of a block, at the start of the block after a table (which keeps its format), or
    // where a frame was taken out of a block (whose two parts stay apart, even without lines
    // between them).
    void insertLines(int position, const QStringList& lines)
    {
        QTextCursor cursor(&document_);
        cursor.setPosition(position);
        const QTextBlock block = cursor.block();
        const bool between = !cursor.atBlockStart() && !cursor.atBlockEnd();
        if (lines.isEmpty()) {
            if (between)
                cursor.insertBlock(block.blockFormat(), block.charFormat());
            return;
        }
        if (cursor.atBlockStart()) {
            // An empty block takes the lines; one with text keeps it after them.
            if (!cursor.atBlockEnd()) {
                cursor.insertBlock(block.blockFormat(), block.charFormat());
                cursor.movePosition(QTextCursor::PreviousBlock);
            }
            cursor.setBlockFormat(QTextBlockFormat());
            cursor.setBlockCharFormat(QTextCharFormat());
        } else {
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        }
        cursor.setCharFormat(QTextCharFormat());
        cursor.insertText(lines.join(u'\n'));
        if (between)
            cursor.insertBlock(block.blockFormat(), block.charFormat());
    }

    QTextDocument& document_;
    const PageLimits limits_;
    qint64 cells_;  // what is left of the budgets
    qint64 text_;
};

} // namespace

void BoundTables(QTextDocument& document, const PageLimits& limits) { TableCutter(document, limits).run(); }

} // namespace fw
