// The texts of the three languages, as data: each row gives a target and its English, French and
// German text (UTF-8; "\n" separates the lines of a text of several lines). The text routines
// assign the column of the language in force; tests walk the same rows.
#pragma once
#include "localisation/Targets.h"

#include <QString>
#include <array>
#include <optional>
#include <span>
#include <vector>

namespace Localisation {

inline constexpr int LanguageCount = 3;  // 0 English, 1 French, 2 German
using Texts = std::array<const char*, LanguageCount>;

struct TextRow {
    Target target;
    Texts text;
};

// The column of a language index: only 0, 1 and 2 have one.
std::optional<int> Column(int32_t langage);

// The text of a row in a language, its lines joined by the platform end-of-line.
QString TextOf(const Texts& texts, int column);

// The core texts of the language branch, but for those built from other values below.
std::span<const TextRow> CoreTexts();
// The about box's description, one entry per line, leading blanks included.
std::span<const Texts> AboutLines();
// The language's word in the help document's and the products page's names.
const Texts& DocumentLanguageWords();

// The measuring texts of the language branch, but for the shortcut list.
std::span<const TextRow> MeasuringTexts();
// The keyboard-shortcut list of the documentation prompt, one entry per line.
std::span<const Texts> ShortcutLines();
// The documentation prompt's heading of the shortcut list (also the caption of MenuShortCuts).
const Texts& ShortcutListHeading();

// What one text routine assigns: a target and its text.
struct Assignment {
    Target target;
    QString text;
};

// The steps of the core texts that are the same in every language (the maker's site and the help
// document's bare names, the author, the copyright line).
std::vector<Assignment> CoreHead();
// Every assignment of the core texts' branch for a column (0 to 2).
std::vector<Assignment> CoreBranch(int column);
// Every assignment of the measuring texts' branch for a column (0 to 2).
std::vector<Assignment> MeasuringBranch(int column);
// Every assignment of the update texts' branch for a column (0 to 2).
std::vector<Assignment> UpdateBranch(int column);

void Apply(const std::vector<Assignment>& assignments);

} // namespace Localisation
