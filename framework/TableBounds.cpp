// The tables of a document that Qt read from a page, cut to their bounds before anything lays
// them out (fw::BoundTables).
//
// The cuts are planned on the document as Qt read it, outermost table first and in the order of
// the page, and then made from the end of the document towards its start, so that every cut finds
// the positions before it as they were planned and a table's text moves out only once.
#include "framework/PageBounds.h"

#include <QHash>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <algorithm>
#include <iterator>
#include <map>
#include <vector>

namespace fw {

namespace {

// A paragraph of text that leaves a table: its format, its pieces of text with their formats
// (links among them) and the list it belonged to, if any.
struct Line {
    QTextBlockFormat format;
    QTextCharFormat charFormat;
    std::vector<std::pair<QString, QTextCharFormat>> pieces;
    const void* list = nullptr;  // the list it was an item of, only told apart from the others
    QTextListFormat listFormat;
};

// Paragraphs that stand together after a table, and where they came from in the page.
struct Moved {
    int from = 0;
    std::vector<Line> lines;
};

class TableCutter {
public:
    TableCutter(QTextDocument& document, const PageLimits& limits)
        : document_(document)
        , limits_(limits)
        , left_(limits.tableCost)
    {
    }

    void run()
    {
        const QList<QTextFrame*> outermost = document_.rootFrame()->childFrames();
        if (outermost.isEmpty())
            return;
        weigh();
        std::vector<QTextFrame*> around;
        for (QTextFrame* frame : outermost) {
            if (limits_.tableDepth < 1)
                note(frame, Cut::Flatten, 0, frame);
            else
                plan(frame, 1, around);
        }
        if (cuts_.empty())
            return;
        // One edit: Qt reads the whole document again after each edit that takes a frame out.
        QTextCursor edit(&document_);
        edit.beginEditBlock();
        make();
        edit.endEditBlock();
    }

private:
    struct Cut {
        enum Kind { Flatten, Rows, Whole, None } kind = None;
        int from = 0;                 // where the frame started in the page as Qt read it
        int keep = 0;                 // the rows kept (Rows)
        int movedFrom = 0;            // where the text that leaves started
        QTextFrame* after = nullptr;  // the frame after which that text stands
    };

    // The weight of every paragraph and character of the document as Qt read it (a paragraph's
    // at its first position), summed from its start.
    void weigh()
    {
        std::vector<qint64> weight(size_t(document_.characterCount()) + 1, 0);
        for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
            const QString text = block.text();
            const int at = block.position();
            weight[size_t(at)] += ParagraphCost(0);
            for (qsizetype i = 0; i < text.size(); ++i) {
                char32_t code = text[i].unicode();
                if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                    code = QChar::surrogateToUcs4(text[i], text[i + 1]);
                    ++i;
                }
                weight[size_t(at + i)] += CharacterCost(code, 0);
            }
        }
        sums_.assign(weight.size() + 1, 0);
        for (size_t p = 0; p < weight.size(); ++p)
            sums_[p + 1] = sums_[p] + weight[p];
    }

    // The paragraphs and text from one position to another (both included), at the level given.
    qint64 textCost(int from, int to, int level) const
    {
        const auto clamp = [this](int p) { return size_t(qBound(0, p, int(sums_.size()) - 1)); };
        const qint64 weight = sums_[clamp(to + 1)] - sums_[clamp(from)];
        return weight << qBound(0, level, 40);
    }

    // Plans the cuts of the table at the level given (1: outermost) and of those inside it.
    // `around` holds the tables around it, outermost first.
    void plan(QTextFrame* frame, int level, std::vector<QTextFrame*>& around)
    {
        auto* table = qobject_cast<QTextTable*>(frame);
        const int rows = table ? table->rows() : 1;
        const QList<int> starts = table ? rowStarts(table) : QList<int>{ frame->firstPosition(), frame->lastPosition() + 1 };
        const qint64 cells = (table ? qint64(table->columns()) : 1) * CellCost(level);
        // Below the deepest level, tables become the text of the table around them.
        const bool flattenInner = level >= limits_.tableDepth;
        const QList<QTextFrame*> inner = frame->childFrames();
        int kept = 0;
        qsizetype next = 0;  // the first inner frame of the row being counted
        while (kept < rows) {
            qint64 cost = cells + textCost(starts[kept], starts[kept + 1] - 1, level);
            qsizetype k = next;
            for (; k < inner.size() && inner[k]->firstPosition() < starts[kept + 1]; ++k) {
                if (!flattenInner)
                    cost -= textCost(inner[k]->firstPosition(), inner[k]->lastPosition(), level);
            }
            if (cost > left_)
                break;
            left_ -= cost;
            next = k;
            ++kept;
        }
        if (kept < rows) {
            // The text that leaves stands right after the table, or after a table around it
            // where it would not fit there: each level out halves its cost.
            const int from = kept == 0 ? frame->firstPosition() : starts[kept];
            int out = level;
            qint64 moved = 0;
            while (out > 1 && (moved = textCost(from, frame->lastPosition(), out - 1)) > left_)
                --out;
            if (out > 1)
                left_ -= moved;
            QTextFrame* after = out == level ? frame : around[size_t(out - 1)];
            if (kept == 0) {
                note(frame, Cut::Whole, 0, after);
                return;
            }
            note(frame, Cut::Rows, kept, after, from);
        }
        for (qsizetype k = 0; k < next; ++k) {
            if (flattenInner) {
                note(inner[k], Cut::Flatten, 0, inner[k]);
            } else {
                around.push_back(frame);
                plan(inner[k], level + 1, around);
                around.pop_back();
            }
        }
    }

