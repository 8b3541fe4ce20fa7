// Screen capture: a picture of the screen rectangle (left, top, width, height), in global screen
// units, at the main screen's device pixel ratio (pixels per unit, as Qt reports it); pixel (0, 0)
// shows the screen at (left, top).
// Parts off the screen come back black. None for an empty or negative size.
#pragma once
#include "framework/Picture.h"

fw::PicturePtr ScreenshotRectMBS(int left, int top, int width, int height);

// The same into an existing picture (the magnifier's tick): its storage is reused when it already
// has the size, made anew otherwise. False for an empty or negative size.
bool ScreenshotRectInto(fw::Picture& into, int left, int top, int width, int height);
