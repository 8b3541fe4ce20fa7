// The help document of the language in force: a PDF file in the folder "Documentation Mac" of the
// resources folder, opened with the desktop's viewer; when it is missing or the desktop cannot
// open it, a message names it and its copy on the maker's web site opens in the browser.
#include "app/App.h"

#include "framework/FileCodes.h"
#include "framework/FolderItem.h"
#include "framework/MessageBox.h"
#include "framework/Text.h"
#include "localisation/DuzudBasicTexts.h"
#include "localisation/OpenAddress.h"
#include "magnifier/BundlePictures.h"

#include <QDir>

namespace {
// The message naming the document, then its web copy once the message is closed. The texts are
// those of the language in force when the document was asked for.
void OpenWebCopy(const QString& fileName, const QString& webCopy, const QString& unableToOpen, const QString& lookOnTheWeb)
{
    fw::MsgBox(unableToOpen + fileName + QStringLiteral(".") + fw::EndOfLine() + lookOnTheWeb);
    DuzudBasic::OpenAddress(webCopy);
}
} // namespace

void App::DoHelp()
{
    const QString fileName = DuzudBasic::HelpFileName;
    const QString webCopy = DuzudBasic::URLHelpFileName;
    const QString unableToOpen = DuzudBasic::UnableToOpenFile;
    const QString lookOnTheWeb = DuzudBasic::LookFileOnTheWeb;
    const auto failure = [=] { OpenWebCopy(fileName, webCopy, unableToOpen, lookOnTheWeb); };

    bool failed = false;
    // The resources folder is the bundle's "Resources" folder (beside the executable's folder).
    const QString resources = BundlePictures::ResourcesFolder();
    const QString path = resources.isEmpty()
        ? QString()
        : QDir(resources).filePath(QStringLiteral("Documentation Mac/") + fileName);
    fw::FolderItem f(path);
    if (!f.Exists() || f.Directory()) {
        failed = true;
    } else {
        // The viewer may be missing: the desktop says so once it has looked for one.
        f.Launch(true, failure);
        failed = f.LastErrorCode != fw::FileCode::NoError;
    }
    if (failed)
        failure();
}
