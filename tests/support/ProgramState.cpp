#include "support/ProgramState.h"

#include "app/Modules.h"
#include "app/ProcessStart.h"
#include "localisation/Language.h"
#include "magnifier/BundlePictures.h"
#include "magnifier/MW.h"
#include "support/WindowPlace.h"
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

void ProgramTest::startPlaced(int left)
{
    home().declineDocumentationPrompt();
    app().Event_Open();
    MW& w = MW::Instance();
    ASSERT_TRUE(placeWindow(w, left, 120, w.Width(), 346));
}

void ProgramTest::localise(int32_t langage)
{
    DuzudBasic::Langage = langage;
    DuzudBasic::SetLangage();
}

} // namespace testx
