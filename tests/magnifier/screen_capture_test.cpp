// The magnifier's tick captures into the same picture every time: a capture of the same size keeps
// the picture's storage and brings the new pixels.
#include "plugins/ScreenshotRectMBS.h"
#include "support/PatternWindow.h"

#include <gtest/gtest.h>

using ScreenCapture = testx::PatternTest;

TEST_F(ScreenCapture, SameSizeCaptureKeepsThePicturesStorage)
{
    fw::Picture pic(0, 0);
    ASSERT_TRUE(ScreenshotRectInto(pic, 100, 100, 300, 200));
    const uchar* bits = pic.image().constBits();
    for (auto [x, y] : { std::pair{ 500, 400 }, std::pair{ 1100, 700 }, std::pair{ -50, 650 } }) {
        ASSERT_TRUE(ScreenshotRectInto(pic, x, y, 300, 200));
        EXPECT_EQ(pic.image().constBits(), bits);
        for (auto [px, py] : { std::pair{ 0, 0 }, std::pair{ 60, 90 }, std::pair{ 299, 199 } })
            EXPECT_EQ(pic.pixel(px, py), testx::patternOrBlack(x + px, y + py)) << x + px << ", " << y + py;
    }
}
