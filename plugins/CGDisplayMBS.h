// Display information: the main display's current mode, its width in pixels and in screen units.
#pragma once
#include <memory>

class CGDisplayModeMBS {
public:
    CGDisplayModeMBS(int pixelWidth, int width) : PixelWidth(pixelWidth), Width(width) {}
    int PixelWidth;
    int Width;
};

class CGDisplayMBS {
public:
    // None when there is no main display.
    static std::shared_ptr<CGDisplayMBS> MainDisplay();
    CGDisplayMBS(int pixelWidth, int width) : pixelWidth_(pixelWidth), width_(width) {}
    std::shared_ptr<CGDisplayModeMBS> DisplayMode() const;

private:
    int pixelWidth_;
    int width_;
};
