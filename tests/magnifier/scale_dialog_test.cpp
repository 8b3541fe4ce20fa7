/*
 * Drives the scale dialog through the application's set-scale command, with markers placed by the
 * fixture, and checks what the dialog shows and computes while open and what it hands back to
 * ModLoupe on Ok. runDialog opens the dialog with its first callable and runs the second while the
 * dialog is shown, and the same dialog instance serves every opening. Ech is the typed length
 * divided by the marker length L, and the label shows a hundred times it: 1000 over 400 gives 2.5,
 * shown as "250.00". Each opening writes the fields from ModLoupe's stored texts, so the texts
 * typed last come back.
 */
#include "DialogFixture.h"
#include "framework/MessageBox.h"
#include "framework/System.h"
#include "localisation/Language.h"
#include "magnifier/WShowScale.h"
#include "support/ModalDriver.h"
#include "support/WindowPlace.h"
#include "support/X11Input.h"

#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

using testx::DialogTest;

namespace {

// Which of the two text fields a table row writes into.
enum Field { Length, UnitField };

// One step of the table: the text written into a field, then the Ech, stored unit (with its
// leading space) and label the dialog must hold afterwards.
struct ScaleRow {
    Field field;
    const char* text;
    bool computed;  // false: a beep, and the scale and its label stay
    double ech;
    const char* unit;
    const char* label;
};

// Writes a field's whole text at once (one change), as pasting does.
void replaceText(fw::TextField* f, const QString& text)
{
    // Selecting first makes the insert replace everything in one edit, so the dialog recomputes,
    // and beeps at most, once per call; typing key by key would pass through intermediate texts.
    f->selectAll();
    f->insert(text);
}

} // namespace

