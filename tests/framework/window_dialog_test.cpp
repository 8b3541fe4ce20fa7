#include "framework/Controls.h"
#include "framework/Window.h"
#include "support/Wait.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class CountingWindow : public fw::Window {
public:
    int activations = 0;
    void Event_Activate() override { ++activations; }
};

} // namespace

TEST(WindowActivation, ShowingRunsTheActivationAtOnceWhenAsked)
{
    CountingWindow w;
    w.ActivateOnShow = true;
    w.setSize(200, 100);
    w.show();
    EXPECT_EQ(w.activations, 1);  // before any event is processed
    testx::pump(100);
    EXPECT_LE(w.activations, 1);  // the window manager's activation that follows is the same one
    w.hide();
    testx::pump(20);
    w.show();
    EXPECT_EQ(w.activations, 2);
    w.hide();

    // Without the flag, showing alone runs nothing.
    CountingWindow plain;
    plain.setSize(200, 100);
    plain.show();
    EXPECT_EQ(plain.activations, 0);
}

TEST(WindowActivation, ReturnPressesTheDefaultButton)
{
    fw::Window w;
    w.setSize(200, 100);
    int okPressed = 0, otherPressed = 0;
    auto* other = new fw::PushButton(&w, QStringLiteral("PBOther"));
    other->Action = [&] { ++otherPressed; };
    auto* ok = new fw::PushButton(&w, QStringLiteral("PBOk"));
    ok->Action = [&] { ++okPressed; };
    w.show();
    // No default button: nothing.
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_EQ(okPressed + otherPressed, 0);
    ok->setDefault(true);
    QTest::keyClick(&w, Qt::Key_Return);
    QTest::keyClick(&w, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(okPressed, 2);
    // With a modifier, or when the default button is disabled: nothing.
    QTest::keyClick(&w, Qt::Key_Return, Qt::ControlModifier);
    ok->setEnabled(false);
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_EQ(okPressed, 2);
    EXPECT_EQ(otherPressed, 0);
}

TEST(WindowActivation, EscPressesTheCancelButton)
{
    fw::Window w;
    w.setSize(200, 100);
    int cancelled = 0, okPressed = 0;
    auto* ok = new fw::PushButton(&w, QStringLiteral("PBOk"));
    ok->setDefault(true);
    ok->Action = [&] { ++okPressed; };
    auto* cancel = new fw::PushButton(&w, QStringLiteral("PBCancel"));
    cancel->Action = [&] { ++cancelled; };
    w.show();
    // No cancel button: nothing.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(cancelled + okPressed, 0);
    cancel->Cancel = true;
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(cancelled, 1);
    QTest::keyClick(&w, Qt::Key_Escape, Qt::ShiftModifier);
    cancel->setEnabled(false);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(okPressed, 0);
}
