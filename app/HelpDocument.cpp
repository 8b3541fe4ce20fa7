// The help document of the language in force: a PDF file in the folder "Documentation Mac" of the
// resources folder, opened with the desktop's viewer; when it is missing or the desktop cannot
// open it, a message names it and its copy on the maker's web site opens in the browser.
#include "app/App.h"

#include "framework/FileCodes.h"
#include "framework/FolderItem.h"
#include "framework/MessageBox.h"
#include "framework/System.h"
#include "framework/Text.h"
#include "localisation/DuzudBasicTexts.h"
#include "magnifier/BundlePictures.h"

#include <QDir>

void App::DoHelp()
{
    bool failed = false;
    // The resources folder is the bundle's "Resources" folder (beside the executable's folder).
    const QString resources = BundlePictures::ResourcesFolder();
    const QString path = resources.isEmpty()
        ? QString()
        : QDir(resources).filePath(QStringLiteral("Documentation Mac/") + DuzudBasic::HelpFileName);
    fw::FolderItem f(path);
    if (!f.Exists() || f.Directory()) {
        failed = true;
    } else {
        f.Launch(true);
        failed = f.LastErrorCode != fw::FileCode::NoError;
    }
    if (failed) {
        fw::MsgBox(DuzudBasic::UnableToOpenFile + DuzudBasic::HelpFileName + QStringLiteral(".") + fw::EndOfLine()
                   + DuzudBasic::LookFileOnTheWeb);
        fw::System::ShowURL(DuzudBasic::URLHelpFileName);
    }
}
