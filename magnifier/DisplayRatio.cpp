/*
 * Asks the main display for its mode and stores the pixel-to-unit ratio, and whether the two
 * widths differ, in the shared Ratio and RetinaPresent.
 */
#include "magnifier/DisplayRatio.h"

#include "framework/Exceptions.h"
#include "plugins/CGDisplayMBS.h"

namespace DuzudBasic {

double RatioOf(int pixelWidth, int width)
{
    if (width <= 0 || pixelWidth <= 0)
        return 1.0;
    // For example, a mode 2880 pixels wide over 1440 units gives 2.0.
    return double(pixelWidth) / double(width);
}

void CheckRetina()
{
    // Reset first so a display without a mode leaves the flag false.
    RetinaPresent = false;
    auto display = CGDisplayMBS::MainDisplay();
    auto mode = display ? display->DisplayMode() : nullptr;
    if (!mode) {
        Ratio = 1.0;
        return;
    }
    Ratio = RatioOf(mode->PixelWidth, mode->Width);
    RetinaPresent = mode->PixelWidth != mode->Width;
}

} // namespace DuzudBasic
