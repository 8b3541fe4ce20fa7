// The arithmetic of the window utilities.
#pragma once
#include <QRect>
#include <cstdint>
#include <optional>

namespace WindowUtilities {

// The part of a pw x ph picture that fills a ww x wh window with the picture's proportions kept:
// its full height with equal strips cut from left and right when the window is narrower for its
// height than the picture, else its full width with equal strips cut from top and bottom.
// Computed in whole numbers, so that a picture of the window's very proportions keeps all its rows
// and columns. Nullopt when a size is not positive.
std::optional<QRect> BackdropCut(int32_t pw, int32_t ph, int32_t ww, int32_t wh);

} // namespace WindowUtilities
