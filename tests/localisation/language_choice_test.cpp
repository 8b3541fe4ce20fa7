// The automatic language, the language pop-up of the preferences dialog and the language put back
// after a cancelled preferences dialog.
#include "app/MainMenuBar.h"
#include "localisation/DuzudBasicTexts.h"
#include "localisation/Language.h"
#include "support/LocalisationFixture.h"
#include "windows/PrefsDlg.h"

#include <climits>
#include <gtest/gtest.h>

using testx::LocalisationTest;

// The constant is parsed like a leading number: "1.9" gives 1, "-1.5" gives -1, " 2" and "2abc"
// keep their leading digits, "" and "abc" give 0, "1e30" is clamped to INT_MAX, and "3" passes
// through although no language has that index.
TEST_F(LocalisationTest, TheSystemConstantIsReadAsANumberTruncatedTowardZero)
{
    struct Case { const char* constant; int32_t index; };
    for (const Case& c : { Case{ "0", 0 }, Case{ "1", 1 }, Case{ "2", 2 }, Case{ "1.9", 1 }, Case{ "3", 3 },
                           Case{ "", 0 }, Case{ "abc", 0 }, Case{ " 2", 2 }, Case{ "2abc", 2 }, Case{ "-1.5", -1 },
                           Case{ "1e30", INT_MAX } }) {
        AutoLangModule::setSystemConstantForTests(QString::fromLatin1(c.constant));
        // Langage holds 7 as a marker, so the last check can show that neither call writes the
        // index into DuzudBasic::Langage.
        DuzudBasic::Langage = 7;
        // Automatic is cleared first: AutomaticIndex must leave it false, while
        // GetAutomaticLangage sets it and also stores the index in AutoLangage.
        AutoLangModule::Automatic = false;
        EXPECT_EQ(AutoLangModule::AutomaticIndex(), c.index) << '"' << c.constant << '"';
        EXPECT_FALSE(AutoLangModule::Automatic);
        EXPECT_EQ(AutoLangModule::GetAutomaticLangage(), c.index) << '"' << c.constant << '"';
        EXPECT_EQ(AutoLangModule::AutoLangage, c.index);
        EXPECT_TRUE(AutoLangModule::Automatic);
        EXPECT_EQ(DuzudBasic::Langage, 7) << "the caller stores the index";
    }
}

TEST_F(LocalisationTest, TheConstantHasAnEntryForEnglishFrenchAndGermanOnly)
{
    struct Case { const char* language; const char* constant; };
    // A region after an underscore or a hyphen is ignored, so "fr_CA" maps like "fr"; a language
    // outside the three gets the empty constant.
    for (const Case& c : { Case{ "en", "0" }, Case{ "en_GB", "0" }, Case{ "fr", "1" }, Case{ "fr_CA", "1" },
                           Case{ "de_DE", "2" }, Case{ "de-AT", "2" }, Case{ "es", "" }, Case{ "ja_JP", "" } })
        EXPECT_EQ(AutoLangModule::kAutoLangage(c.language), c.constant) << c.language;
    // The tests' own system language is C, which has no entry: English.
    EXPECT_EQ(AutoLangModule::kAutoLangage(QString()), QString());
    // The empty constant reads as index 0, as the "" case of the previous test shows.
    EXPECT_EQ(AutoLangModule::AutomaticIndex(), 0);
}

