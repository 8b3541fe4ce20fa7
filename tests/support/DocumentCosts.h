// What laying out a document will cost, read off the document that Qt built: its tables (every
// frame counts as one), the deepest of them, the cells of all its tables' grids (rows times columns), and
// the characters in its tables, each counted once for every table around it but the outermost.
#pragma once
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
    qint64 tableText = 0;
};

inline DocumentCosts documentCosts(const QTextDocument& document)
{
    DocumentCosts costs;
    std::vector<std::pair<QTextFrame*, int>> frames;
    for (QTextFrame* frame : document.rootFrame()->childFrames())
        frames.emplace_back(frame, 1);
    while (!frames.empty()) {
        const auto [frame, level] = frames.back();
        frames.pop_back();
        ++costs.tables;
        costs.deepestTable = qMax(costs.deepestTable, level);
        if (const auto* table = qobject_cast<QTextTable*>(frame))
            costs.gridCells += qint64(table->rows()) * table->columns();
        qint64 text = frame->lastPosition() - frame->firstPosition();
        for (QTextFrame* inner : frame->childFrames()) {
            text -= inner->lastPosition() - inner->firstPosition() + 2;
            frames.emplace_back(inner, level + 1);
        }
        costs.tableText += text << qMin(level - 1, 32);
    }
    return costs;
}

} // namespace testx
