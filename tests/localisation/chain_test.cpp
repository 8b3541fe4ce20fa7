// The localisation chain: every text and caption it writes, in each language, after a change of
// language, and for an index without a language.
#include "app/MainMenuBar.h"
#include "localisation/DuzudBasicTexts.h"
#include "localisation/Language.h"
#include "localisation/Site.h"
#include "localisation/TextTables.h"
#include "magnifier/ModLoupe.h"
#include "support/DesignedTexts.h"
#include "support/LocalisationFixture.h"
#include "windows/PrefsDlg.h"

#include <QSet>
#include <climits>
#include <gtest/gtest.h>

using namespace Localisation;
using testx::LocalisationTest;

namespace {

const char* const kLanguages[] = { "English", "French", "German" };

// Checks that every target holds the text of the language that its design gives.
void expectAllWritten(int column)
{
    for (const testx::DesignedText& t : testx::designedTexts()) {
        const std::optional<QString> now = Read(t.target);
        if (!now) {
            ADD_FAILURE() << t.target.describe().toStdString() << " was not written";
            continue;
        }
        EXPECT_EQ(*now, t.text[column]) << t.target.describe().toStdString() << " in " << kLanguages[column];
    }
}

} // namespace

TEST_F(LocalisationTest, EachLanguageWritesEveryTextAndCaptionAndAnotherLanguageReplacesThem)
{
    // Every order of two languages, and each language twice in a row.
    for (int first = 0; first < 3; ++first)
        for (int second = 0; second < 3; ++second) {
            SCOPED_TRACE(std::string(kLanguages[first]) + " then " + kLanguages[second]);
            localise(first);
            expectAllWritten(first);
            localise(second);
            expectAllWritten(second);
            EXPECT_EQ(DuzudBasic::YesPressed, 6);
            EXPECT_EQ(DuzudBasic::PBHeight, 20);
        }
}

TEST_F(LocalisationTest, TheDesignedTextsCoverEveryTargetOfTheTextTables)
{
    // Whatever the program's tables write has a designed text above; nothing is written unchecked.
    QSet<QString> designed;
    for (const testx::DesignedText& t : testx::designedTexts())
        designed << t.target.describe();
    for (int column = 0; column < 3; ++column)
        for (const auto& rows : { CoreHead(), CoreBranch(column), MeasuringBranch(column), UpdateBranch(column) })
            for (const Assignment& a : rows)
                EXPECT_TRUE(designed.contains(a.target.describe())) << a.target.describe().toStdString();
}

TEST_F(LocalisationTest, TheChainWritesIntoEveryWindowAndCopiesTheSharedCaptions)
{
    for (int column = 0; column < 3; ++column) {
        localise(column);
        expectAllWritten(column);
        // The documentation prompt repeats the preferences dialog's check box and OK word; the
        // preferences dialog's buttons carry the OK and Cancel words.
        const PrefsDlg& prefs = PrefsDlg::Instance();
        EXPECT_EQ(caption("WaskForDoc", "CBDontAsk"), prefs.CBDontAsk()->Caption());
        EXPECT_EQ(caption("WaskForDoc", "PBOk"), DuzudBasic::StrOk);
        EXPECT_EQ(prefs.PBOk()->Caption(), DuzudBasic::StrOk);
        EXPECT_EQ(prefs.PBCancel()->Caption(), DuzudBasic::StrCancel);
        EXPECT_EQ(MainMenuBar::Instance()->Item("MenuShortCuts")->Text(), caption("WaskForDoc", "LabelRac"));
        EXPECT_EQ(caption("AboutDlg", "STmailName"), Site::AuthorName);
    }
}

TEST_F(LocalisationTest, AnIndexWithoutALanguageKeepsEveryTextWhileHeadAndTailRun)
{
    for (int32_t index : { 3, 5, -1, INT_MAX, INT_MIN }) {
        SCOPED_TRACE(index);
        localise(1);
        DuzudBasic::YesPressed = 0;
        DuzudBasic::PBHeight = 0;
        ModLoupe::LabelDxText.clear();
        setCaption("WaskForDoc", "CBDontAsk", QString());
        localise(index);
        // Only the head's three names go back to their bare forms.
        for (const testx::DesignedText& t : testx::designedTexts()) {
            if (t.target.variable == &DuzudBasic::HelpFileName || t.target.variable == &DuzudBasic::URLHelpFileName
                || t.target.variable == &DuzudBasic::MarnoSiteURL)
                continue;
            if (auto now = Read(t.target)) {
                EXPECT_EQ(*now, t.text[1]) << t.target.describe().toStdString();
            }
        }
        EXPECT_EQ(DuzudBasic::HelpFileName, "MacHelp");
        EXPECT_EQ(DuzudBasic::URLHelpFileName, Site::Address + "/Contents/Vitrascope/MacHelp");
        EXPECT_EQ(DuzudBasic::MarnoSiteURL, Site::Address + "/index.html");
        EXPECT_EQ(DuzudBasic::YesPressed, 6);
        EXPECT_EQ(DuzudBasic::PBHeight, 20);
        EXPECT_EQ(ModLoupe::LabelDxText, "Delta X: ");
        // The closing steps copy the French captions again.
        EXPECT_EQ(caption("WaskForDoc", "CBDontAsk"), "Ne plus demander la documentation au démarrage");
        EXPECT_EQ(caption("WaskForDoc", "PBOk"), "Ok");
        EXPECT_EQ(MainMenuBar::Instance()->Item("MenuShortCuts")->Text(), "Raccourcis clavier");
        EXPECT_EQ(DuzudBasic::Langage, index);
    }
}