TEST_F(DialogTest, ScaleFollowsEveryChangeOfEitherField)
{
    // L = 400: a horizontal pair 399 apart.
    setMarkers(300, 300, 699, 300);
    WShowScale& dlg = WShowScale::Instance();
    // A refused length (no number, not above 0, or a scale beyond any number) beeps and leaves Ech
    // as it was, and the label shows no scale while none is in force.
    const ScaleRow rows[] = {
        { Length, "0", false, 2.5, " AU", "Scale 100 px = " },
        { Length, "-1000", false, 2.5, " AU", "Scale 100 px = " },
        { Length, "493824", true, 1234.56, " AU", "Scale 100 px = 123 456.00 AU" },
        { Length, "", false, 1234.56, " AU", "Scale 100 px = " },
        { Length, "abc", false, 1234.56, " AU", "Scale 100 px = " },
        { Length, "1e400", false, 1234.56, " AU", "Scale 100 px = " },
        { Length, "nan", false, 1234.56, " AU", "Scale 100 px = " },
        { Length, "inf", false, 1234.56, " AU", "Scale 100 px = " },
        { Length, "1e308", false, 1234.56, " AU", "Scale 100 px = " },
        { Length, "1000", true, 2.5, " AU", "Scale 100 px = 250.00 AU" },
        { UnitField, "  cm  ", true, 2.5, " cm", "Scale 100 px = 250.00 cm" },
        { UnitField, "", true, 2.5, " UA", "Scale 100 px = 250.00 UA" },
        { Length, "x", false, 2.5, " UA", "Scale 100 px = " },
        { UnitField, "mm", false, 2.5, " mm", "Scale 100 px = " },
        { Length, "12.5", true, 0.03125, " mm", "Scale 100 px = 3.13 mm" },
        { Length, "1,5", false, 0.03125, " mm", "Scale 100 px = " },
        { Length, "1", true, 0.0025, " mm", "Scale 100 px = .25 mm" },
    };
    // The beep counter runs across the whole program, so every check counts beeps relative to a
    // reading taken just before.
    const int beepsBefore = fw::beepCount();
    // The result is checked only after the dialog has closed and runDialog has returned.
    const bool ran = runDialog(&dlg, [&] { app()._MenuSetScale_Action(); }, [&] {
        // Opening: the fields proposed at start-up give a scale at once, without a beep.
        EXPECT_EQ(fw::beepCount(), beepsBefore);
        // The origin and extremity are the two markers; Delta X is 699 - 300 = 399.
        EXPECT_EQ(dlg.LabelOrg()->Text(), QStringLiteral("Origin:  300, 300 pixels"));
        EXPECT_EQ(dlg.LabelExt()->Text(), QStringLiteral("Extremity:  699, 300 pixels"));
        EXPECT_EQ(dlg.LabelDx()->Text(), QStringLiteral("Delta X:  399 pixels"));
        // The differences are right-aligned in four characters after one space, hence the extra
        // blanks: 399 gets one, 0 gets three.
        EXPECT_EQ(dlg.LabelDy()->Text(), QStringLiteral("Delta Y:    0 pixels"));
        // The length is 400 for a difference of 399 pixels, and this L is what divides the typed
        // length.
        EXPECT_EQ(dlg.LabelLentgth()->Text(), QStringLiteral("Length:  400 pixels"));
        EXPECT_EQ(dlg.L, 400);
        // AU and 1000 are the texts in force before the first opening, and they give Ech = 1000 /
        // 400 = 2.5 at once.
        EXPECT_EQ(dlg.TFUnit()->Text(), QStringLiteral("AU"));
        EXPECT_EQ(dlg.TFLongReal()->Text(), QStringLiteral("1000"));
        EXPECT_TRUE(dlg.ScaleCalculated);
        // IsOk stays unset until the dialog is closed with a scale in force.
        EXPECT_FALSE(dlg.IsOk);
        EXPECT_DOUBLE_EQ(dlg.Ech, 2.5);
        EXPECT_EQ(dlg.LabelScale()->Text(), QStringLiteral("Scale 100 px = 250.00 AU"));
        // Both markers are shown while the dialog is open and hidden again once it closes.
        EXPECT_TRUE(ModLoupe::Point[0]->isShown() && ModLoupe::Point[1]->isShown());
        // The command's own flag stays unset until Ok copies the result back.
        EXPECT_FALSE(ModLoupe::ScaleCalculated);

        // Rows run in order, each from the state the previous one left: after "493824" (Ech 493824
        // / 400 = 1234.56) the refused texts keep that Ech, and "1000" brings it back to 2.5.
        for (const ScaleRow& r : rows) {
            SCOPED_TRACE(std::string(r.field == Length ? "length " : "unit ") + '"' + r.text + '"');
            const int beeps = fw::beepCount();
            replaceText(r.field == Length ? dlg.TFLongReal() : dlg.TFUnit(), QString::fromUtf8(r.text));
            // The table expects one beep for a refused write and none for an accepted one.
            EXPECT_EQ(fw::beepCount() - beeps, r.computed ? 0 : 1);
            EXPECT_EQ(dlg.ScaleCalculated, r.computed);
            EXPECT_DOUBLE_EQ(dlg.Ech, r.ech);
            // A unit is trimmed and stored with one leading space, "  cm  " giving " cm", and an
            // empty unit gives " UA"; a new unit is taken even while the length is refused, as the
            // "mm" row shows.
            EXPECT_EQ(dlg.Unit, QString::fromUtf8(r.unit));
            // Small scales lose the leading zero: 1 / 400 gives Ech 0.0025, shown as ".25", and
            // 12.5 / 400 gives 3.125 per 100 px, rounded to "3.13"; thousands are grouped with a
            // space, as in "123 456.00".
            EXPECT_EQ(dlg.LabelScale()->Text(), QString::fromUtf8(r.label));
        }

        // Every keystroke that leaves the length no number beeps; the label keeps the last scale.
        replaceText(dlg.TFLongReal(), QStringLiteral("1000"));
        const int beeps = fw::beepCount();
        // Two key clicks make two edits, "1000a" and "1000ab", each refused and each beeping.
        QTest::keyClicks(dlg.TFLongReal(), QStringLiteral("ab"));
        EXPECT_EQ(dlg.TFLongReal()->Text(), QStringLiteral("1000ab"));
        EXPECT_EQ(fw::beepCount() - beeps, 2);
        EXPECT_EQ(dlg.LabelScale()->Text(), QStringLiteral("Scale 100 px = "));
        // The first backspace leaves "1000a", still refused and beeping; the second leaves "1000",
        // accepted without a beep.
        QTest::keyClick(dlg.TFLongReal(), Qt::Key_Backspace);
        QTest::keyClick(dlg.TFLongReal(), Qt::Key_Backspace);
        EXPECT_EQ(fw::beepCount() - beeps, 3);  // "1000a" beeps, "1000" does not
        EXPECT_TRUE(dlg.ScaleCalculated);

        // The unit keeps its surrounding spaces so the checks below can tell the stored text, kept
        // as typed, from the trimmed unit in force.
        replaceText(dlg.TFUnit(), QStringLiteral("  AU "));
        EXPECT_TRUE(testx::clickButton(&dlg, QStringLiteral("Ok")));
    });
    ASSERT_TRUE(ran);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(dlg.IsOk);
    EXPECT_FALSE(ModLoupe::Point[0]->isShown() || ModLoupe::Point[1]->isShown());
    // After closing, the test expects the main window's remembered cursor position to be reset to
    // -1.
    EXPECT_EQ(MW::Instance().OldActualCursorPositionX, -1);
    // The typed texts as typed; the command takes the computed scale's unit.
    EXPECT_EQ(ModLoupe::XUnit, QStringLiteral("  AU "));
    EXPECT_EQ(ModLoupe::Linit, QStringLiteral("1000"));
    EXPECT_TRUE(ModLoupe::ScaleCalculated);
    EXPECT_EQ(ModLoupe::UnitU, QStringLiteral(" AU"));
}

