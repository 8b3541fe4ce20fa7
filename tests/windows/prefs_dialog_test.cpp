// The preferences dialog through its real shortcut after the start-up sequence: its layout, the
// language picked in it, OK and Cancel, the colour pickers and the printer metrics.
#include "app/App.h"
#include "app/MainMenuBar.h"
#include "framework/MenuPresenter.h"
#include "localisation/DuzudBasicTexts.h"
#include "localisation/Language.h"
#include "magnifier/ModLoupe.h"
#include "magnifier/MW.h"
#include "magnifier/WShowScale.h"
#include "support/LocalisationFixture.h"
#include "support/MessageBoxes.h"
#include "support/ModalScript.h"
#include "support/PrinterFallback.h"
#include "support/QtTranslationFiles.h"
#include "support/ShortcutDialog.h"
#include "support/Wait.h"
#include "support/WindowPlace.h"
#include "support/X11Input.h"
#include "update/SparkleModule.h"
#include "windows/PrefsDlg.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using testx::LocalisationTest;

namespace {

// Each test starts after the start-up sequence and shows the dialog only through its shortcut. The
// helpers below read the preferences file by line and drive the language pop-up and Qt's colour
// picker the way a user would.
class PrefsDialogTest : public LocalisationTest {
protected:
    void SetUp() override
    {
        LocalisationTest::SetUp();
        // ASSERT_NO_FATAL_FAILURE carries a fatal failure in the start-up out of SetUp, so gtest
        // skips the test body instead of running it against a half-started application.
        ASSERT_NO_FATAL_FAILURE(startPlaced(700));
    }

    // Opens the dialog with its shortcut; `script` runs in it while it is up and leaves it.
    // Returns once the command has ended.
    void withDialog(const std::function<void(PrefsDlg&)>& script)
    {
        // The single instance is taken before the shortcut is pressed, so `script` gets the same
        // object that the shortcut shows.
        PrefsDlg& dlg = PrefsDlg::Instance();
        testx::withShortcutDialog(MW::Instance(), dlg, "Cmd+,", [&] { script(dlg); });
    }

    // Splitting on '\n' leaves an empty last element when the file ends with a newline. line(n)
    // uses value(), so a line past the end reads as an empty QByteArray instead of failing an
    // index check. For example, line(8) is element 7.
    QList<QByteArray> fileLines() { return home().preferences().split('\n'); }
    // Line n (from 1) of the preferences file.
    QByteArray line(int n) { return fileLines().value(n - 1); }

    // The user picks a row of the language pop-up with the mouse.
    static void pickLanguage(PrefsDlg& dlg, int row)
    {
        // As the tests below show, row 0 is the automatic choice and row r otherwise gives
        // language r - 1. Row 3 sets Langage to 2 and the German texts.
        fw::PopupMenu* popup = dlg.PPLangage();
        popup->showPopup();
        QAbstractItemView* list = popup->view();
        // Waiting for the list to become visible keeps the click from landing before the pop-up is
        // laid out. The ASSERTs here end only this helper, not the calling test.
        ASSERT_TRUE(testx::waitUntil([&] { return list->isVisible(); }));
        // visualRect is in viewport coordinates, so the click goes to the viewport, not to the
        // view.
        const QRect r = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        // The list closes once the click has been taken. Waiting for that means the pick and its
        // relocalisation are done before the caller checks them.
        ASSERT_TRUE(testx::waitUntil([&] { return !list->isVisible(); }));
    }

    // The user clicks a colour swatch and confirms a colour in the picker (or cancels it).
    static void pickColour(fw::RoundRectangle* swatch, std::optional<QColor> colour)
    {
        // The script is set up before the click, because the picker appears as a result of that
        // click. An empty `colour` cancels the picker. A colour is set as the current one and then
        // accepted.
        testx::ModalScript picker([](QWidget* w) { return qobject_cast<QColorDialog*>(w) != nullptr; },
                                  [&](QWidget* w) {
                                      auto* dlg = qobject_cast<QColorDialog*>(w);
                                      if (colour) {
                                          dlg->setCurrentColor(*colour);
                                          dlg->accept();
                                      } else {
                                          dlg->reject();
                                      }
                                  });
        QTest::mouseClick(swatch, Qt::LeftButton, {}, QPoint(10, 10));
        // ran() proves that a picker appeared and the script acted. Without it, a click that
        // opened nothing would pass unnoticed.
        EXPECT_TRUE(picker.ran());
    }

