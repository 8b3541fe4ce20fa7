// The main display's pixels per screen unit, measured once at start-up.
#pragma once

namespace DuzudBasic {

// Pixels per screen unit of the main display: 0.0 until CheckRetina has run.
inline double Ratio = 0.0;
// The main display's mode is not as many pixels wide as screen units.
inline bool RetinaPresent = false;

// Measures Ratio and RetinaPresent. When the display cannot be asked, Ratio is 1.0 (a ratio of
// 0 would make every capture empty).
void CheckRetina();

// Ratio = pixelWidth / width, unrounded; 1.0 when width is not positive.
double RatioOf(int pixelWidth, int width);

} // namespace DuzudBasic
