// The program's texts in English, French and German as its design gives them, written out here by
// hand and not taken from the program's own tables, so that a test that compares the program's
// texts with them can fail when a table is wrong.
#pragma once
#include "localisation/Targets.h"

#include <QString>
#include <vector>

namespace testx {

struct DesignedText {
    Localisation::Target target;
    QString text[3];  // English, French, German; lines joined by the platform end-of-line
};

// Every target that the localisation writes, with what it holds afterwards in each language: the
// texts of the language branches, those that are the same in every language, and the captions
// copied from others at the end.
const std::vector<DesignedText>& designedTexts();

// The menu items whose caption stays as the menu bar is built, in every language.
struct DesignedCaption {
    const char* item;
    const char* caption;
};
const std::vector<DesignedCaption>& captionsAsBuilt();

} // namespace testx
