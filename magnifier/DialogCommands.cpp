// The commands that open the measuring dialogs and save the magnified picture.
#include "app/App.h"

void App::_MenuShowLength_Action() {}
void App::_MenuSetScale_Action() {}
void App::_MenuShowParcours_Action() {}
void App::_MenuSavePictAs_Action() {}
