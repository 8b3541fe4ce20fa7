// The four pictures that ship in the resources folder ("Resources" beside the folder of the
// executable), each loaded on first request and then kept. The splash backdrop, the marker and
// the icon are also compiled into the program: a missing or unreadable file gives that copy.
#pragma once
#include "framework/Picture.h"

#include <QString>

// Splash backdrop, "A Dog.jpg".
fw::PicturePtr ADog();
// Skin of the origin and extremity markers, "Point_32x32.png", with its mask.
fw::PicturePtr Point_32x32();
// Picture of the main window's cursor, "CursorDelete_32x32.tif".
fw::PicturePtr CursorDelete_32x32();
// Icon of the dialogs, "Icon120.jpg".
fw::PicturePtr Icon120();

namespace BundlePictures {
// The resources folder: the child "Resources" of the parent of the executable's folder.
QString ResourcesFolder();
// Tests point the accessors at another folder and empty the caches.
void setResourcesFolderForTests(const QString& folder);
void clearCaches();
} // namespace BundlePictures
