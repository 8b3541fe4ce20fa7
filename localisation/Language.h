// The language in force and the localisation chain.
//
// DuzudBasic::SetLangage is the one entry: it puts Qt's own texts in the language (see
// QtTranslations.h), sets the core texts, then (at its end) the texts of the update part and
// ModLoupe::SetLangageLoupe. Each routine runs the branch of the language in force (0 English,
// 1 French, 2 German); any other index runs no branch, so every text keeps what it had, while the
// steps outside the branches still run.
#pragma once
#include <QString>
#include <cstdint>
#include <optional>

namespace DuzudBasic {

// The language in force: 0 English, 1 French, 2 German. Stored unchanged whatever its value.
inline int32_t Langage = 0;

// Localises the whole program in the language in force.
void SetLangage();

} // namespace DuzudBasic

namespace SparkleModule {
// The texts of the update part; the step of DuzudBasic::SetLangage between the core texts and the
// measuring texts. Its first run creates the downloader, the description-page checker and the
// event log windows, hidden, in this order.
void SetLangageSparkle();
} // namespace SparkleModule

namespace ModLoupe {
// The texts of the magnifier and the measuring tools; the last step of DuzudBasic::SetLangage.
void SetLangageLoupe();
} // namespace ModLoupe

namespace AutoLangModule {

// DuzudBasic::Langage was taken from the system language.
inline bool Automatic = false;
// The index that GetAutomaticLangage computed last.
inline int32_t AutoLangage = 0;

// The localised constant "AutoLangModule.kAutoLangage" for a language name ("en", "fr_FR"...);
// the empty name asks for the user's system language. Its value is the decimal index of the
// language to run in ("0", "1", "2"), or the empty text for a language without an entry.
QString kAutoLangage(const QString& language);

// The automatic index: the constant for the system language read as a number, truncated toward
// zero (0 when the text holds no number). Sets nothing.
int32_t AutomaticIndex();

// The automatic index, also stored in AutoLangage; marks the language as automatic. The caller
// stores the result in DuzudBasic::Langage.
int32_t GetAutomaticLangage();

// Refills the language pop-up of the preferences dialog (automatic, English, French, German, in
// the language in force) and selects the row of the current choice; no row when the language
// index has none.
void SetPrefsLangage();

// The language choice that the preferences command keeps before showing its dialog and puts back
// when the dialog is cancelled.
struct Choice {
    int32_t langage = 0;
    bool automatic = false;
};
Choice CurrentChoice();
// Puts back both the index and the automatic flag, then localises again.
void RestoreChoice(const Choice& choice);

// Tests feed the constant's text for the system language; nullopt goes back to the real lookup.
void setSystemConstantForTests(std::optional<QString> text);

} // namespace AutoLangModule

namespace Localisation {
// How many times the chain has run in this process (tests read it).
int ChainRuns();
// Gives the language values and every DuzudBasic text their initial values, Qt's texts in English
// (process start; tests).
void Initialize();
} // namespace Localisation
