// The printer metrics of the application object: read from the printer setup for the orientation
// in force, or fixed values when there is no printer or it fails.
#pragma once
#include "framework/PrinterSetup.h"

#include <cstdint>

class App;

namespace PrinterMetrics {

// The page and printable sizes for an orientation (1 portrait, 2 landscape), from the upright
// page: portrait keeps them, every other orientation exchanges height and width.
struct Sizes {
    int32_t pageHeight = 0, pageWidth = 0;
    int32_t printableHeight = 0, printableWidth = 0;
};
Sizes ForOrientation(const fw::PrinterSetup::Measures& upright, int32_t orientation);

// Without a printer: 72 dots per inch both ways and a printable area of 559 x 783, 783 x 559 in
// landscape.
struct Fallback {
    int32_t resolution = 72;
    int32_t printableWidth = 0, printableHeight = 0;
};
Fallback FallbackFor(int32_t orientation);

// Sets the application's page corner, resolutions and sizes from the setup for its orientation,
// after turning the setup to it; the setup's failure passes on, leaving the values as they were.
void Read(App& app, fw::PrinterSetup& setup);
// The values without a printer for the application's orientation, and PrinterExist false; the page
// sizes stay as they are.
void ApplyFallback(App& app);
// The metrics for the orientation in force after the preferences dialog: from the printer setup
// while there is a printer, else (or when it fails) the fallback.
void Refresh(App& app);
// Dots per millimetre from the resolutions.
void SetDotsPerMillimetre(App& app);

} // namespace PrinterMetrics
