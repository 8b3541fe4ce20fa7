// What an overlay's window is made of, from its picture and mask: the part that shows (the mask's
// opaque part), the one colour it shows there when it is plain, and the part that takes the mouse
// (what shows, with its holes filled).
#pragma once
#include "framework/Picture.h"

#include <QRegion>
#include <QSize>
#include <optional>

namespace OverlayShape {

// Where the mask is opaque: black is, anything lighter than mid-grey is not.
QRegion Opaque(fw::Picture& mask);

// The one colour that the picture has everywhere in `region`, if it has one.
std::optional<fw::Color> PlainColour(fw::Picture& pict, const QRegion& region);

// The region with its holes filled: every point of a size-sized area that cannot be reached from
// the area's edge without crossing the region (stepping across sides, not corners) is added.
QRegion WithHolesFilled(const QRegion& region, QSize size);

} // namespace OverlayShape
