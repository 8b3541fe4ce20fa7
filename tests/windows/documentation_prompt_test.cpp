// The documentation prompt on the X server: at a first start, and through its real shortcut Cmd+K in
// each language whatever the start-up flag holds; the answers stored in the preferences file, the
// help document opened when asked for, the magnifier stopped while it is up and running again
// afterwards whatever happened; OK its only way out; the boxes loaded once per showing.
#include "app/App.h"
#include "framework/Exceptions.h"
#include "framework/System.h"
#include "localisation/DuzudBasicTexts.h"
#include "localisation/Language.h"
#include "localisation/TextTables.h"
#include "magnifier/ModLoupe.h"
#include "magnifier/MW.h"
#include "support/Handled.h"
#include "support/LocalisationFixture.h"
#include "support/MessageBoxes.h"
#include "support/ShortcutDialog.h"
#include "support/PromptAnswer.h"
#include "support/Wait.h"
#include "support/WindowPlace.h"
#include "support/X11Input.h"
#include "windows/WaskForDoc.h"

#include <QApplication>
#include <QEvent>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

using testx::LocalisationTest;

namespace {

class PromptTest : public LocalisationTest {
protected:
    // Lines 20 and 21 of the preferences file: the two answers.
    QList<QByteArray> answers()
    {
        const QList<QByteArray> lines = home().preferences().split('\n');
        return { lines.value(19), lines.value(20) };
    }
    static MW& mainWindow() { return MW::Instance(); }
};

// The start-up done as a user who declined the prompt; the keyboard-shortcut command reaches it.
class ShortcutTest : public PromptTest {
protected:
    void SetUp() override
    {
        PromptTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(startPlaced(900));
    }

    // Presses Cmd+K in the main window; `script` runs once the prompt has the focus and leaves it.
    // Returns once the command has ended.
    void withPrompt(const std::function<void(WaskForDoc&)>& script)
    {
        WaskForDoc& prompt = WaskForDoc::Instance();
        testx::withShortcutDialog(MW::Instance(), prompt, "Cmd+K", [&] { script(prompt); });
    }
};

// Clicks the control with the real pointer.
void click(QWidget* control)
{
    const QPoint at = control->mapToGlobal(QPoint(8, control->height() / 2));
    testx::movePointer(at.x(), at.y());
    testx::buttonDown();
    testx::buttonUp();
}

// Counts the showings of a window.
class ShowCounter : public QObject {
public:
    explicit ShowCounter(QWidget* w) { w->installEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            ++shown;
        return false;
    }
};

} // namespace

TEST_F(PromptTest, AFirstStartAsksWithTheBoxTickedAndTheMagnifierStopped)
{
    struct Case { std::optional<bool> askDoc, dontAsk; const char* line20; const char* line21; int documents; };
    for (const Case& c : { Case{ {}, {}, "false", "true", 1 }, Case{ false, {}, "false", "false", 0 },
                           Case{ {}, true, "true", "true", 1 } }) {
        SCOPED_TRACE(std::string(c.line20) + " " + c.line21);
        // As at the process's start.
        QFile::remove(home().preferencesFile());
        ModLoupe::DontAskTheDocAtStart = false;
        ModLoupe::ConsultDoc = true;
        ModLoupe::DocDisplayed = false;
        const int documents = openers().documents().size();
        testx::PromptAnswer prompt(c.askDoc, c.dontAsk);
        app().Event_Open();
        ASSERT_TRUE(prompt.answered());
        EXPECT_EQ(prompt.seen()->title, "Documentation ?");
        EXPECT_TRUE(prompt.seen()->askDoc);
        EXPECT_FALSE(prompt.seen()->dontAsk);
        EXPECT_FALSE(prompt.seen()->timerRunning) << "the magnifier waits for the prompt";
        EXPECT_EQ(answers(), (QList<QByteArray>{ c.line20, c.line21 }));
        EXPECT_EQ(openers().documents().size() - documents, c.documents);
        if (c.documents) {
            EXPECT_TRUE(openers().documents().back().endsWith("Documentation Mac/MacHelpVitrascopeEnglish.pdf"));
        }
        EXPECT_TRUE(mainWindow().Timer1()->Enabled());
        EXPECT_TRUE(ModLoupe::DocDisplayed);
        EXPECT_FALSE(WaskForDoc::Instance().isVisible());
    }
}