// Row 0 is the automatic entry and rows 1 to 3 are languages 0 to 2. With Automatic off, an index
// outside 0..2 selects no row (-1); with it on, row 0 is selected whatever the index, e.g.
// language 3 gives row 0.
TEST_F(LocalisationTest, ThePopUpHoldsFourNamesAndSelectsTheCurrentChoice)
{
    QComboBox* popup = PrefsDlg::Instance().PPLangage();
    struct Case { int32_t langage; bool automatic; int row; };
    for (const Case& c : { Case{ 1, true, 0 }, Case{ 0, false, 1 }, Case{ 1, false, 2 }, Case{ 2, false, 3 },
                           Case{ 3, false, -1 }, Case{ INT_MAX, false, -1 }, Case{ -1, false, -1 },
                           Case{ 3, true, 0 } }) {
        DuzudBasic::Langage = c.langage;
        DuzudBasic::SetLangage();
        AutoLangModule::Automatic = c.automatic;
        AutoLangModule::SetPrefsLangage();
        // A second fill must replace the items, not append to them, so the count stays 4.
        AutoLangModule::SetPrefsLangage();
        ASSERT_EQ(popup->count(), 4);
        EXPECT_EQ(popup->itemText(0), DuzudBasic::AutomaticLangage);
        EXPECT_EQ(popup->itemText(1), DuzudBasic::EnglishLangage);
        EXPECT_EQ(popup->itemText(2), DuzudBasic::FrenchLangage);
        EXPECT_EQ(popup->itemText(3), DuzudBasic::GermanLangage);
        EXPECT_EQ(popup->currentIndex(), c.row) << "language " << c.langage << " automatic " << c.automatic;
    }
    // After a switch to German, SetPrefsLangage refills the pop-up with the German names.
    DuzudBasic::Langage = 2;
    DuzudBasic::SetLangage();
    AutoLangModule::SetPrefsLangage();
    EXPECT_EQ(popup->itemText(3), "Deutsch");
    EXPECT_EQ(popup->itemText(0), "Automatik");
}

// Before any localisation the preferences dialog does not exist; the first SetLangage creates it,
// fills its buttons, registers it under "PrefsDlg" and leaves it hidden.
TEST_F(LocalisationTest, TheFirstLocalisationCreatesThePreferencesDialogHidden)
{
    ASSERT_FALSE(PrefsDlg::Exists());
    DuzudBasic::Langage = 1;
    DuzudBasic::SetLangage();
    ASSERT_TRUE(PrefsDlg::Exists());
    EXPECT_EQ(PrefsDlg::Instance().PBOk()->text(), "Ok");
    AutoLangModule::SetPrefsLangage();
    EXPECT_EQ(LocalisedWindows::Find("PrefsDlg"), &PrefsDlg::Instance());
    EXPECT_FALSE(PrefsDlg::Instance().isVisible());
    EXPECT_EQ(PrefsDlg::Instance().PPLangage()->itemText(2), "Français");
}

TEST_F(LocalisationTest, PuttingBackAChoiceRestoresTheFlagAndEveryText)
{
    // French taken from the system, then German picked by the user, then cancelled.
    AutoLangModule::setSystemConstantForTests(QStringLiteral("1"));
    DuzudBasic::Langage = AutoLangModule::GetAutomaticLangage();
    DuzudBasic::SetLangage();
    // CurrentChoice captures both the index and the Automatic flag, which RestoreChoice needs to
    // undo the user's pick.
    const AutoLangModule::Choice before = AutoLangModule::CurrentChoice();
    EXPECT_EQ(before.langage, 1);
    EXPECT_TRUE(before.automatic);

    AutoLangModule::Automatic = false;
    DuzudBasic::Langage = 2;
    DuzudBasic::SetLangage();
    EXPECT_EQ(MainMenuBar::Instance()->Item("MenuTools")->Text(), "Werkzeuge");

    // RestoreChoice puts back both fields and localises again, so the menu, the dialog's button,
    // the copied caption and the shared strings all return to French.
    AutoLangModule::RestoreChoice(before);
    EXPECT_EQ(DuzudBasic::Langage, 1);
    EXPECT_TRUE(AutoLangModule::Automatic);
    EXPECT_EQ(MainMenuBar::Instance()->Item("MenuTools")->Text(), "Outils");
    EXPECT_EQ(PrefsDlg::Instance().PBCancel()->text(), "Annuler");
    EXPECT_EQ(caption("WaskForDoc", "CBDontAsk"), "Ne plus demander la documentation au démarrage");
    EXPECT_EQ(DuzudBasic::StrCancel, "Annuler");
}
