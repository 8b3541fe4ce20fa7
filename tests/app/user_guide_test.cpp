// The user guides (one per language) and the README against the program itself: every command of
// the menus, with its caption as the menu shows it in the guide's language and its shortcut as the
// menu shows it (the German guide adds the German key names), so that they cannot drift from the
// program; and the French guide's punctuation, which keeps its non-breaking spaces.
#include "app/MainMenuBar.h"
#include "framework/MenuPresenter.h"
#include "magnifier/MW.h"
#include "support/ProgramState.h"

#include <QAction>
#include <QFile>
#include <QKeySequence>
#include <QRegularExpression>
#include <gtest/gtest.h>

using testx::ProgramTest;

namespace {

QString source(const char* path)
{
    QFile f(QStringLiteral(VITRASCOPE_SOURCE_DIR "/") + QString::fromLatin1(path));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path;
    return QString::fromUtf8(f.readAll());
}

// The key names that a German keyboard bears, where they differ.
QString germanKeys(const QString& shortcut)
{
    QString german = shortcut;
    return german.replace(QStringLiteral("Ctrl+"), QStringLiteral("Strg+"));
}

// "menu | caption | shortcut", one per command.
using Commands = QStringList;

// The commands as the main window's menu shows them now: every shown item of the three menus
// that runs a command, with its menu's title as shown (without its mnemonic mark).
Commands shownCommands(MW& w)
{
    const fw::MenuPresenter* presenter = w.findChild<fw::MenuPresenter*>();
    Commands out;
    for (const fw::MenuItemPtr& menu : MainMenuBar::Instance()->children()) {
        const QString title = presenter->action(menu->Name())->text().remove(QLatin1Char('&'));
        for (const fw::MenuItemPtr& item : menu->children()) {
            const QAction* a = presenter->action(item->Name());
            if (a->isSeparator() || !a->isVisible())
                continue;
            out << title + " | " + a->text() + " | " + a->shortcut().toString(QKeySequence::NativeText);
        }
    }
    return out;
}

// The commands that a Markdown text lists in its tables: a row names its menu in its first cell
// (menu, command, shortcut), or the table stands under a heading that is the menu's title
// (command, shortcut).
Commands listedCommands(const QString& markdown, const QStringList& menuTitles)
{
    Commands out;
    QString heading;
    bool inTable = false;
    for (const QString& line : markdown.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('#'))) {
            heading = line.section(QLatin1Char(' '), 1).trimmed();
            inTable = false;
            continue;
        }
        if (!line.startsWith(QLatin1Char('|'))) {
            inTable = false;
            continue;
        }
        QStringList cells = line.split(QLatin1Char('|'));
        cells = cells.mid(1, cells.size() - 2);
        for (QString& c : cells)
            c = c.trimmed().replace(QStringLiteral("\\*"), QStringLiteral("*"));
        const bool header = !inTable;
        inTable = true;
        if (header || cells.value(0).startsWith(QLatin1String("---")))
            continue;
        if (menuTitles.contains(cells.value(0)) && cells.size() >= 3)
            out << cells[0] + " | " + cells[1] + " | " + cells[2];
        else if (menuTitles.contains(heading) && cells.size() >= 2)
            out << heading + " | " + cells[0] + " | " + cells[1];
    }
    return out;
}

QStringList menuTitles(const Commands& commands)
{
    QStringList titles;
    for (const QString& c : commands)
        if (!titles.contains(c.section(QStringLiteral(" | "), 0, 0)))
            titles << c.section(QStringLiteral(" | "), 0, 0);
    return titles;
}

// The shortcuts that the text gives in bold: each is one of the menus' shortcuts as they show it,
// and in the German guide the German key names follow it where they differ.
void expectKeysInBold(const QString& markdown, const QStringList& shortcuts, bool german)
{
    static const QRegularExpression bold(QStringLiteral(R"(\*\*((?:F\d+)|(?:[A-Za-z]+\+.))\*\*(\s+\(([^)]*)\))?)"));
    int found = 0;
    for (auto it = bold.globalMatch(markdown); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString key = m.captured(1);
        ++found;
        EXPECT_TRUE(shortcuts.contains(key)) << key.toStdString() << " is no shortcut of the menus";
        if (german && germanKeys(key) != key) {
            EXPECT_EQ(m.captured(3).toStdString(), germanKeys(key).toStdString())
                << "the German key names do not follow " << key.toStdString();
        }
    }
    EXPECT_GT(found, 10);
}

} // namespace

TEST_F(ProgramTest, TheUserGuidesAndTheReadmeNameEveryMenuCommandAsTheProgramShowsIt)
{
    const char* const guides[] = { "resources/help/English.md", "resources/help/French.md", "resources/help/German.md" };
    startPlaced(700);
    MW& w = MW::Instance();
    for (int32_t langage = 0; langage < 3; ++langage) {
        SCOPED_TRACE(guides[langage]);
        localise(langage);
        Commands shown = shownCommands(w);
        ASSERT_EQ(shown.size(), 23);  // every command but the hidden show-tools item
        QStringList shortcuts;
        for (const QString& c : shown)
            shortcuts << c.section(QStringLiteral(" | "), 2);
        const QString guide = source(guides[langage]);
        Commands expected = shown;
        if (langage == 2) {
            for (QString& c : expected) {
                const QString key = c.section(QStringLiteral(" | "), 2);
                if (germanKeys(key) != key)
                    c += " (" + germanKeys(key) + ")";
            }
        }
        EXPECT_EQ(listedCommands(guide, menuTitles(shown)).join('\n').toStdString(), expected.join('\n').toStdString());
        expectKeysInBold(guide, shortcuts, langage == 2);
        if (langage == 0) {
            SCOPED_TRACE("README.md");
            const QString readme = source("README.md");
            EXPECT_EQ(listedCommands(readme, menuTitles(shown)).join('\n').toStdString(), shown.join('\n').toStdString());
        }
    }
}

// A French colon, semicolon, exclamation or question mark and the inner side of guillemets take a
// non-breaking space, so that none of them starts or ends a line alone.
TEST(UserGuide, TheFrenchGuideKeepsItsPunctuationWithItsWords)
{
    QString text = source("resources/help/French.md");
    // Code is left as it is.
    text.remove(QRegularExpression(QStringLiteral("`[^`]*`")));
    // (An exclamation mark that opens a line may begin a picture.)
    const QRegularExpression loose(QStringLiteral("[ \\n][:;?»]| !|\\n!(?!\\[)|«[ \\n]"));
    for (auto it = loose.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        ADD_FAILURE() << "a breaking space at \"" << text.mid(m.capturedStart() - 20, 40).toStdString() << "\"";
    }
    EXPECT_GT(text.count(QStringLiteral("\u00A0:")), 10);
    EXPECT_GT(text.count(QStringLiteral("«\u00A0")), 3);
}
