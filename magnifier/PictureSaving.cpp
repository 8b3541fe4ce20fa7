// Saving the magnified picture as JPEG.
#include "magnifier/MW.h"

void MW::SavePictureAs() {}
