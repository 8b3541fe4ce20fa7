// The general commands: preferences, about box, help, tools, update check, shortcuts, products page.
#include "app/App.h"

void App::_AidePreferences_Action() {}
void App::_AideApropos_Action() {}
void App::_AideHelp_Action() {}
void App::_MenuShowHideTools_Action() {}
void App::_MenuCheckUpdate_Action() {}
void App::_MenuShortCuts_Action() {}
void App::_MenuHome_Action() {}
