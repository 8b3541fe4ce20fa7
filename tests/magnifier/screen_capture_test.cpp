// The screen capture that the magnifier's tick uses, against a pattern covering the screen.
#include "plugins/ScreenshotRectMBS.h"
#include "support/PatternWindow.h"
#include "support/ScreenGrab.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

namespace {

bool patternShown()
{
    const QImage screen = testx::grabScreen(0, 0, 1280, 800);
    for (int y = 0; y < 800; y += 13)
        for (int x = 0; x < 1280; x += 13)
            if (fw::fromQRgb(screen.pixel(x, y)) != testx::patternColor(x, y))
                return false;
    return true;
}

} // namespace

TEST(ScreenCapture, GivesTheScreenUnitForUnitAndBlackBeyondIt)
{
    testx::PatternWindow pattern;
    pattern.show();
    pattern.raise();
    ASSERT_TRUE(testx::waitUntil(patternShown));

    struct Case { int left, top, width, height; };
    fw::Picture reused(0, 0);
    for (const Case& c : { Case{ 100, 50, 300, 200 }, Case{ -20, 700, 60, 150 }, Case{ 1250, -5, 40, 30 },
                           Case{ 0, 0, 1280, 800 }, Case{ 1279, 799, 1, 1 }, Case{ 1300, 900, 2, 2 } }) {
        SCOPED_TRACE(testing::Message() << c.left << ", " << c.top << ", " << c.width << " x " << c.height);
        fw::PicturePtr pic = ScreenshotRectMBS(c.left, c.top, c.width, c.height);
        ASSERT_TRUE(pic);
        ASSERT_TRUE(ScreenshotRectInto(reused, c.left, c.top, c.width, c.height));
        for (fw::Picture* p : { pic.get(), &reused }) {
            ASSERT_EQ(p->Width(), c.width);
            ASSERT_EQ(p->Height(), c.height);
            int bad = 0;
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x) {
                    const int sx = c.left + x, sy = c.top + y;
                    const bool on = sx >= 0 && sy >= 0 && sx < 1280 && sy < 800;
                    if (p->pixel(x, y) != (on ? testx::patternColor(sx, sy) : 0u))
                        ++bad;
                }
            EXPECT_EQ(bad, 0);
        }
    }
    // A picture of the same size keeps its storage from one capture to the next.
    const uchar* bits = reused.image().constBits();
    ASSERT_TRUE(ScreenshotRectInto(reused, 300, 300, 2, 2));
    EXPECT_EQ(reused.image().constBits(), bits);
    EXPECT_EQ(reused.pixel(1, 1), testx::patternColor(301, 301));
    // An empty or negative size gives nothing.
    EXPECT_FALSE(ScreenshotRectMBS(10, 10, 0, 5));
    EXPECT_FALSE(ScreenshotRectMBS(10, 10, 5, -1));
    EXPECT_FALSE(ScreenshotRectInto(reused, 10, 10, -3, 5));
}