TEST_F(PromptTest, DeclinedThereIsNoPromptNoWriteAndTheMagnifierNeverStops)
{
    home().declineDocumentationPrompt();
    const QByteArray file = home().preferences();
    ShowCounter shows(&WaskForDoc::Instance());
    app().Event_Open();
    EXPECT_EQ(shows.shown, 0);
    EXPECT_TRUE(mainWindow().Timer1()->Enabled());
    EXPECT_TRUE(openers().documents().isEmpty());
    EXPECT_EQ(home().preferences(), file);
}

TEST_F(ShortcutTest, CmdKInEachLanguageWhateverTheFlagStoresTheAnswersAndOpensTheHelpWhenAsked)
{
    struct Case {
        int32_t langage;
        bool dontAskBefore;
        bool askDoc;
        const char *title, *document;
    };
    const Case cases[] = {
        { 0, true, true, "Documentation ?", "MacHelpVitrascopeEnglish.pdf" },
        { 1, false, false, "Documentation ?", "MacHelpVitrascopeFrench.pdf" },
        { 2, true, true, "Dokumentation ?", "MacHelpVitrascopeGerman.pdf" },
        { 2, false, true, "Dokumentation ?", "MacHelpVitrascopeGerman.pdf" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + std::string(" ") + std::to_string(c.langage) + " " + std::to_string(c.dontAskBefore));
        localise(c.langage);
        ModLoupe::DontAskTheDocAtStart = c.dontAskBefore;
        ModLoupe::ConsultDoc = true;
        const int documents = openers().documents().size();
        withPrompt([&](WaskForDoc& p) {
            EXPECT_EQ(p.Title(), QString::fromUtf8(c.title));
            EXPECT_EQ(p.CBDontAsk()->Value(), c.dontAskBefore);
            EXPECT_TRUE(p.CBAskDoc()->Value());
            EXPECT_EQ(p.LabelRac()->Text(), Localisation::TextOf(Localisation::ShortcutListHeading(), c.langage));
            EXPECT_EQ(p.TARaccourcis()->Text().count('\n'), 24);
            EXPECT_EQ(p.TARaccourcis()->font().pixelSize(), 12);
            EXPECT_EQ(p.PBOk()->height(), 20);
            EXPECT_EQ(p.PBOk()->Caption(), "Ok");
            EXPECT_FALSE(mainWindow().Timer1()->Enabled());
            // The user's answers, with the mouse; the flag is turned over.
            if (!c.askDoc) {
                click(p.CBAskDoc());
                EXPECT_TRUE(testx::waitUntil([&] { return !p.CBAskDoc()->Value(); }));
            }
            click(p.CBDontAsk());
            EXPECT_TRUE(testx::waitUntil([&] { return p.CBDontAsk()->Value() != c.dontAskBefore; }));
            EXPECT_EQ(p.CBAskDoc()->Value(), c.askDoc);
            click(p.PBOk());
        });
        EXPECT_EQ(ModLoupe::DontAskTheDocAtStart, !c.dontAskBefore);
        EXPECT_EQ(ModLoupe::ConsultDoc, c.askDoc);
        EXPECT_EQ(answers(), (QList<QByteArray>{ c.dontAskBefore ? "false" : "true", c.askDoc ? "true" : "false" }));
        EXPECT_EQ(openers().documents().size() - documents, c.askDoc ? 1 : 0);
        if (c.askDoc) {
            EXPECT_TRUE(openers().documents().back().endsWith(QString::fromLatin1(c.document)));
        }
        EXPECT_TRUE(mainWindow().Timer1()->Enabled());
    }
}

