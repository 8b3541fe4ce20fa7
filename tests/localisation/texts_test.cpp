// The texts as the user reads them: words, blanks, accents and line breaks of the tables, and the
// names of the help document and the products page.
#include "app/MainMenuBar.h"
#include "framework/Exceptions.h"
#include "framework/Text.h"
#include "localisation/DuzudBasicTexts.h"
#include "localisation/Language.h"
#include "localisation/Site.h"
#include "localisation/TextTables.h"
#include "magnifier/ModLoupe.h"
#include "support/LocalisationFixture.h"
#include "windows/WaskForDoc.h"

#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Localisation;
using testx::LocalisationTest;

namespace {

// The current text of the main menu bar's item of that name.
QString menu(const char* name) { return MainMenuBar::Instance()->Item(name)->Text(); }

// Counts spaces only; any other character ends the count, and an empty string gives 0.
int leadingBlanks(const QString& s)
{
    int n = 0;
    while (n < s.size() && s[n] == QLatin1Char(' '))
        ++n;
    return n;
}

} // namespace

// Each case reads the live value after localise(column) and compares it with that column's text,
// so any difference of accent, blank, ampersand or punctuation fails.
TEST_F(LocalisationTest, WordsOfEachLanguageAsWritten)
{
    struct Case {
        std::function<QString()> read;
        const char* what;
        QString text[3];
    };
    // The addresses are built from Site::Address, so the expected links follow whatever that
    // constant holds.
    const QString root = Site::Address;
    const Case cases[] = {
        { [] { return menu("FichierMenu"); }, "File menu", { "File", "&Fichier", "Ablage" } },
        { [] { return menu("AideApropos"); }, "About item",
          { "About Vitrascope...", "À propos de Vitrascope...", "Über Vitrascope..." } },
        { [] { return menu("AidePreferences"); }, "Preferences item",
          { "Preferences...", "Préférences...", "Einstellungen ..." } },
        { [] { return menu("MenuShortCuts"); }, "shortcut item",
          { "Keyboard shortcuts", "Raccourcis clavier", "Tastatur-Shortcuts" } },
        { [] { return menu("MenuReticuleOnOff"); }, "reticle item",
          { "Reticule On/Off", "Réticule On/Off", "Reticule On/Off" } },
        { [] { return DuzudBasic::HelpFileName; }, "help document",
          { "MacHelpVitrascopeEnglish.pdf", "MacHelpVitrascopeFrench.pdf", "MacHelpVitrascopeGerman.pdf" } },
        { [] { return DuzudBasic::URLHelpFileName; }, "help document on the web",
          { root + "/Contents/Vitrascope/MacHelpVitrascopeEnglish.pdf",
            root + "/Contents/Vitrascope/MacHelpVitrascopeFrench.pdf",
            root + "/Contents/Vitrascope/MacHelpVitrascopeGerman.pdf" } },
        { [] { return DuzudBasic::MarnoSiteURL; }, "products page",
          { root + "/Contents/ProductsEnglish.html", root + "/Contents/ProductsFrench.html",
            root + "/Contents/ProductsGerman.html" } },
        { [] { return DuzudBasic::MarnoSiteMail; }, "mail link",
          { "mailto:" + Site::MailAddress, "mailto:" + Site::MailAddress, "mailto:" + Site::MailAddress } },
        { [] { return DuzudBasic::StrOk; }, "OK word", { "Ok", "Ok", "Ok" } },
        { [] { return DuzudBasic::StrCancel; }, "Cancel word", { "Cancel", "Annuler", "Abbrechen" } },
        { [] { return DuzudBasic::UnKnownError; }, "unknown error",
          { "Unknown error I/O ", "Erreur inconnue E/S ", "Unbekannter Fehler I / O" } },
        { [] { return DuzudBasic::StrNoSave; }, "don't save (typographic apostrophe in English)",
          { QString::fromUtf8("Don\u2019t Save"), "Ne pas enregistrer", "Nicht sichern" } },
        { [] { return DuzudBasic::StrVeryBadError; }, "unhandled error",
          { "You are the victim of a near fatal mistake...", "Vous êtes victime d'une erreur presque fatale...",
            "Sie sind das Opfer einer beinahe tödlichen Fehler..." } },
        { [] { return ModLoupe::StrArbitraryUnits; }, "arbitrary units", { "AU", "UA", "AE" } },
        { [] { return ModLoupe::StrScale; }, "scale prefix",
          { "Scale 100 px = ", "Échelle 100 px = ", "Maßstab 100 px = " } },
    };
    // The three languages run in turn in one fixture, so columns 1 and 2 also check that the
    // previous language's texts were replaced.
    for (int column = 0; column < 3; ++column) {
        localise(column);
        for (const Case& c : cases)
            EXPECT_EQ(c.read(), c.text[column]) << c.what << ", language " << column;
    }
}

