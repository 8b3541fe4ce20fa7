#include "support/ProgramState.h"

#include "app/MainMenuBar.h"
#include "app/Modules.h"
#include "magnifier/BundlePictures.h"
#include "magnifier/FileTypes.h"
#include "magnifier/MW.h"

namespace testx {

QString resourcesFolder() { return QStringLiteral(VITRASCOPE_RESOURCES_DIR); }

ProgramState::ProgramState()
{
    MW::Destroy();
    Modules::Release();
    Modules::Initialize();
    BundlePictures::setResourcesFolderForTests(resourcesFolder());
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
