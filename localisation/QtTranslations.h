// Qt's own texts (the save dialog, the colour picker, the buttons of the message boxes) in the
// language in force, from the translations installed with Qt (Debian's qt6-translations-l10n).
#pragma once
#include <QString>
#include <cstdint>
#include <optional>

namespace Localisation {

// Puts Qt's translations of that language index (0 English, 1 French, 2 German) in place of the
// ones in force: none for English, nor when the language's file is missing (Qt speaks English
// then, without a word). Any other index leaves them as they are. The key names (Ctrl, Alt) stay
// as Qt writes them in English: the menus name the keys so in every language.
void TranslateQt(int32_t langage);

// The folder of Qt's translations: Qt's own, or the one that a test gives.
QString QtTranslationsFolder();
// Tests name another folder; nullopt goes back to Qt's own. Reset by Localisation::Initialize.
void setQtTranslationsFolderForTests(std::optional<QString> folder);

} // namespace Localisation