TEST_F(LocalisationTest, TextsOfSeveralLinesAreJoinedByTheEndOfLineOnly)
{
    // Lines are split on fw::EndOfLine; a text joined by another line break would not split and
    // would fail the line counts below.
    const QString eol = fw::EndOfLine();
    // Leading spaces of the four about lines per language, e.g. French indents its fourth line by
    // 12 and German its first by 3.
    const int aboutBlanks[3][4] = { { 5, 5, 5, 11 }, { 5, 5, 5, 12 }, { 3, 3, 3, 9 } };
    QSet<QString> houseLines;
    for (int column = 0; column < 3; ++column) {
        SCOPED_TRACE(column);
        localise(column);
        const QStringList about = DuzudBasic::AboutStr.split(eol);
        ASSERT_EQ(about.size(), 4);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(leadingBlanks(about[k]), aboutBlanks[column][k]) << "about line " << k + 1;
            EXPECT_FALSE(about[k].trimmed().isEmpty());
        }
        // Exactly two parts and no final end of line; a trailing one would make split yield an
        // extra empty part.
        EXPECT_EQ(ModLoupe::StrNoScaleSeg.split(eol).size(), 2);
        EXPECT_FALSE(ModLoupe::StrNoScaleSeg.endsWith(eol));

        // The shortcut list is found in the measuring branch by its target's description, not by
        // position.
        std::vector<Assignment> branch = MeasuringBranch(column);
        auto it = std::find_if(branch.begin(), branch.end(),
                               [](const Assignment& a) { return a.target.describe() == "WaskForDoc.TARaccourcis"; });
        ASSERT_NE(it, branch.end());
        const QStringList lines = it->text.split(eol);
        // 25 lines joined by 24 ends of line: the 18th is a rule of 49 hyphens and the last begins
        // with the F1 shortcut.
        ASSERT_EQ(lines.size(), 25);
        EXPECT_EQ(it->text.count(eol), 24);
        EXPECT_TRUE(lines[24].startsWith("F1 : "));
        EXPECT_EQ(lines[17], QString(49, QLatin1Char('-')));
        houseLines << lines[23];
    }
    // The set ends up with a single element only if all three languages write the same 24th line.
    EXPECT_EQ(houseLines, QSet<QString>{ "Alt+H : Marnovelle House" });
}

// Prefixes must end in exactly one blank, since values are appended to them. Messages may not
// start with a blank and may end with one only if they appear in withFinalBlank.
TEST_F(LocalisationTest, LabelPrefixesEndInOneBlankAndMessagesHaveNoStrayBlanks)
{
    const QString withFinalBlank[] = { "Unable to find file ", "Impossible de trouver le fichier ", "Unknown error I/O ",
                                       "Erreur inconnue E/S ", "Error Read/Write. file: ",
                                       "Erreur Lecture/Ecriture. Fichier: ", "Fehler Lesen/Schreiben. Datei: " };
    for (int column = 0; column < 3; ++column) {
        localise(column);
        for (const QString* prefix : { &ModLoupe::StrScale, &ModLoupe::LabelOrgText, &ModLoupe::LabelExtText,
                                       &ModLoupe::LabelLentgthText, &ModLoupe::LabelRealLentgthText,
                                       &ModLoupe::LabelDxText, &ModLoupe::LabelDyText }) {
            EXPECT_TRUE(prefix->endsWith(QLatin1Char(' '))) << prefix->toStdString();
            EXPECT_FALSE(prefix->endsWith(QLatin1String("  "))) << prefix->toStdString();
        }
        for (const QString* message :
             { &DuzudBasic::UnableToOpenFile, &DuzudBasic::LookFileOnTheWeb, &DuzudBasic::UnableToOpenAddress,
               &DuzudBasic::StrDestDoesNotExistError,
               &DuzudBasic::StrFileNotFound, &DuzudBasic::StrAccessDenied, &DuzudBasic::StrNotEnoughMemory,
               &DuzudBasic::StrFileInUse, &DuzudBasic::StrInvalidName, &DuzudBasic::Warning,
               &DuzudBasic::ReadFileError, &DuzudBasic::WriteFileError, &DuzudBasic::UnKnownError,
               &DuzudBasic::StrIOError, &DuzudBasic::StrOk, &DuzudBasic::StrCancel,
               &DuzudBasic::LastWarningBeforeLiving, &DuzudBasic::StrSave, &DuzudBasic::StrNoSave,
               &DuzudBasic::StrNoSaveWarning, &DuzudBasic::StrWelcome, &DuzudBasic::StrToStart,
               &DuzudBasic::StrVeryBadError }) {
            ASSERT_FALSE(message->isEmpty());
            // The list is compared by value, so a message whose text in any language equals a
            // listed string may keep its final blank.
            const bool blankAllowed = std::find(std::begin(withFinalBlank), std::end(withFinalBlank), *message)
                != std::end(withFinalBlank);
            EXPECT_EQ(message->endsWith(QLatin1Char(' ')), blankAllowed) << message->toStdString();
            EXPECT_FALSE(message->startsWith(QLatin1Char(' '))) << message->toStdString();
        }
    }
}

