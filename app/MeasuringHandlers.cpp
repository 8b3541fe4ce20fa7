// The application object's measuring and dialog handlers: each runs the magnifier's command.
#include "app/App.h"
#include "magnifier/DialogCommands.h"
#include "magnifier/MeasuringCommands.h"

// The zoom factor passes straight through: Menu1, Menu2, Menu4 and Menu8 give 1, 2, 4 and 8.
void App::_Menu1_Action() { MeasuringCommands::Zoom(1); }
void App::_Menu2_Action() { MeasuringCommands::Zoom(2); }
void App::_Menu4_Action() { MeasuringCommands::Zoom(4); }
void App::_Menu8_Action() { MeasuringCommands::Zoom(8); }
// True grows and false shrinks.
void App::_ZoomGrow_Action() { MeasuringCommands::Resize(true); }
void App::_ZoomShrink_Action() { MeasuringCommands::Resize(false); }
// Marker 0 serves the origin item and marker 1 the extremity item.
void App::_MenuFixeOrg_Action() { MeasuringCommands::SetMarker(0); }
void App::_MenuFixeExtremity_Action() { MeasuringCommands::SetMarker(1); }
void App::_MenuCopyColor_Action() { MeasuringCommands::CopyColor(); }
void App::_MenuUndoShift_Action() { MeasuringCommands::UndoShift(); }
void App::_MenuAddPoint_Action() { MeasuringCommands::AddPoint(); }
void App::_MenuReticuleOnOff_Action() { MeasuringCommands::ReticuleOnOff(); }

// These four run DialogCommands rather than MeasuringCommands.
void App::_MenuShowLength_Action() { DialogCommands::ShowLength(); }
void App::_MenuSetScale_Action() { DialogCommands::SetScale(); }
void App::_MenuShowParcours_Action() { DialogCommands::ShowPath(); }
void App::_MenuSavePictAs_Action() { DialogCommands::SavePictureAs(); }