    // Notes the frame's cut, and the frame that receives its text.
    void note(QTextFrame* frame, Cut::Kind kind, int keep, QTextFrame* after, int movedFrom = -1)
    {
        Cut& cut = cuts_[frame];
        cut.kind = kind;
        cut.from = frame->firstPosition();
        cut.keep = keep;
        cut.movedFrom = movedFrom < 0 ? frame->firstPosition() : movedFrom;
        cut.after = after;
        // The frame that receives the text is visited too, after everything inside it.
        if (after != frame) {
            Cut& receiver = cuts_[after];
            receiver.from = after->firstPosition();
        }
    }

    // Makes the cuts, from the end of the document towards its start: a frame's cut comes after
    // those of the frames inside it, and the text that it receives stands after it in the order
    // of the page.
    void make()
    {
        std::vector<std::pair<QTextFrame*, Cut>> order(cuts_.begin(), cuts_.end());
        std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.second.from > b.second.from; });
        for (const auto& [frame, cut] : order) {
            Place place;  // where the frame stood, once taken out
            switch (cut.kind) {
            case Cut::None:
                break;
            case Cut::Flatten:
            case Cut::Whole:
                send(cut, linesBetween(frame->firstPosition(), frame->lastPosition()), cut.from);
                place = remove(frame);
                break;
            case Cut::Rows: {
                auto* table = static_cast<QTextTable*>(frame);
                const int rowStart = rowStarts(table)[cut.keep];
                std::vector<Line> lines = linesBetween(rowStart, table->lastPosition());
                if (cutRows(table, cut.keep)) {
                    send(cut, std::move(lines), cut.movedFrom);
                } else {
                    // Qt did not cut it as asked: the whole table goes, so that the bounds hold.
                    send(cut, linesBetween(frame->firstPosition(), frame->lastPosition()), cut.from);
                    place = remove(frame);
                }
                break;
            }
            }
            std::vector<Line> lines;
            if (const auto arrived = received_.find(frame); arrived != received_.end()) {
                std::vector<Moved> moved = std::move(arrived->second);
                received_.erase(arrived);
                std::stable_sort(moved.begin(), moved.end(), [](const Moved& a, const Moved& b) { return a.from < b.from; });
                for (Moved& m : moved)
                    std::move(m.lines.begin(), m.lines.end(), std::back_inserter(lines));
            }
            // A frame taken out leaves its place; one that stays has its text after it, at the
            // start of the block that follows it.
            if (place.position >= 0)
                insertLines(place.position, lines, &place);
            else if (!lines.empty())
                insertLines(frame->lastPosition() + 1, lines, nullptr);
        }
    }

    // Text that leaves a frame, for the frame that receives it.
    void send(const Cut& cut, std::vector<Line> lines, int from)
    {
        received_[cut.after].push_back(Moved{ from, std::move(lines) });
    }

    // The table's rows from `kept` on taken out. Qt takes out no cell that spans rows (it only
    // shortens its span), and a table cut across such a cell crashes its layout: the cells that
    // cross the cut or lie below it are split to single rows first. False when the table did not
    // come out with the rows kept.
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

    // Where each row of the table starts, and where the table ends after them (after its last
    // position, the paragraph that ends its last cell): at its first cell that starts in the row
    // (a row that only cells from above span starts where the next one does).
    static QList<int> rowStarts(QTextTable* table)
    {
        const int rows = table->rows();
        QList<int> starts(rows + 1, table->lastPosition() + 1);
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

    // The paragraphs that start from one position to another, those of the frames inside
    // included, without the empty ones.
    std::vector<Line> linesBetween(int from, int to) const
    {
        std::vector<Line> lines;
        QTextBlock block = document_.findBlock(from);
        if (block.position() < from)
            block = block.next();
        for (; block.isValid() && block.position() <= to; block = block.next()) {
            if (block.text().trimmed().isEmpty())
                continue;
            Line line;
            line.format = block.blockFormat();
            line.format.clearProperty(QTextFormat::ObjectIndex);
            line.charFormat = ownFormat(block.charFormat());
            for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
                const QTextFragment fragment = piece.fragment();
                if (fragment.isValid())
                    line.pieces.emplace_back(fragment.text(), ownFormat(fragment.charFormat()));
            }
            if (const QTextList* list = block.textList()) {
                line.list = list;
                line.listFormat = list->format();
            }
            lines.push_back(std::move(line));
        }
        return lines;
    }

    // A paragraph's character format without the table or frame that it may name: the format
    // of the mark that opens a cell, or closes a frame, is the paragraph's after it, and Qt's
    // layout crashes on a paragraph that names a table it does not stand in.
    static QTextCharFormat ownFormat(QTextCharFormat format)
    {
        format.clearProperty(QTextFormat::ObjectIndex);
        format.clearProperty(QTextFormat::ObjectType);
        return format;
    }
    // A paragraph's format, in the list that it names only while that list is still there.
    QTextBlockFormat ownFormat(QTextBlockFormat format) const
    {
        if (!qobject_cast<QTextList*>(document_.object(format.objectIndex())))
            format.clearProperty(QTextFormat::ObjectIndex);
        return format;
    }

    // Takes the frame out: where it stood, and the formats of the paragraph that followed it,
    // whose text now ends the paragraph that went before the frame.
    struct Place {
        int position = -1;
        QTextBlockFormat format;
        QTextCharFormat charFormat;
    };
    Place remove(QTextFrame* frame)
    {
        const QTextBlock following = document_.findBlock(frame->lastPosition() + 1);
        const Place place{ frame->firstPosition() - 1, following.blockFormat(), ownFormat(following.charFormat()) };
        QTextCursor cursor(&document_);
        cursor.setPosition(place.position);
        cursor.setPosition(frame->lastPosition() + 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        return place;
    }

    // The paragraphs at the position: in an empty block, at the end of a block, at the start of
    // the block after a table (which keeps its format), or where a frame was taken out (`removed`:
    // the text that followed the frame keeps its paragraph and its format, even without
    // paragraphs before it).
    void insertLines(int position, const std::vector<Line>& lines, const Place* removed)
    {
        QTextCursor cursor(&document_);
        cursor.setPosition(position);
        const QTextBlock block = cursor.block();
        const QTextBlockFormat restFormat = ownFormat(removed ? removed->format : block.blockFormat());
        const QTextCharFormat restCharFormat = ownFormat(removed ? removed->charFormat : block.charFormat());
        const bool between = !cursor.atBlockStart() && !cursor.atBlockEnd();
        // The paragraphs that are there keep their character formats: a paragraph's is that of
        // the mark before it, which may be the one that opens a cell.
        if (removed && cursor.atBlockStart() && !cursor.atBlockEnd())
            cursor.setBlockFormat(restFormat);
        if (lines.empty()) {
            if (between && removed)
                cursor.insertBlock(restFormat, restCharFormat);
            return;
        }
        // At the start of a block, an empty block takes the first paragraph (a block with text
        // keeps it after them); elsewhere each paragraph is a new block.
        const bool intoThisBlock = cursor.atBlockStart();
        if (intoThisBlock && !cursor.atBlockEnd()) {
            cursor.insertBlock(restFormat, restCharFormat);
            cursor.movePosition(QTextCursor::PreviousBlock);
        }
        QHash<const void*, QTextList*> lists;
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line& line = lines[i];
            if (i == 0 && intoThisBlock)
                cursor.setBlockFormat(line.format);
            else
                cursor.insertBlock(line.format, line.charFormat);
            for (const auto& [text, format] : line.pieces)
                cursor.insertText(text, format);
            if (line.list) {
                if (QTextList* made = lists.value(line.list))
                    made->add(cursor.block());
                else
                    lists.insert(line.list, cursor.createList(line.listFormat));
            }
        }
        if (between)
            cursor.insertBlock(restFormat, restCharFormat);
    }

    QTextDocument& document_;
    const PageLimits limits_;
    qint64 left_;                  // what is left of the budget
    std::vector<qint64> sums_;     // the characters' weights summed up to each position
    std::map<QTextFrame*, Cut> cuts_;
    std::map<QTextFrame*, std::vector<Moved>> received_;
};

} // namespace

void BoundTables(QTextDocument& document, const PageLimits& limits) { TableCutter(document, limits).run(); }

} // namespace fw