// Sets of variable addresses count each variable once even if several rows assign it, whereas the
// branch sizes 46 and 37 count every assignment, captions included.
TEST_F(LocalisationTest, ATableHasEveryVariableOnceAndATextInEachLanguage)
{
    // 41 texts of DuzudBasic (18 core texts and 23 messages, the address that the desktop could not
    // open among them) and 16 of ModLoupe in the branches.
    QSet<const QString*> core, measuring;
    // The core set joins the head with the English core branch; the head does not depend on the
    // column.
    std::vector<Assignment> all = CoreHead();
    for (Assignment& a : CoreBranch(0))
        all.push_back(std::move(a));
    for (const Assignment& a : all)
        if (a.target.kind == Target::Variable)
            core << a.target.variable;
    for (const Assignment& a : MeasuringBranch(0))
        if (a.target.kind == Target::Variable)
            measuring << a.target.variable;
    EXPECT_EQ(core.size(), 41);
    EXPECT_EQ(measuring.size(), 16);
    EXPECT_EQ(CoreBranch(0).size(), 46u);
    EXPECT_EQ(MeasuringBranch(0).size(), 37u);
    // Every row holds a non-null, non-empty text for each language.
    for (auto rows : { CoreTexts(), MeasuringTexts() })
        for (const TextRow& row : rows)
            for (const char* text : row.text)
                EXPECT_TRUE(text && *text) << row.target.describe().toStdString();
    // Column 3 is past the three languages, and -1 is before them; both throw rather than reading
    // outside the table.
    EXPECT_THROW(CoreBranch(3), fw::OutOfBoundsException);
    EXPECT_THROW(TextOf(ShortcutListHeading(), -1), fw::OutOfBoundsException);
}

// Index 5 has no column, and no language ran before it, so nothing has overwritten the designed
// state.
TEST_F(LocalisationTest, AFirstRunWithoutALanguageLeavesTheDesignedCaptionsAndEmptyTexts)
{
    const char* const items[] = { "FichierMenu", "MenuTools", "AideApropos", "MenuFixeOrg" };
    QStringList designed;
    for (const char* item : items)
        designed << menu(item);
    // The menu items keep the captions they had when the menu was built.
    localise(5);
    for (size_t k = 0; k < std::size(items); ++k)
        EXPECT_EQ(menu(items[k]), designed[k]) << items[k];
    // The shortcut command takes the prompt's heading as it stands: still empty.
    EXPECT_EQ(menu("MenuShortCuts"), WaskForDoc::Instance().LabelRac()->Text());
    EXPECT_TRUE(WaskForDoc::Instance().LabelRac()->Text().isEmpty());
    // Texts that only the localisation fills stay empty.
    EXPECT_TRUE(DuzudBasic::StrOk.isEmpty());
    EXPECT_TRUE(DuzudBasic::StrVeryBadError.isEmpty());
    EXPECT_TRUE(ModLoupe::StrArbitraryUnits.isEmpty());
    // Values set before the tables run keep their initial forms.
    EXPECT_EQ(DuzudBasic::HelpFileName, "MacHelp");
    EXPECT_EQ(DuzudBasic::WebFolder, "Vitrascope");
    EXPECT_EQ(DuzudBasic::STCopyrightText, Site::CopyrightLine);
    EXPECT_EQ(DuzudBasic::PBHeight, 20);
    EXPECT_EQ(ModLoupe::LabelDyText, "Delta Y: ");
}
