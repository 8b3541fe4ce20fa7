// Screen capture: a picture of the screen rectangle (left, top, width, height), in global screen
// units, at the main screen's device pixel ratio (pixels per unit, as Qt reports it); pixel (0, 0)
// shows the screen at (left, top).
// Parts off the screen come back black. None for an empty or negative size.
#pragma once
#include "framework/Picture.h"

#include <QPoint>
#include <QRect>

fw::PicturePtr ScreenshotRectMBS(int left, int top, int width, int height);

// The same into an existing picture (the magnifier's tick): its storage is reused when it already
// has the size, made anew otherwise. False for an empty or negative size. `changed`, when given,
// receives the bounding rectangle of the picture's pixels that differ from what it held before
// (all of it when its size changed, empty when nothing did).
bool ScreenshotRectInto(fw::Picture& into, int left, int top, int width, int height, QRect* changed = nullptr);

// The pixel of a capture made at (left, top) that shows the screen at (x, y), in global screen
// units: a 1 x 1 capture of (x, y) gives the colour of that pixel of the larger capture.
QPoint ScreenshotPixelOf(int left, int top, int x, int y);