TEST_F(DialogTest, ReopeningRecomputesWithTheNewLengthAndTheTypedTexts)
{
    WShowScale& dlg = WShowScale::Instance();
    // First opening at L = 400, closed as proposed.
    setMarkers(300, 300, 699, 300);
    // Closing with Ok as proposed stores "1000" and "AU" as the texts the next opening writes into
    // the fields.
    ASSERT_TRUE(runDialog(&dlg, [&] { app()._MenuSetScale_Action(); },
                          [&] { EXPECT_TRUE(testx::clickButton(&dlg, QStringLiteral("Ok"))); }));
    EXPECT_DOUBLE_EQ(dlg.Ech, 2.5);

    // The markers moved: L = 40. The fields are written with the texts they already hold.
    setMarkers(300, 300, 339, 300);
    // The second opening recomputes from the stored "1000" with the new L: 1000 / 40 = 25, shown
    // per 100 px as "2 500.00".
    ASSERT_TRUE(runDialog(&dlg, [&] { app()._MenuSetScale_Action(); }, [&] {
        EXPECT_EQ(dlg.L, 40);
        EXPECT_EQ(dlg.LabelDx()->Text(), QStringLiteral("Delta X:   39 pixels"));
        EXPECT_DOUBLE_EQ(dlg.Ech, 25.0);
        EXPECT_EQ(dlg.LabelScale()->Text(), QStringLiteral("Scale 100 px = 2 500.00 AU"));
        EXPECT_TRUE(dlg.ScaleCalculated);
        // Left with a length that is no number.
        replaceText(dlg.TFLongReal(), QStringLiteral("abc"));
        replaceText(dlg.TFUnit(), QStringLiteral("cm"));
        EXPECT_TRUE(testx::clickButton(&dlg, QStringLiteral("Ok")));
    }));
    // Closing with a refused length leaves IsOk and the command's flag unset, yet the typed texts
    // are still stored.
    EXPECT_FALSE(dlg.IsOk);
    EXPECT_FALSE(ModLoupe::ScaleCalculated);
    EXPECT_EQ(ModLoupe::UnitU, QStringLiteral(" AU"));  // the previous unit stays
    EXPECT_EQ(ModLoupe::Linit, QStringLiteral("abc"));
    EXPECT_EQ(ModLoupe::XUnit, QStringLiteral("cm"));

    // Reopened unchanged: the invalid text comes back, beeps once, and gives no scale.
    setMarkers(100, 100, 100, 139);
    // The markers now form a vertical pair, so only Delta Y is non-zero; writing the stored "abc"
    // into the field on opening is itself a refused write and beeps once.
    const int beeps = fw::beepCount();
    ASSERT_TRUE(runDialog(&dlg, [&] { app()._MenuSetScale_Action(); }, [&] {
        EXPECT_EQ(dlg.TFLongReal()->Text(), QStringLiteral("abc"));
        EXPECT_EQ(dlg.TFUnit()->Text(), QStringLiteral("cm"));
        EXPECT_EQ(dlg.LabelDx()->Text(), QStringLiteral("Delta X:    0 pixels"));
        EXPECT_EQ(dlg.LabelDy()->Text(), QStringLiteral("Delta Y:   39 pixels"));
        EXPECT_EQ(fw::beepCount() - beeps, 1);
        EXPECT_FALSE(dlg.ScaleCalculated);
        EXPECT_EQ(dlg.LabelScale()->Text(), QStringLiteral("Scale 100 px = "));
        EXPECT_TRUE(testx::clickButton(&dlg, QStringLiteral("Ok")));
    }));
    EXPECT_FALSE(dlg.ScaleCalculated);
    EXPECT_FALSE(ModLoupe::ScaleCalculated);
    // So the path command asks for a scale first.
    testx::ModalDriver box;
    // With no scale in force the path command shows only a message asking for one, which the
    // driver dismisses.
    app()._MenuShowParcours_Action();
    EXPECT_TRUE(box.pressed());
    EXPECT_EQ(box.seenTexts(), QStringList{ ModLoupe::StrFixScaleFirst });
}

