#include "app/Modules.h"

#include "app/MainMenuBar.h"
#include "app/PreferenceTable.h"
#include "app/PreferencesFile.h"
#include "framework/Menu.h"
#include "localisation/Language.h"
#include "magnifier/BundlePictures.h"
#include "magnifier/DisplayRatio.h"
#include "magnifier/FileTypes.h"
#include "magnifier/LocalisedDialogs.h"
#include "magnifier/ModLoupe.h"
#include "magnifier/WShowLength.h"
#include "magnifier/WShowPath.h"
#include "magnifier/WShowScale.h"
#include "update/LocalisedUpdateWindows.h"
#include "update/SparkleModule.h"
#include "windows/AboutDlg.h"
#include "windows/LocalisedSettingsWindows.h"
#include "windows/PrefsDlg.h"
#include "windows/SplashScreen.h"
#include "windows/WaskForDoc.h"

namespace Modules {

void FillRegistries()
{
    fw::setProgramMenuBar(&MainMenuBar::Instance);
    LocalisedDialogs::Register();
    LocalisedSettingsWindows::Register();
    LocalisedUpdateWindows::Register();
}

void Initialize()
{
    FillRegistries();
    ModLoupe::Initialize();
    // The settings of the preferences file that no start-up step sets start at their defaults.
    ModLoupe::ColorCode = PreferenceTable::ColorCode.fallback;
    ModLoupe::DontAskTheDocAtStart = PreferenceTable::DontAskTheDocAtStart.fallback;
    ModLoupe::ConsultDoc = PreferenceTable::ConsultDoc.fallback;
    DuzudBasic::MWTop = 0;
    DuzudBasic::MWLeft = 0;
    DuzudBasic::Ratio = 0.0;
    DuzudBasic::RetinaPresent = false;
    Localisation::Initialize();
    SparkleModule::Initialize();
}

void Release()
{
    // The updater first: its check ends before the windows and the application go.
    SparkleModule::Release();
    // The measuring dialogs hold the scale and the typed texts.
    WShowLength::Destroy();
    WShowScale::Destroy();
    WShowPath::Destroy();
    PrefsDlg::Destroy();
    AboutDlg::Destroy();
    WaskForDoc::Destroy();
    SplashScreen::Destroy();
    ModLoupe::Release();
    MarnoSave::Release();
    MainMenuBar::Release();
    BundlePictures::clearCaches();
    Localisation::Initialize();
    SparkleModule::Initialize();
}

} // namespace Modules
