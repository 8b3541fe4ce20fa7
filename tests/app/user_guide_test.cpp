// The user guides (one per language) and the README against the program itself: every command of
// the menus, with its caption as the menu shows it in the guide's language and its shortcut as the
// menu shows it (the German guide adds the German key names), so that they cannot drift from the
// program; the French guide's punctuation, which keeps its non-breaking spaces; and the built PDF
// guides' text as a reader's program gets it (pdftotext, page by page), where each line stands once.
#include "app/MainMenuBar.h"
#include "framework/MenuPresenter.h"
#include "magnifier/MW.h"
#include "support/ProgramState.h"

#include <QAction>
#include <QFile>
#include <QKeySequence>
#include <QMap>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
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

// A line of a PDF file's text as pdftotext reads it, with its box on the page, in points from the
// page's top-left corner.
struct PdfLine {
    QString text;
    QRectF box;
};

struct PdfPage {
    QSizeF size;
    QList<PdfLine> lines;
};

// The text of a PDF file, page by page, line by line; empty (and a failure) when it cannot be read.
QList<PdfPage> pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), { QStringLiteral("-bbox-layout"), pdf, QStringLiteral("-") });
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext (poppler-utils) could not read " << pdf.toStdString() << ": "
                      << p.errorString().toStdString() << p.readAllStandardError().toStdString();
        return {};
    }
    QList<PdfPage> pages;
    QXmlStreamReader xml(p.readAllStandardOutput());
    auto number = [&](const char* name) { return xml.attributes().value(QLatin1String(name)).toDouble(); };
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            pages.append({ QSizeF(number("width"), number("height")), {} });
        } else if (xml.name() == QLatin1String("line") && !pages.isEmpty()) {
            pages.last().lines.append({ QString(), QRectF(QPointF(number("xMin"), number("yMin")), QPointF(number("xMax"), number("yMax"))) });
        } else if (xml.name() == QLatin1String("word") && !pages.isEmpty() && !pages.last().lines.isEmpty()) {
            QString& text = pages.last().lines.last().text;
            text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return pages;
}