TEST_F(DialogTest, ScaleDialogShowsSignedDifferencesWholeAndNoEndlessScale)
{
    // Differences of five characters are shown whole, with their sign.
    setMarkers(1200, 700, 50, 550);
    WShowScale& dlg = WShowScale::Instance();
    ASSERT_TRUE(runDialog(&dlg, [&] { app()._MenuSetScale_Action(); }, [&] {
        // A five-character difference such as -1150 overflows the four-character field and is
        // shown whole with its sign, without padding.
        EXPECT_EQ(dlg.LabelDx()->Text(), QStringLiteral("Delta X: -1150 pixels"));
        EXPECT_EQ(dlg.LabelDy()->Text(), QStringLiteral("Delta Y: -150 pixels"));
        // The length 1160 is for a distance of about 1159.7 pixels between the markers.
        EXPECT_EQ(dlg.LabelLentgth()->Text(), QStringLiteral("Length: 1160 pixels"));
        EXPECT_TRUE(testx::clickButton(&dlg, QStringLiteral("Ok")));
    }));
    // Markers on one point (L = 1): a length whose value per 100 pixels is beyond any number
    // gives no scale, and the label never shows an infinite one.
    setMarkersOnOnePoint(500, 500);
    ASSERT_TRUE(runDialog(&dlg, [&] { app()._MenuSetScale_Action(); }, [&] {
        // With both markers on one point L is 1, so the stored "1000" gives Ech 1000.
        EXPECT_EQ(dlg.L, 1);
        EXPECT_DOUBLE_EQ(dlg.Ech, 1000.0);
        const int beeps = fw::beepCount();
        // Over L = 1, 1e307 would make 100 pixels worth 1e309, beyond any double, so the text is
        // refused and Ech keeps 1000.
        replaceText(dlg.TFLongReal(), QStringLiteral("1e307"));
        EXPECT_EQ(fw::beepCount() - beeps, 1);
        EXPECT_FALSE(dlg.ScaleCalculated);
        EXPECT_DOUBLE_EQ(dlg.Ech, 1000.0);
        EXPECT_EQ(dlg.LabelScale()->Text(), QStringLiteral("Scale 100 px = "));
        // 1e6 is accepted: 100 pixels are worth 1e8, grouped as "100 000 000.00".
        replaceText(dlg.TFLongReal(), QStringLiteral("1e6"));
        EXPECT_TRUE(dlg.ScaleCalculated);
        EXPECT_EQ(dlg.LabelScale()->Text(), QStringLiteral("Scale 100 px = 100 000 000.00 AU"));
        EXPECT_TRUE(testx::clickButton(&dlg, QStringLiteral("Ok")));
    }));
}

TEST_F(DialogTest, SetScaleWithoutBothMarkersSaysWhatIsMissing)
{
    // Only one marker is placed, so the command shows the missing-segment message instead of the
    // dialog.
    setMarker(0, 100, 100);
    testx::ModalDriver box;
    app()._MenuSetScale_Action();
    EXPECT_TRUE(box.pressed());
    EXPECT_EQ(box.seenTexts(), QStringList{ ModLoupe::StrNoScaleSeg });
    EXPECT_FALSE(WShowScale::Exists() && WShowScale::Instance().isVisible());
    EXPECT_FALSE(ModLoupe::ScaleCalculated);
}

