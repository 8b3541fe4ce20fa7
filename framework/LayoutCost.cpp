// What laying out a document's content costs (fw::CellCost, fw::ParagraphCost, fw::CharacterCost),
// measured on Qt's layout: a cell, a paragraph or a character costs twice as much for each table
// around it, and the scripts that Qt shapes, orders or breaks with more work cost several times a
// Latin letter.
#include "framework/PageBounds.h"

#include <QChar>

namespace fw {

namespace {

// Doubled for each level, and never past what the numbers hold.
qint64 doubled(qint64 cost, int levels) { return cost << qBound(0, levels, 40); }

qint64 scriptWeight(char32_t character)
{
    switch (QChar::script(character)) {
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

} // namespace

qint64 CellCost(int level) { return doubled(300, level - 1); }

qint64 ParagraphCost(int level) { return doubled(40, level); }

qint64 CharacterCost(char32_t character, int level) { return doubled(scriptWeight(character), level); }

} // namespace fw
