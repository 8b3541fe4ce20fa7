// The framework's timer in its single-shot mode: it runs its action once, then its mode is off
// until the program sets it again.
#include "framework/Controls.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

TEST(Timer, ASingleShotRunsOnceAndAgainOnlyWhenSetAgain)
{
    constexpr int period = 20;
    fw::Timer once(nullptr, QStringLiteral("Once"));
    once.setPeriod(period);
    int runs = 0;
    once.Action = [&] { ++runs; };
    once.setMode(fw::Timer::ModeSingle);
    ASSERT_TRUE(testx::waitUntil([&] { return runs == 1; }));
    EXPECT_EQ(once.mode(), fw::Timer::ModeOff);
    // A second run would have come before a timer of three periods started now.
    ASSERT_TRUE(testx::timerOfPeriodFired(3 * period));
    EXPECT_EQ(runs, 1);

    // Enabled anew, a timer whose mode is off stays quiet.
    once.setEnabled(false);
    once.setEnabled(true);
    ASSERT_TRUE(testx::timerOfPeriodFired(3 * period));
    EXPECT_EQ(runs, 1);

    // Set to single again, it runs once more.
    once.setMode(fw::Timer::ModeSingle);
    ASSERT_TRUE(testx::waitUntil([&] { return runs == 2; }));
    ASSERT_TRUE(testx::timerOfPeriodFired(3 * period));
    EXPECT_EQ(runs, 2);

    // Disabled, a single-shot timer does not run; enabled, it runs once.
    once.setEnabled(false);
    once.setMode(fw::Timer::ModeSingle);
    ASSERT_TRUE(testx::timerOfPeriodFired(3 * period));
    EXPECT_EQ(runs, 2);
    once.setEnabled(true);
    ASSERT_TRUE(testx::waitUntil([&] { return runs == 3; }));
    ASSERT_TRUE(testx::timerOfPeriodFired(3 * period));
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(once.mode(), fw::Timer::ModeOff);
}