    // What Qt writes in the colour picker that a swatch opens: its title, its Cancel button and its
    // labels. The picker is cancelled.
    struct PickerTexts {
        QString title;
        QString cancel;
        // Only visible, non-blank labels, in findChildren order. The texts keep Qt's '&' mnemonic
        // markers, so the expected strings carry them too, as in "&Basic colors".
        QStringList labels;
    };
    static PickerTexts pickerTexts(PrefsDlg& dlg, fw::RoundRectangle* swatch)
    {
        PickerTexts texts;
        testx::ModalScript picker([](QWidget* w) { return qobject_cast<QColorDialog*>(w) != nullptr; },
                                  [&](QWidget* w) {
                                      texts.title = w->windowTitle();
                                      // Without a button box or a Cancel button, `cancel` stays
                                      // empty and the caller's comparison reports it instead of
                                      // crashing here.
                                      if (auto* box = w->findChild<QDialogButtonBox*>())
                                          if (QPushButton* cancel = box->button(QDialogButtonBox::Cancel))
                                              texts.cancel = cancel->text();
                                      for (auto* label : w->findChildren<QLabel*>())
                                          if (label->isVisible() && !label->text().trimmed().isEmpty())
                                              texts.labels << label->text();
                                      qobject_cast<QColorDialog*>(w)->reject();
                                  });
        QTest::mouseClick(swatch, Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_TRUE(picker.ran());
        // After the picker closes, the dialog has to be the active modal widget again before the
        // next pick or key press can reach it.
        EXPECT_TRUE(testx::waitUntil([&] { return QApplication::activeModalWidget() == &dlg; }));
        return texts;
    }
};

// The rectangle is taken relative to the top-level window, not the parent. That puts controls
// inside the group box and controls outside it in one frame, so every place below can be compared
// with the design.
QRect inWindow(QWidget* control) { return QRect(control->mapTo(control->window(), QPoint(0, 0)), control->size()); }

} // namespace

TEST_F(PrefsDialogTest, IsLaidOutByTheStartUpAndCentresItsLanguageControlsWhenShown)
{
    // Before any showing, the start-up has already sized the dialog: OK and Cancel at y 274, in a
    // 539 by 314 window.
    PrefsDlg& dlg = PrefsDlg::Instance();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.PBOk()->y(), 274);
    EXPECT_EQ(dlg.PBCancel()->y(), 274);
    EXPECT_EQ(dlg.Height(), 314);
    EXPECT_EQ(dlg.Width(), 539);

    // The dialog is shown twice. This checks that the layout holds on a second showing, and lets
    // each of the two ways out of it be tried once.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        withDialog([&](PrefsDlg& d) {
            EXPECT_EQ(d.Title(), "Preferences");
            // The label and the pop-up share a centre: 116 + 143/2 is 187.5, and 128 + 120/2 is
            // 188.
            EXPECT_EQ(inWindow(d.STLangage()), QRect(116, 44, 143, 20));
            EXPECT_EQ(inWindow(d.PPLangage()), QRect(128, 68, 120, 20));
            EXPECT_EQ(inWindow(d.CBUpdAtStart()), QRect(35, 14, 306, 20));
            EXPECT_TRUE(d.CBUpdAtStart()->isVisible());
            EXPECT_FALSE(d.STOrientation()->isVisible());
            // Every other control where the design puts it.
            const std::pair<QWidget*, QRect> designed[] = {
                { d.PBOk(), { 132, 274, 80, 20 } },         { d.PBCancel(), { 308, 274, 80, 20 } },
                { d.ImageWell1(), { 376, 14, 128, 128 } },  { d.GBCodage(), { 87, 131, 197, 100 } },
                { d.RBHex(), { 102, 159, 100, 20 } },       { d.RBDeci(), { 102, 191, 100, 20 } },
                { d.CBDontAsk(), { 20, 244, 368, 20 } },    { d.CBPointsCircular(), { 357, 154, 155, 20 } },
                { d.RoundRectanglePt(), { 356, 181, 20, 20 } }, { d.LabelColorPoint(), { 379, 180, 125, 23 } },
                { d.RoundRectangleSg(), { 356, 210, 20, 20 } }, { d.LabelColorSegments(), { 379, 209, 125, 23 } },
            };
            for (const auto& [control, place] : designed)
                EXPECT_EQ(inWindow(control), place) << control->objectName().toStdString();
            EXPECT_FALSE(d.ImageWell1()->pixmap().isNull()) << "the icon";
            // On the X server, with the size the start-up gave it.
            EXPECT_TRUE(testx::waitUntil([&] { return testx::geometryOnScreen(d.winId()).size() == QSize(539, 314); }));
            // No minimise button is asked of the window manager; its close box is Cancel.
            EXPECT_FALSE(d.windowFlags() & Qt::WindowMinimizeButtonHint);
            EXPECT_FALSE(d.windowFlags() & Qt::WindowMaximizeButtonHint);
            EXPECT_TRUE(d.windowFlags() & Qt::WindowCloseButtonHint);
            // The automatic language: row 0 of four.
            EXPECT_EQ(d.PPLangage()->ListCount(), 4);
            EXPECT_EQ(d.PPLangage()->ListIndex(), 0);
            // Esc, then the window manager's close, are Cancel.
            if (showing == 0)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                testx::requestClose(d.winId());
        });
        // Neither Escape nor the window manager's close sets Ok.
        EXPECT_FALSE(dlg.Ok);
    }
}

