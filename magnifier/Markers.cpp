// Path markers and segments: their pictures, the rebuilding of a segment, the drags, the re-skin.
#include "magnifier/MW.h"

void MW::ResetPointAndSegments() {}
