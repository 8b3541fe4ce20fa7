// The automatic choice of the language and the language pop-up of the preferences dialog.
#include "framework/Numbers.h"
#include "framework/Text.h"
#include "framework/Window.h"
#include "localisation/DuzudBasicTexts.h"
#include "localisation/Language.h"
#include "localisation/TextTables.h"

#include <QComboBox>
#include <QLocale>

namespace AutoLangModule {

namespace {
std::optional<QString> g_systemConstantForTests;

// The localisation data of the constant: the languages that have an entry, and their index.
QString constantFor(QLocale::Language language)
{
    switch (language) {
    case QLocale::English: return QStringLiteral("0");
    case QLocale::French: return QStringLiteral("1");
    case QLocale::German: return QStringLiteral("2");
    default: return QString();
    }
}
} // namespace

QString kAutoLangage(const QString& language)
{
    if (language.isEmpty()) {
        if (g_systemConstantForTests)
            return *g_systemConstantForTests;
        return constantFor(QLocale::system().language());
    }
    return constantFor(QLocale(language).language());
}

int32_t AutomaticIndex() { return fw::toInt32(fw::Val(kAutoLangage(QString()))); }

int32_t GetAutomaticLangage()
{
    AutoLangage = AutomaticIndex();
    Automatic = true;
    return AutoLangage;
}

void SetPrefsLangage()
{
    fw::Window* prefs = LocalisedWindows::Find("PrefsDlg");
    if (!prefs)
        return;
    QComboBox* popup = prefs->control<QComboBox>("PPLangage");
    popup->clear();
    popup->addItems({ DuzudBasic::AutomaticLangage, DuzudBasic::EnglishLangage, DuzudBasic::FrenchLangage,
                      DuzudBasic::GermanLangage });
    // Row 0 is the automatic choice, row r the language r - 1; an index without a row selects none.
    int row = -1;
    if (Automatic)
        row = 0;
    else if (auto column = Localisation::Column(DuzudBasic::Langage))
        row = *column + 1;
    popup->setCurrentIndex(row);
}

Choice CurrentChoice() { return { DuzudBasic::Langage, Automatic }; }

void RestoreChoice(const Choice& choice)
{
    DuzudBasic::Langage = choice.langage;
    Automatic = choice.automatic;
    DuzudBasic::SetLangage();
}

void setSystemConstantForTests(std::optional<QString> text) { g_systemConstantForTests = std::move(text); }

} // namespace AutoLangModule
