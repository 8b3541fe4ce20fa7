// The general commands: preferences, about box, help, tools, update check, products page (the
// keyboard-shortcut command is with the documentation prompt's start-up showing).
#include "app/App.h"

#include "localisation/DuzudBasicTexts.h"
#include "localisation/OpenAddress.h"
#include "update/SparkleModule.h"
#include "windows/AboutDlg.h"

void App::_AidePreferences_Action() { DoPrefs(); }
void App::_AideApropos_Action() { AboutDlg::Instance().ShowModal(); }
void App::_AideHelp_Action() { DoHelp(); }

// The item is hidden at start-up; the command changes nothing.
void App::_MenuShowHideTools_Action() {}

// The update check on the user's demand.
void App::_MenuCheckUpdate_Action() { SparkleModule::VerifieMiseAJour(); }

// The products page of the language in force, in the user's browser (or a message naming it).
void App::_MenuHome_Action() { DuzudBasic::OpenAddress(DuzudBasic::MarnoSiteURL); }
