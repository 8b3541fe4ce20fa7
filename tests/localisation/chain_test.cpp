// The localisation chain: every text and caption it writes, in each language, after a change of
// language, and for an index without a language.
#include "app/MainMenuBar.h"
#include "localisation/DuzudBasicTexts.h"
#include "localisation/Language.h"
#include "localisation/Site.h"
#include "localisation/TextTables.h"
#include "magnifier/ModLoupe.h"
#include "support/LocalisationFixture.h"
#include "windows/PrefsDlg.h"

#include <QSet>
#include <climits>
#include <gtest/gtest.h>

using namespace Localisation;
using testx::LocalisationTest;

namespace {

const char* const kLanguages[] = { "English", "French", "German" };

// What the chain leaves in every target for a column: the head's texts, replaced by the branches'.
std::vector<Assignment> everyAssignment(int column)
{
    std::vector<Assignment> all = CoreHead();
    for (auto* branch : { &CoreBranch, &UpdateBranch, &MeasuringBranch })
        for (Assignment& a : (*branch)(column)) {
            std::erase_if(all, [&](const Assignment& b) { return b.target.describe() == a.target.describe(); });
            all.push_back(std::move(a));
        }
    return all;
}

// Checks that every target holds the text of the column; a target that cannot be read must be in
// a window that the program does not have yet.
void expectAllWritten(int column, const QSet<QString>& windowsToCome)
{
    for (const Assignment& a : everyAssignment(column)) {
        const std::optional<QString> now = Read(a.target);
        if (!now) {
            EXPECT_TRUE(windowsToCome.contains(QString::fromLatin1(a.target.window)))
                << a.target.describe().toStdString() << " was not written";
            continue;
        }
        EXPECT_EQ(*now, a.text) << a.target.describe().toStdString() << " in " << kLanguages[column];
    }
}

void localise(int32_t langage)
{
    DuzudBasic::Langage = langage;
    DuzudBasic::SetLangage();
}

} // namespace

TEST_F(LocalisationTest, EachLanguageWritesEveryTextAndCaptionAndAnotherLanguageReplacesThem)
{
    // Every order of two languages, and each language twice in a row.
    for (int first = 0; first < 3; ++first)
        for (int second = 0; second < 3; ++second) {
            SCOPED_TRACE(std::string(kLanguages[first]) + " then " + kLanguages[second]);
            localise(first);
            expectAllWritten(first, windowsToCome());
            localise(second);
            expectAllWritten(second, windowsToCome());
            EXPECT_EQ(MainMenuBar::Instance()->Item("MenuShortCuts")->Text(),
                      TextOf(ShortcutListHeading(), second));
            EXPECT_EQ(DuzudBasic::YesPressed, 6);
            EXPECT_EQ(DuzudBasic::PBHeight, 20);
            EXPECT_EQ(ModLoupe::LabelDxText, "Delta X: ");
            EXPECT_EQ(ModLoupe::LabelDyText, "Delta Y: ");
        }
}

TEST_F(LocalisationTest, TheChainWritesIntoEveryWindowAndCopiesTheSharedCaptions)
{
    StandInWindows windows;
    for (int column = 0; column < 3; ++column) {
        localise(column);
        expectAllWritten(column, {});
        // The documentation prompt repeats the preferences dialog's check box and OK word; the
        // preferences dialog's buttons carry the OK and Cancel words.
        const PrefsDlg& prefs = PrefsDlg::Instance();
        EXPECT_EQ(windows.caption("WaskForDoc", "CBDontAsk"), prefs.CBDontAsk()->Caption());
        EXPECT_EQ(windows.caption("WaskForDoc", "PBOk"), DuzudBasic::StrOk);
        EXPECT_EQ(prefs.PBOk()->Caption(), DuzudBasic::StrOk);
        EXPECT_EQ(prefs.PBCancel()->Caption(), DuzudBasic::StrCancel);
        EXPECT_EQ(MainMenuBar::Instance()->Item("MenuShortCuts")->Text(), windows.caption("WaskForDoc", "LabelRac"));
        EXPECT_EQ(windows.caption("AboutDlg", "STmailName"), Site::AuthorName);
    }
}

TEST_F(LocalisationTest, AnIndexWithoutALanguageKeepsEveryTextWhileHeadAndTailRun)
{
    StandInWindows windows;
    for (int32_t index : { 3, 5, -1, INT_MAX, INT_MIN }) {
        SCOPED_TRACE(index);
        localise(1);
        DuzudBasic::YesPressed = 0;
        DuzudBasic::PBHeight = 0;
        ModLoupe::LabelDxText.clear();
        windows.setCaption("WaskForDoc", "CBDontAsk", QString());
        localise(index);
        // Only the head's three names go back to their bare forms.
        for (const Assignment& a : everyAssignment(1)) {
            if (a.target.variable == &DuzudBasic::HelpFileName || a.target.variable == &DuzudBasic::URLHelpFileName
                || a.target.variable == &DuzudBasic::MarnoSiteURL)
                continue;
            if (auto now = Read(a.target)) {
                EXPECT_EQ(*now, a.text) << a.target.describe().toStdString();
            }
        }
        EXPECT_EQ(DuzudBasic::HelpFileName, "MacHelp");
        EXPECT_EQ(DuzudBasic::URLHelpFileName, Site::Address + "/Contents/Vitrascope/MacHelp");
        EXPECT_EQ(DuzudBasic::MarnoSiteURL, Site::Address + "/index.html");
        EXPECT_EQ(DuzudBasic::YesPressed, 6);
        EXPECT_EQ(DuzudBasic::PBHeight, 20);
        EXPECT_EQ(ModLoupe::LabelDxText, "Delta X: ");
        // The closing steps copy the French captions again.
        EXPECT_EQ(windows.caption("WaskForDoc", "CBDontAsk"), "Ne plus demander la documentation au démarrage");
        EXPECT_EQ(windows.caption("WaskForDoc", "PBOk"), "Ok");
        EXPECT_EQ(MainMenuBar::Instance()->Item("MenuShortCuts")->Text(), "Raccourcis clavier");
        EXPECT_EQ(DuzudBasic::Langage, index);
    }
}
