// The icon that the settings and information windows show in their image well. The application
// core, which holds the bundle pictures, gives it at process start.
#pragma once
#include "framework/Picture.h"

#include <functional>

namespace DialogIcon {

// The picture to show; none when no source was given or the picture is missing.
fw::PicturePtr Picture();
void setSource(std::function<fw::PicturePtr()> source);

} // namespace DialogIcon