TEST_F(DialogTest, FromTheShortcutTypingGoesToTheLengthAndReturnPressesOk)
{
    setMarkers(300, 300, 699, 300);
    WShowScale& dlg = WShowScale::Instance();
    MW& w = MW::Instance();
    bool shown = false;
    // The opener sends the shortcut through the X server and then waits, up to 15 seconds, until
    // the dialog has been shown and closed again.
    ASSERT_TRUE(runDialog(&dlg, [&] {
        // Cmd+M on the real keyboard, the main window focused.
        ASSERT_TRUE(testx::focusWindow(w));
        testx::keyDown("Control_L");
        testx::tapKey("m");
        testx::keyUp("Control_L");
        EXPECT_TRUE(testx::waitUntil([&] { return shown && !dlg.isVisible(); }, 15000));
    }, [&] {
        shown = true;
        // The shortcut opens the dialog with the focus on the length field; keys are sent only
        // once it has the focus.
        ASSERT_TRUE(testx::waitUntil([&] { return dlg.TFLongReal()->hasFocus(); }));
        // End and four backspaces erase "1000", then "500" gives Ech 500 / 400 = 1.25.
        for (const char* key : { "End", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "5", "0", "0" })
            testx::tapKey(key);
        EXPECT_TRUE(testx::waitUntil([&] { return dlg.TFLongReal()->Text() == QStringLiteral("500"); }));
        EXPECT_DOUBLE_EQ(dlg.Ech, 1.25);
        EXPECT_EQ(dlg.LabelScale()->Text(), QStringLiteral("Scale 100 px = 125.00 AU"));
        // Return presses Ok, which stores "500" and sets the command's flag.
        testx::tapKey("Return");
    }));
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(ModLoupe::Linit, QStringLiteral("500"));
    EXPECT_TRUE(ModLoupe::ScaleCalculated);
}

TEST_F(DialogTest, ScaleTableInEachLanguage)
{
    // L = 400. A refused text leaves the label with its prefix alone: no scale is in force.
    struct Row { const char* text; bool computed; const char* label; };
    // index is the program's language number set through DuzudBasic; locale becomes Qt's default
    // so numbers are read and written the way that language writes them.
    struct Language { int32_t index; const char* locale; std::vector<Row> rows; };
    const Language languages[] = {
        { 0, "en_US", { { "1000", true, "Scale 100 px = 250.00 AU" }, { "-2", false, "Scale 100 px = " },
                        { "0", false, "Scale 100 px = " }, { "1e308", false, "Scale 100 px = " },
                        { "1,6", false, "Scale 100 px = " }, { "1.6", true, "Scale 100 px = .40 AU" } } },
        { 1, "fr_FR", { { "1000", true, "Échelle 100 px = 250,00 UA" }, { "-2", false, "Échelle 100 px = " },
                        { "0", false, "Échelle 100 px = " }, { "1e308", false, "Échelle 100 px = " },
                        { "1,6", true, "Échelle 100 px = ,40 UA" }, { "1.6", true, "Échelle 100 px = ,40 UA" } } },
        { 2, "de_DE", { { "1000", true, "Maßstab 100 px = 250,00 AE" }, { "-2", false, "Maßstab 100 px = " },
                        { "0", false, "Maßstab 100 px = " }, { "1e308", false, "Maßstab 100 px = " },
                        { "1,6", true, "Maßstab 100 px = ,40 AE" }, { "1.6", false, "Maßstab 100 px = " } } },
    };
    setMarkers(300, 300, 699, 300);
    WShowScale& dlg = WShowScale::Instance();
    // The decimal separator follows the locale: en_US reads "1.6" but not "1,6", de_DE the
    // reverse, and fr_FR both; 1.6 / 400 = 0.004 shows as ".40" or ",40".
    for (const Language& lang : languages) {
        SCOPED_TRACE(lang.locale);
        QLocale::setDefault(QLocale(QString::fromLatin1(lang.locale)));
        DuzudBasic::Langage = lang.index;
        DuzudBasic::SetLangage();
        // Resetting the stored texts makes each opening start from a valid length in that
        // language's default unit.
        ModLoupe::XUnit = ModLoupe::StrArbitraryUnits;
        ModLoupe::Linit = QStringLiteral("1000");
        ASSERT_TRUE(runDialog(&dlg, [&] { app()._MenuSetScale_Action(); }, [&] {
            for (const Row& r : lang.rows) {
                SCOPED_TRACE(r.text);
                const int beeps = fw::beepCount();
                replaceText(dlg.TFLongReal(), QString::fromUtf8(r.text));
                EXPECT_EQ(dlg.ScaleCalculated, r.computed);
                EXPECT_EQ(fw::beepCount() - beeps, r.computed ? 0 : 1);
                EXPECT_EQ(dlg.LabelScale()->Text(), QString::fromUtf8(r.label));
            }
            EXPECT_TRUE(testx::clickButton(&dlg, DuzudBasic::StrOk));
        }));
    }
    // Restores the system locale so later tests read and write numbers the system's way.
    QLocale::setDefault(QLocale::system());
}
