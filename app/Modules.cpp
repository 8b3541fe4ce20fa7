#include "app/Modules.h"

#include "app/MainMenuBar.h"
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

namespace Modules {

void FillRegistries()
{
    fw::setProgramMenuBar(&MainMenuBar::Instance);
    LocalisedDialogs::Register();
    LocalisedUpdateWindows::Register();
}

void Initialize()
{
    FillRegistries();
    ModLoupe::Initialize();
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
    ModLoupe::Release();
    MarnoSave::Release();
    MainMenuBar::Release();
    BundlePictures::clearCaches();
    Localisation::Initialize();
    SparkleModule::Initialize();
}

} // namespace Modules
