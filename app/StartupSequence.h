// The work of the application's Open event, run once the application object is registered.
#pragma once
#include <cstdint>

class App;

namespace StartupSequence {

void Run();

// The defaults of the preferences before the language is chosen: the reference length, the unit,
// the orientation and language 0.
void SetDefaults(App& app);
// The defaults that the preferences file may override, set just before it is read.
void SetPreferencesDefaults();

// The main window's placement, in screen units; every halving is done in doubles and truncated
// toward zero.
// Centred in the available area, lowered by the title-bar allowance.
int32_t CentredLeft(int32_t availableLeft, int32_t availableWidth, int32_t width);
int32_t CentredTop(int32_t availableTop, int32_t windowBarHeight, int32_t availableHeight, int32_t height);
// A minimum size times the square root of 2.
int32_t OpeningSize(int32_t minimum);
// Against the right edge of the available area (wherever it starts), with a 20-unit margin.
int32_t RightEdgeLeft(int32_t availableLeft, int32_t availableWidth, int32_t width);

} // namespace StartupSequence
