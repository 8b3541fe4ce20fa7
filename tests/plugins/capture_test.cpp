#include "plugins/CGDisplayMBS.h"
#include "plugins/ScreenshotRectMBS.h"
#include "support/PatternWindow.h"

#include <gtest/gtest.h>

using CaptureTest = testx::PatternTest;

TEST_F(CaptureTest, CopiesTheScreenRectanglePixelForPixel)
{
    struct Case { int left, top, w, h; };
    // Inside the screen, at its corners, and partly off every edge (black off the screen).
    for (const Case& c : { Case{ 100, 50, 150, 150 }, Case{ 0, 0, 7, 3 }, Case{ 1200, 700, 80, 100 },
                           Case{ -20, -10, 50, 40 }, Case{ 1250, 780, 60, 50 }, Case{ 300, 400, 1, 1 } }) {
        auto pic = ScreenshotRectMBS(c.left, c.top, c.w, c.h);
        ASSERT_TRUE(pic);
        ASSERT_EQ(pic->Width(), c.w);
        ASSERT_EQ(pic->Height(), c.h);
        int wrong = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                wrong += pic->pixel(x, y) != testx::patternOrBlack(c.left + x, c.top + y);
            }
        EXPECT_EQ(wrong, 0) << c.left << "," << c.top << " " << c.w << "x" << c.h;
    }
}

TEST_F(CaptureTest, AnEmptyOrNegativeSizeGivesNoPicture)
{
    for (auto [w, h] : { std::pair{ 0, 10 }, std::pair{ 10, 0 }, std::pair{ -5, 10 }, std::pair{ 10, -1 } })
        EXPECT_FALSE(ScreenshotRectMBS(10, 10, w, h)) << w << "x" << h;
}

TEST_F(CaptureTest, IntoAnExistingPictureReusesIt)
{
    fw::Picture pic(10, 10);
    ASSERT_TRUE(ScreenshotRectInto(pic, 40, 30, 25, 20));
    EXPECT_EQ(pic.Width(), 25);
    EXPECT_EQ(pic.pixel(24, 19), testx::patternColor(64, 49));
    EXPECT_FALSE(ScreenshotRectInto(pic, 40, 30, 0, 20));
    EXPECT_EQ(pic.Width(), 25);
}

TEST(DisplayInformation, TheMainDisplayModeOfTheTestScreen)
{
    auto display = CGDisplayMBS::MainDisplay();
    ASSERT_TRUE(display);
    auto mode = display->DisplayMode();
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->Width, 1280);
    EXPECT_EQ(mode->PixelWidth, 1280);
    EXPECT_FALSE(CGDisplayMBS(100, 0).DisplayMode());
}
