#include "magnifier/CaptureGeometry.h"

#include <gtest/gtest.h>
#include <stdexcept>

std::ostream& operator<<(std::ostream& os, const CaptureRect& r)
{
    return os << "left " << r.left << " top " << r.top << " right " << r.right << " bottom " << r.bottom << " padX "
              << r.padX << " padY " << r.padY << " destW " << r.destW << " destH " << r.destH << " capW " << r.capW
              << " capH " << r.capH;
}

namespace {

struct Case {
    const char* name;
    int32_t ax, ay, W, H, Z;
    double ratio;
    CaptureRect expected;
};

CaptureRect rect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t padX, int32_t padY, int32_t destW,
                 int32_t destH, int32_t capW, int32_t capH)
{
    return CaptureRect{ left, top, right, bottom, padX, padY, destW, destH, capW, capH };
}

} // namespace

TEST(CaptureRectangle, WorkedCases)
{
    // Screen 1280 x 800.
    const Case cases[] = {
        // Pointer at the left edge, zoom 2: 274 grey units, then 138 units as 2 x 2 blocks.
        { "left edge", 0, 400, 550, 550, 2, 1.0, rect(0, 263, 138, 538, 274, 0, 276, 550, 138, 275) },
        // Zoom 1: 550 units drawn one for one.
        { "zoom 1", 1000, 400, 550, 550, 1, 1.0, rect(725, 125, 1275, 675, 0, 0, 550, 550, 550, 550) },
        // Zoom 2: the pointer's unit is the 138th, drawn at 274..275 under the axis at 275.
        { "zoom 2", 1000, 400, 550, 550, 2, 1.0, rect(863, 263, 1138, 538, 0, 0, 550, 550, 275, 275) },
        { "zoom 2, ratio 2", 1000, 400, 550, 550, 2, 2.0, rect(863, 263, 1138, 538, 0, 0, 550, 550, 550, 550) },
        // Near the bottom: the span is cut at the available height, grey below.
        { "bottom", 640, 790, 550, 550, 2, 1.0, rect(503, 653, 778, 800, 0, 0, 550, 294, 275, 147) },
        { "right edge", 1279, 400, 550, 550, 2, 1.0, rect(1142, 263, 1280, 538, 0, 0, 276, 550, 138, 275) },
        { "top-left corner", 0, 0, 550, 550, 8, 1.0, rect(0, 0, 35, 35, 272, 272, 280, 280, 35, 35) },
        // 195 at zoom 8: 24 and a bit units; the pointer's unit is the 13th (96..103 holds 97).
        { "195 zoom 8", 1000, 400, 195, 195, 8, 1.0, rect(988, 388, 1013, 413, 0, 0, 200, 200, 25, 25) },
        { "296 zoom 8", 1000, 400, 296, 296, 8, 1.0, rect(982, 382, 1019, 419, 0, 0, 296, 296, 37, 37) },
        { "195 zoom 1", 1000, 400, 195, 195, 1, 1.0, rect(903, 303, 1098, 498, 0, 0, 195, 195, 195, 195) },
        // Entirely right of the screen: nothing to capture, the values are passed on.
        { "off screen", 2000, 400, 550, 550, 2, 1.0, rect(1863, 263, 1280, 538, 0, 0, -1166, 550, -583, 275) },
        // Before the display ratio is known nothing is captured.
        { "ratio 0", 1000, 400, 550, 550, 2, 0.0, rect(863, 263, 1138, 538, 0, 0, 550, 550, 0, 0) },
    };
    for (const Case& c : cases) {
        const CaptureRect r = CaptureRectangle(c.ax, c.ay, c.W, c.H, c.Z, c.ratio, ScreenLimits{ 0, 0, 1280, 800 });
        EXPECT_EQ(r, c.expected) << c.name;
    }
}

TEST(CaptureRectangle, TheMainScreenWhereverItLies)
{
    // A main screen of 1920 x 1080 right of another one, with a panel of 30 along its top: the view
    // stops at the area's own edges, not at the origin of the whole desktop.
    const ScreenLimits area{ 1280, 30, 3200, 1080 };
    struct Limited { const char* name; int32_t ax, ay; CaptureRect expected; };
    const Limited cases[] = {
        // At the area's left edge, zoom 2: 274 grey units, as at the left of an origin screen.
        { "left edge", 1280, 500, rect(1280, 363, 1418, 638, 274, 0, 276, 550, 138, 275) },
        // Under the panel: grey above the area's top.
        { "top edge", 2000, 40, rect(1863, 30, 2138, 178, 0, 254, 550, 296, 275, 148) },
        // At its right edge, the desktop's width is the limit.
        { "right edge", 3199, 500, rect(3062, 363, 3200, 638, 0, 0, 276, 550, 138, 275) },
        // Left of the main screen, on the other one: nothing of the main screen is in view.
        { "other screen", 600, 500, rect(1280, 363, 738, 638, 1634, 0, -1084, 550, -542, 275) },
    };
    for (const Limited& c : cases)
        EXPECT_EQ(CaptureRectangle(c.ax, c.ay, 550, 550, 2, 1.0, area), c.expected) << c.name;
}

TEST(CaptureRectangle, CentreFallsInThePointersBlockAndTheCanvasIsCovered)
{
    for (int32_t W : { 195, 196, 296, 346, 550, 551 })
        for (int32_t Z : { 1, 2, 3, 4, 8 })
            for (int32_t ax : { 0, 1, 5, 60, 97, 98, 640, 1180, 1279 }) {
                const CaptureRect r = CaptureRectangle(ax, 400, W, W, Z, 1.0, ScreenLimits{ 0, 0, 1280, 800 });
                SCOPED_TRACE(testing::Message() << "W " << W << " Z " << Z << " ax " << ax);
                // Exact Z x Z blocks: as many canvas units as captured units times Z.
                EXPECT_EQ(r.destW, (r.right - r.left) * Z);
                EXPECT_EQ(r.capW, r.right - r.left);
                // The block of the pointer's unit holds the vertical axis trunc(W / 2).
                const int32_t blockStart = r.padX + (ax - r.left) * Z;
                EXPECT_LE(blockStart, W / 2);
                EXPECT_LT(W / 2, blockStart + Z);
                // Grey only where the screen ends: the span reaches the canvas's right edge unless
                // it stops at the screen's, and at most one unit is drawn partly.
                if (r.right < 1280) {
                    EXPECT_GE(r.padX + r.destW, W);
                }
                EXPECT_LT(r.padX + r.destW - W, Z);
                EXPECT_EQ(r.padX > 0, ax - W / 2 / Z < 0);
            }
}

TEST(CaptureRectangle, ZoomBelowOneIsRefused)
{
    EXPECT_THROW(CaptureRectangle(100, 100, 550, 550, 0, 1.0, ScreenLimits{ 0, 0, 1280, 800 }),
                 std::invalid_argument);
}
