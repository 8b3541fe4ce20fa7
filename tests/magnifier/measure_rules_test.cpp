/*
 * Checks the magnifier's measuring rules against tables of cases: the pixel length between two
 * points and along a path, reading a typed actual length under a given locale, formatting a value
 * with two decimals, and the scale of a length over a pixel count. Each table row holds the inputs
 * and the expected result, and the loop checks every row, some in both argument orders.
 */
#include "magnifier/MeasureRules.h"
#include "magnifier/MW.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace Measure;

TEST(PixelLength, CountsBothEndPixelsOnEachAxis)
{
    // The extents count both end pixels on an axis, whatever the sign of the difference. The
    // length is the square root of the summed squared extents, truncated. For the first row the
    // extents are 151 and 81, and the root of 22801 + 6561 = 29362 is about 171.35, giving 171.
    // The last row's root of 2 × 65536² is about 92681.9, giving 92681.
    struct Case { int ax, ay, bx, by, ex, ey, length; };
    const Case cases[] = {
        { 100, 200, 250, 120, 151, 81, 171 },
        { 40, 40, 40, 40, 1, 1, 1 },           // coinciding points
        { 0, 0, 99, 0, 100, 1, 100 },          // root just above 100
        { 199, 5, 100, 5, 100, 1, 100 },       // dx = -99: the sign never counts
        { 0, 0, 99, 99, 100, 100, 141 },       // root between 141 and 142
        { 0, 0, 3, 4, 4, 5, 6 },
        { 3, 4, 3, 10, 1, 7, 7 },
        { -1280, 0, 1279, 0, 2560, 1, 2560 },  // a screen left of the main screen
        { -32768, -32768, 32767, 32767, 65536, 65536, 92681 },  // squares beyond 32 bits
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PixelExtent(c.ax, c.bx), c.ex) << c.ax << " " << c.bx;
        EXPECT_EQ(PixelExtent(c.ay, c.by), c.ey) << c.ay << " " << c.by;
        EXPECT_EQ(PixelLength(c.ax, c.ay, c.bx, c.by), c.length) << c.ax << "," << c.ay << " " << c.bx << "," << c.by;
        // Swapping the two points must give the same length.
        EXPECT_EQ(PixelLength(c.bx, c.by, c.ax, c.ay), c.length);
    }
}

TEST(PixelLength, PathSumsItsSegments)
{
    // With fewer than two points there is no segment, so the length is 0.
    EXPECT_EQ(PathPixelLength({}), 0);
    EXPECT_EQ(PathPixelLength({ { 5, 5 } }), 0);
    // Two coinciding points still cover one pixel.
    EXPECT_EQ(PathPixelLength({ { 5, 5 }, { 5, 5 } }), 1);
    // The segments measure 6 and 7 (extents 4×5 and 1×7).
    EXPECT_EQ(PathPixelLength({ { 0, 0 }, { 3, 4 }, { 3, 10 } }), 13);
    // The shared middle point is counted in both segments: 100 + 100.
    EXPECT_EQ(PathPixelLength({ { 0, 0 }, { 99, 0 }, { 0, 0 } }), 200);
}

TEST(ActualLength, OnlyFiniteNumbersAreLengths)
{
    // The C locale reads only the dot as the decimal separator.
    const QLocale c = QLocale::c();
    struct Case { const char* text; bool numeric; double value; };
    const Case cases[] = {
        { "1000", true, 1000 }, { "0", true, 0 }, { "-1000", true, -1000 }, { "  12.5 ", true, 12.5 },
        { "493824", true, 493824 }, { "1e3", true, 1000 }, { "", false, 0 }, { "   ", false, 0 },
        { "abc", false, 0 }, { "12abc", false, 0 }, { "1e400", false, 0 }, { "-1e400", false, 0 },
        { "nan", false, 0 }, { "NaN", false, 0 }, { "inf", false, 0 }, { "-inf", false, 0 },
        { "1,5", false, 0 },  // never read as 15
    };
    for (const Case& k : cases) {
        const auto v = ParseActualLength(QString::fromUtf8(k.text), c);
        EXPECT_EQ(v.has_value(), k.numeric) << '"' << k.text << '"';
        // The value is compared only when a number was both expected and returned.
        if (v && k.numeric) {
            EXPECT_DOUBLE_EQ(*v, k.value) << k.text;
        }
    }
    // With French number settings both separators are understood.
    const QLocale fr(QLocale::French, QLocale::France);
    EXPECT_DOUBLE_EQ(ParseActualLength(QStringLiteral("1,5"), fr).value_or(-1), 1.5);
    EXPECT_DOUBLE_EQ(ParseActualLength(QStringLiteral("1.5"), fr).value_or(-1), 1.5);
    // German groups digits with a point: "1.000" is neither 1 nor 1000.
    const QLocale de(QLocale::German, QLocale::Germany);
    EXPECT_DOUBLE_EQ(ParseActualLength(QStringLiteral("2,5"), de).value_or(-1), 2.5);
    EXPECT_FALSE(ParseActualLength(QStringLiteral("1.000"), de).has_value());
}