TEST_F(PrefsDialogTest, APickedLanguageIsInForceEverywhereAtOnceAndOkStoresIt)
{
    ASSERT_EQ(DuzudBasic::Langage, 0);
    ASSERT_TRUE(AutoLangModule::Automatic);
    int runsAfterPick = -1;
    withDialog([&](PrefsDlg& d) {
        // ChainRuns counts the runs of the localisation chain. The difference across the pick
        // shows that one pick relocalises exactly once.
        const int runs = Localisation::ChainRuns();
        pickLanguage(d, 3);
        runsAfterPick = Localisation::ChainRuns();
        EXPECT_EQ(runsAfterPick - runs, 1) << "the chain runs once";
        EXPECT_EQ(DuzudBasic::Langage, 2);
        // A picked language clears the automatic flag at once, before OK.
        EXPECT_FALSE(AutoLangModule::Automatic);
        // Before the dialog hides: the menus, the other windows and this dialog.
        EXPECT_EQ(MainMenuBar::Instance()->Item("MenuTools")->Text(), "Werkzeuge");
        EXPECT_EQ(MainMenuBar::Instance()->Item("AidePreferences")->Text(), "Einstellungen ...");
        EXPECT_EQ(WShowScale::Instance().Title(), "Wahl der Maßstab");
        EXPECT_EQ(d.Title(), "Einstellungen");
        EXPECT_EQ(d.PBOk()->Caption(), "Ok");
        EXPECT_EQ(d.PBCancel()->Caption(), "Abbrechen");
        EXPECT_EQ(d.GBCodage()->Caption(), "Farbcodierung");
        EXPECT_EQ(d.CBDontAsk()->Caption(), "Nicht mehr fragen Sie in der Dokumentation zu Beginn");
        EXPECT_EQ(d.LabelColorPoint()->Text(), "Farbe Punkte");
        EXPECT_EQ(d.LabelColorSegments()->Text(), "Farbe Züge");
        EXPECT_EQ(d.STLangage()->Text(), "Auswahl der Sprache");
        EXPECT_EQ(d.PPLangage()->itemText(0), "Automatik");
        EXPECT_EQ(d.PPLangage()->itemText(3), "Deutsch");
        EXPECT_EQ(d.PPLangage()->ListIndex(), 3);
        EXPECT_EQ(d.PPLangage()->ListCount(), 4);
        // The shape box keeps its caption until it is toggled.
        EXPECT_EQ(d.CBPointsCircular()->Caption(), "Circular dots");
        QTest::mouseClick(d.CBPointsCircular(), Qt::LeftButton, {}, QPoint(8, 10));
        EXPECT_EQ(d.CBPointsCircular()->Caption(), "Rechteckige Punkte");
        // The second click restores the original state. The caption follows the state, now in
        // German.
        QTest::mouseClick(d.CBPointsCircular(), Qt::LeftButton, {}, QPoint(8, 10));
        EXPECT_EQ(d.CBPointsCircular()->Caption(), "Kreisförmige Punkte");
        d.PBOk()->click();
    });
    EXPECT_TRUE(PrefsDlg::Instance().Ok);
    EXPECT_EQ(Localisation::ChainRuns(), runsAfterPick) << "OK localises nothing more";
    EXPECT_EQ(DuzudBasic::Langage, 2);
    EXPECT_EQ(line(8), "2");
    EXPECT_EQ(line(16), "0");
}

