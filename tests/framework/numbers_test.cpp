/*
 * Checks that fw::toInt32 drops the fraction toward zero, clamps finite values and infinities
 * beyond the int32 range to its two ends, and turns NaN into 0.
 */
#include "framework/Numbers.h"

#include <gtest/gtest.h>
#include <limits>

TEST(ToInt32, TruncatesTowardZeroAndSaturates)
{
    struct Case { double in; int32_t out; };
    const Case cases[] = {
        { 0.0, 0 }, { 1.9, 1 }, { -1.9, -1 }, { -0.5, 0 }, { 15.5, 15 }, { -15.5, -15 },
        { 2147483647.0, 2147483647 }, { 3e10, 2147483647 }, { -3e10, -2147483647 - 1 },
        { std::numeric_limits<double>::infinity(), 2147483647 },
        { -std::numeric_limits<double>::infinity(), -2147483647 - 1 },
        { std::numeric_limits<double>::quiet_NaN(), 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(fw::toInt32(c.in), c.out) << c.in;
}
