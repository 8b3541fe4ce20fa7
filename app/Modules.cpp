#include "app/Modules.h"

#include "app/BundlePictures.h"
#include "app/DisplayRatio.h"
#include "app/FileTypes.h"
#include "app/MainMenuBar.h"
#include "app/PreferenceTable.h"
#include "app/PreferencesFile.h"
#include "localisation/Language.h"
#include "magnifier/ModLoupe.h"
#include "magnifier/WShowLength.h"
#include "magnifier/WShowPath.h"
#include "magnifier/WShowScale.h"
#include "update/SparkleModule.h"
#include "windows/DialogIcon.h"
#include "windows/PrefsDlg.h"

namespace Modules {

void Initialize()
{
    ModLoupe::Initialize();
    // The settings of the preferences file that no start-up step sets start at their defaults.
    ModLoupe::ColorCode = PreferenceTable::ColorCode.fallback;
    ModLoupe::DontAskTheDocAtStart = PreferenceTable::DontAskTheDocAtStart.fallback;
    ModLoupe::ConsultDoc = PreferenceTable::ConsultDoc.fallback;
    SparkleModule::CheckAtStart = PreferenceTable::CheckAtStart.fallback;
    DuzudBasic::MWTop = 0;
    DuzudBasic::MWLeft = 0;
    DuzudBasic::Ratio = 0.0;
    DuzudBasic::RetinaPresent = false;
    Localisation::Initialize();
    DialogIcon::setSource([] { return Icon120(); });
}

void Release()
{
    // The measuring dialogs hold the scale and the typed texts.
    WShowLength::Destroy();
    WShowScale::Destroy();
    WShowPath::Destroy();
    PrefsDlg::Destroy();
    ModLoupe::Release();
    MarnoSave::Release();
    MainMenuBar::Release();
    BundlePictures::clearCaches();
    Localisation::Initialize();
}

} // namespace Modules
