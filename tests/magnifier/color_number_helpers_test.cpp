/*
 * Checks the colour and number helpers against fixed tables of inputs and expected outputs, and
 * checks the three-line status text that puts them together. Every case is independent, and a
 * failing case reports its input.
 */
#include "magnifier/ColorHelpers.h"
#include "magnifier/MW.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace DuzudBasic;

TEST(Inv, MirrorsDarkAndBrightAndMovesTheMiddleAcross)
{
    struct Case { int32_t v, expected; };
    // Values up to 63 and from 193 up map to 255 - v, for example 1 to 254 and 193 to 62. Values
    // 64..127 snap to 192, and 128..192 snap to 64, so 192 gives 64 rather than 63.
    for (const Case& c : { Case{ 0, 255 }, Case{ 1, 254 }, Case{ 63, 192 }, Case{ 64, 192 }, Case{ 100, 192 },
                           Case{ 127, 192 }, Case{ 128, 64 }, Case{ 191, 64 }, Case{ 192, 64 }, Case{ 193, 62 },
                           Case{ 254, 1 }, Case{ 255, 0 } })
        EXPECT_EQ(Inv(c.v), c.expected) << c.v;
}

TEST(ColorHelpers, OppositeAndInverseColors)
{
    // OppositeColor subtracts each channel from 255, for example 0x80FF00 to 0x7F00FF.
    EXPECT_EQ(OppositeColor(0x000000), 0xFFFFFFu);
    EXPECT_EQ(OppositeColor(0x80FF00), 0x7F00FFu);
    EXPECT_EQ(OppositeColor(0x123456), 0xEDCBA9u);
    struct Case { fw::Color c, inverse; };
    // InverseColor applies the Inv rule to each channel. For 0x3F80C0, 63 goes to 192, 128 goes to
    // 64 and 192 goes to 64, giving 0xC04040.
    for (const Case& c : { Case{ 0x000000, 0xFFFFFF }, Case{ 0xFFFFFF, 0x000000 }, Case{ 0x404040, 0xC0C0C0 },
                           Case{ 0xC0C0C0, 0x404040 }, Case{ 0xC1C1C1, 0x3E3E3E }, Case{ 0x3F80C0, 0xC04040 },
                           Case{ 0xFF7F01, 0x00C0FE } })
        EXPECT_EQ(InverseColor(c.c), c.inverse) << std::hex << c.c;
}

TEST(ColorHelpers, SwatchKeepsDarkAndBrightAndSnapsTheMiddle)
{
    // The swatch is the contrasting colour of the complementary colour of the sampled colour.
    struct Case { int c, swatch; };
    for (const Case& k : { Case{ 0, 0 }, Case{ 62, 62 }, Case{ 63, 64 }, Case{ 100, 64 }, Case{ 127, 64 },
                           Case{ 128, 192 }, Case{ 191, 192 }, Case{ 192, 192 }, Case{ 200, 200 },
                           Case{ 255, 255 } }) {
        // Green is 255 - c, so the opposite colour's red and blue are 255 - c. For c = 100 the
        // opposite is 155, which snaps to 64. For c = 62 it is 193, which maps back to 62. Green
        // is not checked.
        const fw::Color sampled = fw::rgb(k.c, 255 - k.c, k.c);
        const fw::Color swatch = InverseColor(OppositeColor(sampled));
        EXPECT_EQ(fw::red(swatch), k.swatch) << k.c;
        EXPECT_EQ(fw::blue(swatch), k.swatch) << k.c;
    }
}

TEST(FormatInteger, GroupsCharactersByThreesFromTheRight)
{
    struct Case { const char* in; const char* out; };
    // The grouping counts every character, not only digits, so a sign or a point is grouped too:
    // "-123" becomes "- 123".
    for (const Case& c : { Case{ "", "" }, Case{ "1", "1" }, Case{ "123", "123" }, Case{ "1234", "1 234" },
                           Case{ "123456", "123 456" }, Case{ "1234567", "1 234 567" }, Case{ "-123", "- 123" },
                           Case{ "-1234", "-1 234" }, Case{ "12.345", "12. 345" } })
        EXPECT_EQ(FormatInteger(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(NumberFormats, StrDStrHAndStrDD)
{
    struct D { int32_t a; const char* s; };
    // StrD right-aligns to three characters and keeps only the last three of a longer number, so
    // 1234 shows as "234".
    for (const D& d : { D{ 0, "  0" }, D{ 5, "  5" }, D{ 80, " 80" }, D{ 255, "255" }, D{ 1234, "234" },
                        D{ -7, " -7" } })
        EXPECT_EQ(DuzudBasic::StrD(d.a), QString::fromLatin1(d.s)) << d.a;
    struct H { int32_t a; const char* s; };
    // StrH gives 'h' and the last two upper-case hex digits, so 0x1AB shows as "hAB".
    for (const H& h : { H{ 0, "h00" }, H{ 10, "h0A" }, H{ 128, "h80" }, H{ 255, "hFF" }, H{ 0x1AB, "hAB" } })
        EXPECT_EQ(DuzudBasic::StrH(h.a), QString::fromLatin1(h.s)) << h.a;
    // Right-aligned; a number longer than the width is kept whole.
    struct DD { int32_t w, v; const char* s; };
    // A number wider than the width is not cut, so -1280 at width 4 stays "-1280".
    for (const DD& d : { DD{ 4, 5, "   5" }, DD{ 4, -7, "  -7" }, DD{ 4, 0, "   0" }, DD{ 4, 100, " 100" },
                         DD{ 4, -150, "-150" }, DD{ 4, 1234, "1234" }, DD{ 4, 1280, "1280" }, DD{ 4, -1280, "-1280" },
                         DD{ 4, -1500, "-1500" }, DD{ 4, 12345, "12345" }, DD{ 12, 5, "          5" } })
        EXPECT_EQ(DuzudBasic::StrDD(d.w, d.v), QString::fromLatin1(d.s)) << d.w << " " << d.v;
}

TEST(StatusText, ThreeLinesCharacterForCharacter)
{
    // The second line has a space before the comma after dy, and a zoom of 0 is printed as given.
    EXPECT_EQ(MW::StatusText(512, 384, 4, -3, 2, 0xFF8000),
              QStringLiteral("X = 512, Y = 384, Zoom = 4\n"
                             "dx = -3, dy = 2 , RGB(255,128,  0)\n"
                             "      RGB(hFF,h80,h00)"));
    EXPECT_EQ(MW::StatusText(0, -5, 0, 0, 0, 0x050A0B),
              QStringLiteral("X = 0, Y = -5, Zoom = 0\n"
                             "dx = 0, dy = 0 , RGB(  5, 10, 11)\n"
                             "      RGB(h05,h0A,h0B)"));
}