TEST(TwoDecimals, ShowsEveryIntegerDigitGroupedAndNoneForZero)
{
    const QLocale c = QLocale::c();
    struct Case { double v; const char* text; };
    // Digits are grouped by a space, a zero integer part shows no digit, and rounding happens
    // before grouping, so 999.999 gives "1 000.00". A value that rounds to zero, such as -0.004,
    // shows no sign.
    const Case cases[] = {
        { 250, "250.00" }, { 2500, "2 500.00" }, { 0, ".00" }, { 0.5, ".50" }, { -0.5, "-.50" },
        { -250, "- 250.00" }, { 123456, "123 456.00" }, { 1234.56 * 100, "123 456.00" },
        { 1234567, "1 234 567.00" }, { 6.5, "6.50" }, { 0.004, ".00" }, { -0.004, ".00" },
        { 999.999, "1 000.00" },
    };
    for (const Case& k : cases)
        EXPECT_EQ(FormatWithTwoDecimals(k.v, c), QString::fromUtf8(k.text)) << k.v;
    EXPECT_EQ(FormatWithTwoDecimals(1234.5, QLocale(QLocale::French, QLocale::France)), QStringLiteral("1 234,50"));
    EXPECT_EQ(FormatWithTwoDecimals(0.5, QLocale(QLocale::German, QLocale::Germany)), QStringLiteral(",50"));
}

TEST(ScaleOf, RefusesWhatIsNoPositiveScaleOrCouldOverflow)
{
    // The largest int32 as a double, standing for the longest possible path in pixels.
    const double top = double(std::numeric_limits<int32_t>::max());
    struct Case { std::optional<double> length; int32_t pixels; std::optional<double> ech; };
    // The scale is the length over the pixels, so 1000 / 400 gives 2.5. A row is refused when the
    // scale times the largest int32 would overflow. 1e307 × 2.1e9 exceeds the largest double,
    // while 8e298 × 2.1e9 ≈ 1.7e308 does not.
    const Case cases[] = {
        { 1000.0, 400, 2.5 },
        { 0.5, 1, 0.5 },
        { std::nullopt, 400, std::nullopt },  // no number
        { 0.0, 400, std::nullopt },
        { -0.0, 400, std::nullopt },
        { -1000.0, 400, std::nullopt },
        { 1000.0, 0, std::nullopt },
        { 1000.0, -3, std::nullopt },
        { 1e307, 1, std::nullopt },           // times a path of the largest int32 pixels: no number
        { 8e298, 1, 8e298 },                  // still a number for the longest path
    };
    for (const Case& c : cases) {
        // An absent length is printed as -99.
        SCOPED_TRACE(testing::Message() << (c.length ? *c.length : -99) << " over " << c.pixels);
        const std::optional<double> ech = Measure::ScaleOf(c.length, c.pixels);
        // This is an assert rather than an expect, so an empty result is never dereferenced below.
        ASSERT_EQ(ech.has_value(), c.ech.has_value());
        if (ech) {
            EXPECT_DOUBLE_EQ(*ech, *c.ech);
            EXPECT_TRUE(std::isfinite(*ech * top) && std::isfinite(*ech * 100.0));
        }
    }
}
