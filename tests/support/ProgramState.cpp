#include "support/ProgramState.h"

#include "app/Modules.h"
#include "app/ProcessStart.h"
#include "magnifier/BundlePictures.h"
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
    // The program's own early start-up: file types, the application object, the command table.
    ProcessStart::_EarlyStartup(app_);
}

ProgramState::~ProgramState()
{
    MW::Destroy();
    Modules::Release();
    app_.reset();
}

} // namespace testx
