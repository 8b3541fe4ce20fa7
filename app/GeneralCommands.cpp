// The general commands: preferences, about box, help, tools, update check, shortcuts, products page.
// The about box and the documentation prompt are not part of the program yet: their commands do
// nothing until they are.
#include "app/App.h"

#include "framework/System.h"
#include "localisation/DuzudBasicTexts.h"
#include "update/SparkleModule.h"

void App::_AidePreferences_Action() { DoPrefs(); }
void App::_AideApropos_Action() {}
void App::_AideHelp_Action() { DoHelp(); }

// The item is hidden at start-up; the command changes nothing.
void App::_MenuShowHideTools_Action() {}

// The update check on the user's demand.
void App::_MenuCheckUpdate_Action() { SparkleModule::VerifieMiseAJour(); }
void App::_MenuShortCuts_Action() {}

// The products page of the language in force, in the user's browser.
void App::_MenuHome_Action() { fw::System::ShowURL(DuzudBasic::MarnoSiteURL); }
