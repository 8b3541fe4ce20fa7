#include "support/ProgramState.h"

#include "app/MainMenuBar.h"
#include "app/Modules.h"
#include "magnifier/BundlePictures.h"
#include "magnifier/FileTypes.h"
#include "magnifier/MW.h"
#include "update/SparkleModule.h"

namespace testx {

QString resourcesFolder() { return QStringLiteral(VITRASCOPE_RESOURCES_DIR); }

ProgramState::ProgramState()
{
    MW::Destroy();
    Modules::Release();
    Modules::Initialize();
    BundlePictures::setResourcesFolderForTests(resourcesFolder());
    // The start-up loads the update framework that lies beside the built program.
    SparkleModule::setExecutableFileForTests(QStringLiteral(VITRASCOPE_BINARY));
    MarnoSave::_Initialize();
    app_ = std::make_unique<App>();
    app_->Constructor();
    app_->MenuBar = MainMenuBar::Instance();
    app_->registerAsApplication();
}

ProgramState::~ProgramState()
{
    MW::Destroy();
    Modules::Release();
    app_.reset();
}

} // namespace testx