TEST_F(PrefsDialogTest, CancelPutsBackTheLanguageAndItsAutomaticFlag)
{
    // Automatic English; French picked, other controls changed, then Cancel.
    withDialog([&](PrefsDlg& d) {
        // French is row 2. The menu text changes at once, before Cancel.
        pickLanguage(d, 2);
        EXPECT_EQ(MainMenuBar::Instance()->Item("MenuTools")->Text(), "Outils");
        QTest::mouseClick(d.RBDeci(), Qt::LeftButton, {}, QPoint(8, 10));
        QTest::mouseClick(d.CBDontAsk(), Qt::LeftButton, {}, QPoint(8, 10));
        QTest::mouseClick(d.CBPointsCircular(), Qt::LeftButton, {}, QPoint(8, 10));
        d.PBCancel()->click();
    });
    EXPECT_FALSE(PrefsDlg::Instance().Ok);
    EXPECT_EQ(DuzudBasic::Langage, 0);
    EXPECT_TRUE(AutoLangModule::Automatic);
    EXPECT_EQ(MainMenuBar::Instance()->Item("MenuTools")->Text(), "Tools");
    EXPECT_EQ(PrefsDlg::Instance().PBCancel()->Caption(), "Cancel");
    EXPECT_EQ(ModLoupe::ColorCode, 0);
    EXPECT_TRUE(ModLoupe::DontAskTheDocAtStart) << "as the file said";
    EXPECT_TRUE(ModLoupe::CircleChoice);
    EXPECT_EQ(line(20), "true") << "the file is not written on Cancel";
    ASSERT_TRUE(app().WritePreferences());
    EXPECT_EQ(line(8), "0");
    EXPECT_EQ(line(16), "1");

    // German set by the user; the automatic row picked, then Cancel.
    DuzudBasic::Langage = 2;
    AutoLangModule::Automatic = false;
    // SetLangage applies language 2 everywhere before the dialog opens, as an earlier choice by
    // the user would have.
    DuzudBasic::SetLangage();
    withDialog([&](PrefsDlg& d) {
        EXPECT_EQ(d.PPLangage()->ListIndex(), 3);
        // Picking the automatic row switches to language 0 and the English titles at once. Escape
        // must then restore both the language and the cleared flag.
        pickLanguage(d, 0);
        EXPECT_TRUE(AutoLangModule::Automatic);
        EXPECT_EQ(DuzudBasic::Langage, 0);
        EXPECT_EQ(d.Title(), "Preferences");
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(DuzudBasic::Langage, 2);
    EXPECT_FALSE(AutoLangModule::Automatic);
    EXPECT_EQ(PrefsDlg::Instance().PBCancel()->Caption(), "Abbrechen");
    EXPECT_EQ(MainMenuBar::Instance()->Item("MenuTools")->Text(), "Werkzeuge");
    ASSERT_TRUE(app().WritePreferences());
    EXPECT_EQ(line(8), "2");
    EXPECT_EQ(line(16), "0");
}

// The colour picker is Qt's: it speaks the language picked in the dialog at once, and the previous
// one again once the dialog is cancelled. The menus keep naming the keys Ctrl and Alt.
TEST_F(PrefsDialogTest, TheColourPickerSpeaksThePickedLanguageAndThePreviousOneAfterCancel)
{
    // The returned string names whatever is missing and must be empty. Without the files, the
    // picker would stay in English and the language checks below would fail for another reason.
    ASSERT_EQ(testx::missingQtTranslations(), QString());
    // The shortcut is read inside the loop, after each language pick, so every switch is covered.
    const QAction* preferences = MW::Instance().findChild<fw::MenuPresenter*>()->action("AidePreferences");
    ASSERT_TRUE(preferences);
    struct Row {
        int row;  // of the language pop-up
        const char* title;
        const char* cancel;
        const char* basicColours;
    };
    withDialog([&](PrefsDlg& d) {
        // The expected picker texts are Qt's own translations, mnemonics included.
        for (const Row& r : { Row{ 2, "Sélectionner une couleur", "Annuler", "Couleurs de &base" },
                              Row{ 3, "Farbauswahl", "Abbrechen", "Grundfar&ben" } }) {
            SCOPED_TRACE(r.row);
            pickLanguage(d, r.row);
            const PickerTexts picker = pickerTexts(d, d.RoundRectanglePt());
            EXPECT_EQ(picker.title, QString::fromUtf8(r.title));
            EXPECT_EQ(picker.cancel, QString::fromUtf8(r.cancel));
            EXPECT_TRUE(picker.labels.contains(QString::fromUtf8(r.basicColours))) << picker.labels.join(" | ").toStdString();
            EXPECT_EQ(preferences->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Ctrl+,"));
        }
        d.PBCancel()->click();
    });
    // Cancel put back language 0, so the picker in the second showing must speak English again.
    ASSERT_EQ(DuzudBasic::Langage, 0);
    withDialog([&](PrefsDlg& d) {
        const PickerTexts picker = pickerTexts(d, d.RoundRectangleSg());
        EXPECT_EQ(picker.title, "Select Color");
        EXPECT_EQ(picker.cancel, "Cancel");
        EXPECT_TRUE(picker.labels.contains("&Basic colors")) << picker.labels.join(" | ").toStdString();
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_FALSE(PrefsDlg::Instance().Ok);
}

TEST_F(PrefsDialogTest, OkTakesBackEveryControlAndWritesEveryChangedLine)
{
    // A path point on the screen, and values that no control shows.
    testx::movePointer(300, 300);
    // The pointer is placed first, and then a path point is added. At the end, the point's picture
    // must show the new colour and the new shape.
    app()._MenuAddPoint_Action();
    ASSERT_EQ(ModLoupe::AStep.size(), 1u);
    app().Longueur = 42.5;
    app().Unit = 3;
    app().Orientation = 2;
    const QList<QByteArray> before = fileLines();
    withDialog([&](PrefsDlg& d) {
        EXPECT_EQ(d.Longueur, 42.5);
        EXPECT_TRUE(d.RBHex()->Value());
        EXPECT_FALSE(d.RBDeci()->Value());
        EXPECT_TRUE(d.CBDontAsk()->Value()) << "as the file said";
        // The swatches start from the stored colours, as 24-bit RGB values.
        EXPECT_EQ(d.RoundRectanglePt()->FillColor(), 0x00FFFFu);
        EXPECT_EQ(d.RoundRectangleSg()->FillColor(), 0xFF0000u);
        QTest::mouseClick(d.RBDeci(), Qt::LeftButton, {}, QPoint(8, 10));
        QTest::mouseClick(d.CBDontAsk(), Qt::LeftButton, {}, QPoint(8, 10));
        QTest::mouseClick(d.CBUpdAtStart(), Qt::LeftButton, {}, QPoint(8, 10));
        QTest::mouseClick(d.CBPointsCircular(), Qt::LeftButton, {}, QPoint(8, 10));
        EXPECT_EQ(d.CBPointsCircular()->Caption(), "Rectangular dots");
        // A cancelled picker leaves the swatch; a confirmed one changes only the swatch.
        pickColour(d.RoundRectanglePt(), std::nullopt);
        EXPECT_EQ(d.RoundRectanglePt()->FillColor(), 0x00FFFFu);
        pickColour(d.RoundRectanglePt(), QColor(10, 200, 30));
        pickColour(d.RoundRectangleSg(), QColor(1, 2, 3));
        EXPECT_EQ(d.RoundRectanglePt()->FillColor(), fw::rgb(10, 200, 30));
        EXPECT_EQ(ModLoupe::PointColor, 0x00FFFFu);
        // Once the pickers are gone and the dialog is modal again, Return reaches the dialog and
        // presses its default button, which sets Ok.
        ASSERT_TRUE(testx::waitUntil([&] { return d.isVisible() && QApplication::activeModalWidget() == &d; }));
        QTest::keyClick(&d, Qt::Key_Return);
    });
    EXPECT_TRUE(PrefsDlg::Instance().Ok);
    EXPECT_EQ(ModLoupe::ColorCode, 1);
    EXPECT_FALSE(ModLoupe::DontAskTheDocAtStart);
    EXPECT_TRUE(SparkleModule::CheckAtStart);
    EXPECT_FALSE(ModLoupe::CircleChoice);
    EXPECT_EQ(ModLoupe::PointColor, fw::rgb(10, 200, 30));
    EXPECT_EQ(ModLoupe::SegmentColor, fw::rgb(1, 2, 3));
    EXPECT_EQ(app().Longueur, 42.5);
    EXPECT_EQ(app().Unit, 3);
    EXPECT_EQ(app().Orientation, 2);
    EXPECT_DOUBLE_EQ(app().Scale, 0.085);

    QList<QByteArray> expected = before;
    // Longueur is written with five decimals, so 42.5 becomes "42.50000".
    expected[3] = "42.50000";
    expected[5] = "3";
    expected[9] = "2";
    expected[11] = QByteArray::number(MW::Instance().Top());
    expected[12] = QByteArray::number(MW::Instance().Left());
    expected[14] = "true";
    expected[17] = "1";
    expected[19] = "false";
    expected[22] = "false";
    expected[23] = "10";
    expected[24] = "200";
    expected[25] = "30";
    expected[26] = "1";
    expected[27] = "2";
    expected[28] = "3";
    EXPECT_EQ(fileLines(), expected);

    // The path point on the screen took the new look: a square in the new colour.
    const QImage point = ModLoupe::AStep[0]->Pict->image();
    // The mask drops the alpha byte, so the pixel can be compared with an RGB value.
    EXPECT_EQ(point.pixel(0, 0) & 0xFFFFFF, fw::rgb(10, 200, 30));
    EXPECT_EQ(ModLoupe::PointPicture->image().pixel(0, 0) & 0xFFFFFF, fw::rgb(10, 200, 30));
}

TEST_F(PrefsDialogTest, ANotationCodeOfNeitherKindShowsNeitherButtonAndOkStoresDecimal)
{
    for (bool pickHex : { false, true }) {
        SCOPED_TRACE(pickHex);
        // Code 5 is neither 0 nor 1, so neither radio button shows as set. OK with none picked
        // stores 1. Picking the hex button stores 0.
        ModLoupe::ColorCode = 5;
        withDialog([&](PrefsDlg& d) {
            EXPECT_FALSE(d.RBHex()->Value());
            EXPECT_FALSE(d.RBDeci()->Value());
            if (pickHex)
                QTest::mouseClick(d.RBHex(), Qt::LeftButton, {}, QPoint(8, 10));
            d.PBOk()->click();
        });
        EXPECT_EQ(ModLoupe::ColorCode, pickHex ? 0 : 1);
        EXPECT_EQ(line(18), pickHex ? "0" : "1");
    }
}

TEST_F(PrefsDialogTest, WithoutAWorkingPrinterOkTakesTheFallbackMetricsAndStillWritesTheFile)
{
    testx::MessageBoxes boxes;
    struct Case { bool printerSaysItExists; int32_t orientation; int32_t width, height; };
    // Whether the printer claims to exist or not, the fallback metrics follow the orientation: 559
    // by 783 for orientation 1, and the swapped 783 by 559 for 2.
    for (const Case& c : { Case{ false, 1, 559, 783 }, Case{ false, 2, 783, 559 }, Case{ true, 2, 783, 559 },
                           Case{ true, 1, 559, 783 } }) {
        SCOPED_TRACE(std::to_string(c.printerSaysItExists) + " " + std::to_string(c.orientation));
        // A printer that fails when asked: the setup is gone.
        app().PrinterExist = c.printerSaysItExists;
        // Resetting PtrSp removes the printer setup, so OK has to take the fallback metrics.
        app().PtrSp.reset();
        app().Orientation = c.orientation;
        app().HorizontalResolution = 300;
        withDialog([&](PrefsDlg& d) {
            QTest::mouseClick(d.RBDeci(), Qt::LeftButton, {}, QPoint(8, 10));
            d.PBOk()->click();
        });
        testx::expectPrinterFallback(app(), c.width, c.height);
        EXPECT_EQ(line(10), QByteArray::number(c.orientation));
        EXPECT_EQ(line(18), "1");
        // The code is put back for the next case.
        ModLoupe::ColorCode = 0;
    }
    // A single message collector spans all four cases, so none of them may raise a message.
    EXPECT_TRUE(boxes.seen().isEmpty()) << "a failing printer is no error for the user";
}

TEST_F(PrefsDialogTest, AFailureWhileTheMarkersAreRedrawnLeavesTheFileWritten)
{
    // A path whose entry is missing: re-skinning it fails.
    ModLoupe::AStep.push_back(nullptr);
    testx::MessageBoxes boxes;
    withDialog([&](PrefsDlg& d) {
        pickColour(d.RoundRectangleSg(), QColor(0, 0, 255));
        ASSERT_TRUE(testx::waitUntil([&] { return QApplication::activeModalWidget() == &d; }));
        d.PBOk()->click();
    });
    // The failure shows exactly one message. The segment colour has still been taken, and the file
    // has still been written.
    EXPECT_EQ(boxes.texts(), QStringList{ DuzudBasic::StrVeryBadError });
    EXPECT_EQ(ModLoupe::SegmentColor, 0x0000FFu);
    EXPECT_EQ(line(27) + line(28) + line(29), "00255");
    // The null entry is removed so that nothing after this test meets it.
    ModLoupe::AStep.clear();
}
