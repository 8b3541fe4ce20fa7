// The updater's events and the event log, the version rule and the classes' version tests.
#include "framework/MessageBox.h"
#include "plugins/SUUpdaterMBS.h"
#include "support/DebugLogCapture.h"
#include "support/ModalDriver.h"
#include "support/ProgramState.h"
#include "update/TSUUpdater.h"
#include "update/UpdateDlg.h"
#include "update/UpdateGlobals.h"
#include "update/WEventLog.h"

#include <QMessageBox>
#include <gtest/gtest.h>

using testx::ProgramTest;

namespace {

// The event log's rows, read through Existing so that no window is created: with no log yet the
// list comes back empty.
QStringList rows()
{
    QStringList out;
    if (WEventLog* log = WEventLog::Existing())
        for (int i = 0; i < log->List()->ListCount(); ++i)
            out << log->List()->Cell(i);
    return out;
}

// An updater over the built framework, whose handlers the test calls as the framework would.
std::unique_ptr<TSUUpdater> updater()
{
    // A failed framework load is reported as a test failure, but the updater is still built so the
    // remaining checks run.
    EXPECT_TRUE(SUUpdaterMBS::LoadFramework(QStringLiteral(VITRASCOPE_SPARKLE_DIR)));
    return std::make_unique<TSUUpdater>();
}

} // namespace

// The cases expect the first field times 100 plus the second times 10 plus the third: 2.1.3 gives
// 213, 2.1.10 gives 200+10+10 = 220 (the same as 2.2.0), " 3.-1.5" gives 300-10+5 = 295, and an
// overflowing first field stops at the int32 maximum.
TEST(UpdateGlobals, GetUpdateVersionWeighsThreeFields)
{
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        { "2.0.0", 200 }, { "2.1.3", 213 },   { "2.0.9", 209 },    { "2.1.10", 220 },
        { "2.2.0", 220 }, { "1.2.x", 120 },   { "..", 0 },         { " 3.-1.5", 295 },
        { "1e2.0.0", 10000 }, { "99999999.0.0", 2147483647 },
    };
    // Every case has three fields, so none may open a message box, however odd its fields are.
    const int boxes = fw::messageBoxCount();
    for (const auto& c : cases)
        EXPECT_EQ(UpdateGlobals::GetUpdateVersion(QString::fromLatin1(c.text)), c.value) << c.text;
    EXPECT_EQ(fw::messageBoxCount(), boxes);
}

TEST(UpdateGlobals, AVersionWithoutThreeFieldsShowsANoteAndCountsZero)
{
    // Two fields, four fields and the empty string all lack exactly three fields.
    for (const char* bad : { "2.0", "2.0.0.1", "" }) {
        bool note = false;
        // The driver dismisses each box it sees; the callback records whether that box was an
        // information box.
        testx::ModalDriver driver({}, 5000, [&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            note = box && box->icon() == QMessageBox::Information;
        });
        EXPECT_EQ(UpdateGlobals::GetUpdateVersion(QString::fromLatin1(bad)), 0);
        EXPECT_TRUE(driver.pressed()) << bad;
        EXPECT_TRUE(note) << bad;
        EXPECT_EQ(driver.seenTexts(), QStringList{ QStringLiteral("This version string: %1 is not correctly formated").arg(bad) });
    }
}

// A warning comes only when the first version's value is below the second's; equal or newer stays
// silent.
TEST(UpdateGlobals, AClassWarnsOnlyWhenItsOwnVersionIsOlder)
{
    EXPECT_EQ(UpdateGlobals::VersionWarning("TSUUpdater version: (", "2.0.0", "2.1.0"),
              "Warning !\nTSUUpdater version: (2.0.0) is not current version: (2.1.0).");
    EXPECT_EQ(UpdateGlobals::VersionWarning("TSUUpdater version: (", "2.0.0", "2.0.0"), "");
    EXPECT_EQ(UpdateGlobals::VersionWarning("UpdateDlg version: (", "2.1.3", "2.0.9"), "");
    // An unreadable version counts as 0 (after its note).
    {
        testx::ModalDriver note;
        // The current version "1.0" reads as 0 after its note, and 100 is not below 0, so nothing
        // is said; the driver dismisses the note.
        EXPECT_EQ(UpdateGlobals::VersionWarning("X (", "1.0.0", "1.0"), "");
    }
    {
        testx::ModalDriver note;
        // Here the class's own "1.0" counts as 0, below 100, and the warning quotes the text as
        // given.
        EXPECT_EQ(UpdateGlobals::VersionWarning("X (", "1.0", "1.0.0"), "Warning !\nX (1.0) is not current version: (1.0.0).");
    }

    // With their own versions, none of the three classes says anything.
    testx::ProgramState state;
    // The three CheckVersion calls, each with its class's own version, must leave the box count
    // unchanged.
    const int boxes = fw::messageBoxCount();
    WEventLog::Instance().CheckVersion();
    UpdateDlg::Instance().CheckVersion();
    updater()->CheckVersion();
    EXPECT_EQ(fw::messageBoxCount(), boxes);
}