TEST_F(ShortcutTest, TheMagnifierRunsAgainWhenOpeningTheHelpFailsOrTheCommandFails)
{
    // The desktop cannot open the document: the message, its copy on the web, the timer again.
    ModLoupe::ConsultDoc = true;
    openers().refuseDocuments(true);
    {
        testx::MessageBoxes boxes;
        withPrompt([](WaskForDoc& p) { p.PBOk()->click(); });
        EXPECT_EQ(boxes.seen().size(), 1);
        EXPECT_TRUE(boxes.texts().value(0).startsWith(DuzudBasic::UnableToOpenFile));
        EXPECT_EQ(openers().urls().value(0), DuzudBasic::URLHelpFileName);
        EXPECT_TRUE(mainWindow().Timer1()->Enabled());
    }

    // Opening the document fails outright: the command ends there with one message, and the
    // magnifier runs again all the same.
    fw::System::setDocumentOpenerForTests([](const QString&) -> bool { throw fw::RuntimeException("no desktop"); });
    testx::MessageBoxes boxes;
    withPrompt([](WaskForDoc& p) { p.PBOk()->click(); });
    EXPECT_EQ(boxes.texts(), QStringList{ DuzudBasic::StrVeryBadError });
    EXPECT_TRUE(mainWindow().Timer1()->Enabled());
    EXPECT_EQ(answers().value(1), "true") << "the file was written before";
}

TEST_F(ShortcutTest, OkIsTheOnlyWayOutAndReturnPressesIt)
{
    withPrompt([](WaskForDoc& p) {
        EXPECT_FALSE(p.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(p.windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(p.windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(p.PBOk()->isDefault());
        testx::tapKey("Escape");
        testx::requestClose(p.winId());
        // Both have been handled once a key typed after them has.
        ASSERT_TRUE(testx::inputHandled());
        EXPECT_TRUE(p.isVisible()) << "Esc and the window manager's close leave it up";
        EXPECT_TRUE(testx::isViewable(p.winId()));
        testx::tapKey("Return");
    });
    EXPECT_FALSE(WaskForDoc::Instance().isVisible());
}

TEST_F(ShortcutTest, WhatTheUserTickedSurvivesTheFocusGoingElsewhereAndComingBack)
{
    ModLoupe::ConsultDoc = true;
    withPrompt([](WaskForDoc& p) {
        click(p.CBAskDoc());
        ASSERT_TRUE(testx::waitUntil([&] { return !p.CBAskDoc()->Value(); }));
        // Another program's window takes the focus, then the prompt gets it back.
        QProcess other;
        other.start(QStringLiteral("xmessage"), { QStringLiteral("another program") });
        unsigned long window = 0;
        ASSERT_TRUE(testx::waitUntil([&] { return (window = testx::findWindowByName("xmessage")) != 0; }, 10000));
        ASSERT_TRUE(testx::waitUntil([&] {
            testx::activateWindow(window);
            return testx::waitUntil([&] { return QApplication::activeWindow() == nullptr; }, 300);
        }));
        ASSERT_TRUE(testx::focusWindow(p));
        EXPECT_FALSE(p.CBAskDoc()->Value()) << "the box kept the user's answer";
        other.kill();
        other.waitForFinished(5000);
        ASSERT_TRUE(testx::focusWindow(p));
        testx::tapKey("Return");
    });
    EXPECT_FALSE(ModLoupe::ConsultDoc);
    EXPECT_EQ(answers().value(1), "false");
    // The next showing starts from the stored answer.
    withPrompt([](WaskForDoc& p) {
        EXPECT_FALSE(p.CBAskDoc()->Value());
        p.PBOk()->click();
    });
}