// Every line of text stands on its page's body, the page number in the page's foot: what lies
// outside was drawn beyond the page's end, cut off the picture, but stands a second time in the
// text that a search, a copy or a screen reader gets. The guide's pages: margins of 18 mm above and
// below, the page number in a foot of 10 mm at the bottom of the printed area.
void expectEachLineOnItsPageOnly(const QList<PdfPage>& pages, const std::string& document)
{
    const qreal mm = 72 / 25.4;
    const qreal slack = 1;
    ASSERT_FALSE(pages.isEmpty()) << document;
    for (int i = 0; i < pages.size(); ++i) {
        const qreal top = 18 * mm, foot = pages[i].size.height() - 28 * mm, bottom = pages[i].size.height() - 18 * mm;
        int inTheBody = 0;
        for (const PdfLine& line : pages[i].lines) {
            if (line.text == QString::number(i + 1) && line.box.top() >= foot - slack && line.box.bottom() <= bottom + slack)
                continue;
            if (line.box.top() >= top - slack && line.box.bottom() <= foot + slack) {
                ++inTheBody;
                continue;
            }
            QString elsewhere;
            for (int j : { i - 1, i + 1 })
                for (const PdfLine& other : pages.value(j).lines)
                    if (other.text == line.text)
                        elsewhere = QStringLiteral(", and on page %1").arg(j + 1);
            ADD_FAILURE() << document << ": \"" << line.text.toStdString() << "\" stands beyond the body of page "
                          << i + 1 << " (" << line.box.top() << " to " << line.box.bottom() << " pt)" << elsewhere.toStdString();
        }
        EXPECT_GT(inTheBody, 0) << document << ": page " << i + 1 << " holds no text";
    }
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

// The built guides, as a reader's program reads them.
TEST(UserGuide, EachLineOfTheBuiltGuidesStandsOnOnePage)
{
    for (const char* language : { "English", "French", "German" }) {
        const QString pdf = testx::resourcesFolder() + "/Documentation Mac/MacHelpVitrascope" + language + ".pdf";
        const QList<PdfPage> pages = pdfText(pdf);
        EXPECT_GE(pages.size(), 3) << language;
        expectEachLineOnItsPageOnly(pages, language);
    }
}

// A document made so that paragraphs and list items of many lines reach past the pages' ends:
// each is broken between its lines there (or moved whole), so that each word stands once, in its
// order, a list item's continuation without a marker of its own.
TEST(UserGuide, AParagraphOrListItemAtAPagesEndIsBrokenBetweenItsLines)
{
    const QStringList filler = QStringLiteral("the magnifier shows the screen around the pointer and reads its colour").split(' ');
    // "p07w012 the": the 12th word of the 7th paragraph or list item, then a filler word.
    QStringList words;
    QList<bool> listItem;
    auto paragraph = [&](int wordCount, bool item) {
        const int index = int(listItem.size());
        listItem << item;
        QStringList out;
        for (int w = 0; w < wordCount; ++w) {
            words << QStringLiteral("p%1w%2").arg(index, 2, 10, QLatin1Char('0')).arg(w, 3, 10, QLatin1Char('0'));
            out << words.last() << filler[(index + w) % filler.size()];
        }
        return out.join(' ');
    };
    QString markdown = QStringLiteral("# Pages\n\n");
    int numbered = 0;
    for (int section = 0; section < 5; ++section) {
        markdown += QStringLiteral("## Section %1\n\n").arg(section);
        markdown += paragraph(30, false) + "\n\n";
        markdown += paragraph(70, false) + "\n\n";
        for (int item = 1; item <= 3; ++item, ++numbered)
            markdown += QStringLiteral("%1. ").arg(item) + paragraph(55, true) + "\n";
        markdown += "\n";
        for (int item = 0; item < 2; ++item)
            markdown += "- " + paragraph(item == 0 ? 60 : 12, true) + "\n";
        markdown += "\n";
    }
    QTemporaryDir folder;
    QFile source(folder.filePath("Pages.md"));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    ASSERT_EQ(source.write(markdown.toUtf8()), markdown.toUtf8().size());
    source.close();
    QProcess helpPdf;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    helpPdf.setProcessEnvironment(environment);
    helpPdf.start(QStringLiteral(VITRASCOPE_HELPPDF), { source.fileName(), folder.filePath("Pages.pdf") });
    ASSERT_TRUE(helpPdf.waitForFinished(60000));
    ASSERT_EQ(helpPdf.exitCode(), 0) << helpPdf.readAllStandardError().toStdString();

    const QList<PdfPage> pages = pdfText(folder.filePath("Pages.pdf"));
    ASSERT_GE(pages.size(), 4);
    expectEachLineOnItsPageOnly(pages, "Pages.pdf");
    // The pages where each word stands, and the numbered items' markers.
    QMap<QString, QList<int>> pagesOf;
    int numberMarkers = 0;
    for (int i = 0; i < pages.size(); ++i) {
        for (const PdfLine& line : pages[i].lines) {
            numberMarkers += line.text.contains(QRegularExpression(QStringLiteral("^[0-9]+\\. p")));
            for (const QString& word : line.text.split(' '))
                if (word.contains(QRegularExpression(QStringLiteral("^p[0-9]{2}w[0-9]{3}$"))))
                    pagesOf[word] << i + 1;
        }
    }
    EXPECT_EQ(pagesOf.size(), words.size()) << "words that are not the document's";
    int brokenParagraphs = 0, brokenItems = 0, previousPage = 1;
    for (const QString& word : words) {
        const QList<int> on = pagesOf.value(word);
        QStringList onPages;
        for (int page : on)
            onPages << QString::number(page);
        ASSERT_EQ(on.size(), 1) << word.toStdString() << " stands on the pages: " << onPages.join(", ").toStdString();
        EXPECT_GE(on[0], previousPage) << word.toStdString() << " stands before the words that precede it";
        // A word on a later page than the one before it in its paragraph or item.
        if (on[0] > previousPage && !word.endsWith(QStringLiteral("w000")))
            ++(listItem[word.mid(1, 2).toInt()] ? brokenItems : brokenParagraphs);
        previousPage = on[0];
    }
    EXPECT_GT(brokenParagraphs, 0) << "no paragraph reaches past a page's end: the document does not show the case";
    EXPECT_GT(brokenItems, 0) << "no list item reaches past a page's end: the document does not show the case";
    // (A bullet is drawn, not written.)
    EXPECT_EQ(numberMarkers, numbered);
}
