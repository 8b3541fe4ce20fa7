// Screen capture: a picture of the screen rectangle (left, top, width, height), in global screen
// units, at DuzudBasic::Ratio pixels per unit; pixel (0, 0) shows the screen at (left, top).
// Parts off the screen come back black. None for an empty or negative size.
#pragma once
#include "framework/Picture.h"

fw::PicturePtr ScreenshotRectMBS(int left, int top, int width, int height);

// The same into an existing picture of the right size, reusing its storage (the magnifier's tick).
bool ScreenshotRectInto(fw::Picture& into, int left, int top, int width, int height);
