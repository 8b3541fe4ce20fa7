// The update texts: the windows that their first run creates, and a first run without a language.
// What every update text reads in each language is checked with all the other texts, against the
// designed texts (tests/localisation).
#include "app/MainMenuBar.h"
#include "localisation/Language.h"
#include "localisation/TextTables.h"
#include "support/LocalisationFixture.h"
#include "update/SparkleModule.h"
#include "update/UpdateDlg.h"
#include "update/WEventLog.h"
#include "update/WLoadUpdate.h"

#include <gtest/gtest.h>

namespace {

using UpdateTexts = testx::LocalisationTest;

// Which of the three windows exist, in the order of the table.
std::string existing()
{
    return std::string(WLoadUpdate::Exists() ? "W" : "-") + (UpdateDlg::Exists() ? "U" : "-") + (WEventLog::Exists() ? "E" : "-");
}

} // namespace

TEST_F(UpdateTexts, AFirstRunWithoutALanguageMakesNoUpdateWindowAndWritesNoText)
{
    localise(3);
    EXPECT_EQ(existing(), "---");
    EXPECT_TRUE(SparkleModule::StrSparkleInitError.isEmpty());
    EXPECT_EQ(MainMenuBar::Instance()->Item("MenuCheckUpdate")->Text(), "Check Update");
}

TEST_F(UpdateTexts, TheFirstRunCreatesTheThreeUpdateWindowsHiddenInOrder)
{
    // The table's targets one by one, as the routine assigns them.
    std::vector<std::string> seen;
    for (const Localisation::Assignment& a : Localisation::UpdateBranch(0)) {
        Localisation::Write(a.target, a.text);
        if (seen.empty() || seen.back() != existing())
            seen.push_back(existing());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{ "W--", "WU-", "WUE" }));
    localise(2);
    for (QWidget* w : std::initializer_list<QWidget*>{ &WLoadUpdate::Instance(), &UpdateDlg::Instance(), &WEventLog::Instance() })
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
}
