// The measuring commands: zoom, grow and shrink, origin, extremity, path point, colour copy,
// offset reset and reticle.
#include "app/App.h"

void App::_Menu1_Action() {}
void App::_Menu2_Action() {}
void App::_Menu4_Action() {}
void App::_Menu8_Action() {}
void App::_ZoomGrow_Action() {}
void App::_ZoomShrink_Action() {}
void App::_MenuFixeOrg_Action() {}
void App::_MenuFixeExtremity_Action() {}
void App::_MenuCopyColor_Action() {}
void App::_MenuUndoShift_Action() {}
void App::_MenuAddPoint_Action() {}
void App::_MenuReticuleOnOff_Action() {}
