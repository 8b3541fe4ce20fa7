// Check boxes, radio buttons and pop-up menus: their handlers run for what the user does only, and
// the program may turn every radio button of a group off.
#include "framework/ChoiceControls.h"
#include "framework/Shapes.h"
#include "framework/Window.h"
#include "support/Wait.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(ChoiceControls, TheProgramTurnsBothRadioButtonsOffAndTheUserTurnsOneOn)
{
    fw::Window w;
    w.setSize(200, 100);
    auto* group = new fw::GroupBox(&w, QStringLiteral("GBCodage"));
    group->setGeometry(0, 0, 200, 100);
    auto* hex = new fw::RadioButton(group, QStringLiteral("RBHex"));
    hex->setGeometry(10, 20, 100, 20);
    auto* deci = new fw::RadioButton(group, QStringLiteral("RBDeci"));
    deci->setGeometry(10, 50, 100, 20);
    int actions = 0;
    // Only hex gets a handler, so actions counts hex's Action alone; the setValue calls below must
    // leave it at 0.
    hex->Action = [&] { ++actions; };
    w.show();
    // The clicks below need the window on screen; waitUntil polls until hex is shown, and the test
    // stops if it never is.
    ASSERT_TRUE(testx::waitUntil([&] { return hex->isVisible(); }));

    hex->setValue(true);
    EXPECT_TRUE(hex->Value());
    deci->setValue(true);
    EXPECT_FALSE(hex->Value()) << "one of a group";
    EXPECT_TRUE(deci->Value());
    // A code that is neither: both off, as the program sets them.
    hex->setValue(false);
    deci->setValue(false);
    EXPECT_FALSE(hex->Value());
    EXPECT_FALSE(deci->Value());
    EXPECT_EQ(actions, 0);
    // The user's click turns one on, and the group stays exclusive.
    QTest::mouseClick(hex, Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_TRUE(hex->Value());
    EXPECT_EQ(actions, 1);
    // deci has no handler, so this click leaves actions at 1.
    QTest::mouseClick(deci, Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_TRUE(deci->Value());
    EXPECT_FALSE(hex->Value());
}

TEST(ChoiceControls, HandlersRunForTheUsersChangesOnly)
{
    fw::Window w;
    w.setSize(300, 100);
    auto* box = new fw::CheckBox(&w, QStringLiteral("CBPointsCircular"));
    box->setGeometry(10, 10, 150, 20);
    auto* popup = new fw::PopupMenu(&w, QStringLiteral("PPLangage"));
    popup->setGeometry(10, 50, 120, 20);
    int toggles = 0, changes = 0;
    box->Action = [&] { ++toggles; };
    popup->Change = [&] { ++changes; };
    w.show();
    ASSERT_TRUE(testx::waitUntil([&] { return popup->isVisible(); }));

    box->setValue(true);
    box->setValue(false);
    // The second round clears and refills a list that is already full, so ListCount must be 4, not
    // 8, and neither DeleteAllRows, AddRow nor setListIndex may run Change.
    for (int round = 0; round < 2; ++round) {
        popup->DeleteAllRows();
        for (const char* row : { "Automatic", "English", "French", "German" })
            popup->AddRow(QString::fromLatin1(row));
        popup->setListIndex(2);
    }
    EXPECT_EQ(toggles, 0);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(popup->ListCount(), 4);

    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_TRUE(box->Value());
    EXPECT_EQ(toggles, 1);
    popup->setFocus();
    // Down moves from index 2 ("French") to 3 ("German"), the last row, and this user change runs
    // Change once.
    QTest::keyClick(popup, Qt::Key_Down);
    EXPECT_EQ(popup->ListIndex(), 3);
    EXPECT_EQ(changes, 1);
}

TEST(Shapes, ARoundRectangleShowsItsFillColourAndAnswersAPress)
{
    fw::Window w;
    w.setSize(100, 100);
    auto* swatch = new fw::RoundRectangle(&w, QStringLiteral("RoundRectanglePt"));
    swatch->setGeometry(10, 10, 20, 20);
    // The colour is written as 0xRRGGBB: no red, full green and blue.
    swatch->setFillColor(0x00FFFF);
    QPoint pressed(-1, -1);
    swatch->MouseDown = [&](int x, int y) {
        pressed = QPoint(x, y);
        return false;
    };
    w.show();
    ASSERT_TRUE(testx::waitUntil([&] { return swatch->isVisible(); }));
    const QImage shown = swatch->grab().toImage();
    // Masking with 0xFFFFFF drops the alpha byte; (10, 10) is the middle of the 20 by 20 swatch,
    // clear of the border and round corners, while (10, 0) sits on the top edge.
    EXPECT_EQ(shown.pixel(10, 10) & 0xFFFFFF, 0x00FFFFu);
    EXPECT_EQ(shown.pixel(10, 0) & 0xFFFFFF, 0x000000u) << "the black border";
    QTest::mouseClick(swatch, Qt::LeftButton, {}, QPoint(5, 6));
    // MouseDown gets the press in the swatch's own coordinates, the same point the click was sent
    // at.
    EXPECT_EQ(pressed, QPoint(5, 6));
}