TEST_F(ProgramTest, EventsLogTheirRowsInOrderToTheDebugLogAndTheHiddenList)
{
    testx::DebugLogCapture log;
    auto u = updater();
    u->Event_didFinishLoadingAppcast(std::make_shared<SUAppcastMBS>(2));
    u->Event_didFindValidUpdate(std::make_shared<SUAppcastItemMBS>("Vitrascope 2.1", "2.1", "MCwCFQ=="));
    // An item with empty fields and a null item both log the three detail rows with empty values.
    u->Event_didFindValidUpdate(std::make_shared<SUAppcastItemMBS>("", "", ""));
    u->Event_didFindValidUpdate(nullptr);
    u->Event_updaterDidNotFindUpdate();
    u->Event_willInstallUpdate(nullptr);
    const QStringList expected = {
        "didFinishLoadingAppcast", "didFindValidUpdate", "Title: Vitrascope 2.1", "Version: 2.1",
        "DSA Signature: MCwCFQ==", "didFindValidUpdate", "Title: ", "Version: ", "DSA Signature: ",
        "didFindValidUpdate", "Title: ", "Version: ", "DSA Signature: ", "updaterDidNotFindUpdate",
        "willInstallUpdate",
    };
    EXPECT_EQ(rows(), expected);
    // The debug log holds the same rows in the same order, among whatever else it records.
    EXPECT_EQ(log.linesAmong(expected), expected);
    ASSERT_TRUE(WEventLog::Exists());
    // The rows fill the list while the window stays hidden.
    EXPECT_FALSE(WEventLog::Instance().isVisible());
}

TEST_F(ProgramTest, FeedTextsReachTheDebugLogWithoutLineBreaksOrEscapes)
{
    testx::DebugLogCapture log;
    // Line breaks, terminal escape sequences, a C1 control and a line separator, all of which
    // could forge or hide log lines.
    const QString title = QStringLiteral("2.1\nFake row\r\x1b[2J\x1b]0;owned\x07\u009b31m\u2028end");
    updater()->Event_didFindValidUpdate(std::make_shared<SUAppcastItemMBS>(title, QString(2000, QLatin1Char('9')), "s"));
    const QStringList lines = log.lines();
    // One event gives four lines: its name, Title, Version and DSA Signature.
    ASSERT_EQ(lines.size(), 4);
    const QString replaced(QChar::ReplacementCharacter);
    // Each control or separator character becomes one replacement character while the printable
    // rest stays: "\r\x1b" yields two in a row.
    EXPECT_EQ(lines[1], "Title: 2.1" + replaced + "Fake row" + replaced + replaced + "[2J" + replaced + "]0;owned"
                            + replaced + replaced + "31m" + replaced + "end");
    // The 2000-digit version makes a debug line cut to 1000 characters.
    EXPECT_EQ(lines[2].size(), 1000);
    for (const QString& line : lines)
        for (QChar c : line)
            EXPECT_NE(c.category(), QChar::Other_Control) << line.toStdString();
    // The list shows the text as it came, as plain text.
    EXPECT_EQ(rows().value(1), "Title: " + title);
    // Format characters (a right-to-left override would turn the rest of the line around) are
    // replaced too, one replacement for a character beyond the basic plane.
    updater()->Event_didFindValidUpdate(std::make_shared<SUAppcastItemMBS>(
        QStringLiteral("a\u202eb\u2066c\u200bd\ufeffe") + QChar(0xDB40) + QChar(0xDC01) + QStringLiteral("f"),
        QStringLiteral("\u202e9.9.9"), "s"));
    const QStringList more = log.lines().mid(4);
    ASSERT_EQ(more.size(), 4);
    // The surrogate pair of one character beyond the basic plane yields a single replacement, not
    // two.
    EXPECT_EQ(more[1], "Title: a" + replaced + "b" + replaced + "c" + replaced + "d" + replaced + "e" + replaced + "f");
    EXPECT_EQ(more[2], "Version: " + replaced + "9.9.9");
}
