// MW, the main window: saving the magnified picture as JPEG (MW::SavePictureAs).
#include "magnifier/MW.h"

#include "framework/Exceptions.h"
#include "framework/Jpeg.h"
#include "framework/MessageBox.h"
#include "framework/SaveAsDialog.h"
#include "framework/System.h"
#include "localisation/DuzudBasicTexts.h"
#include "magnifier/FileTypes.h"
#include "magnifier/ModLoupe.h"

#include <QFileInfo>

void MW::SavePictureAs()
{
    fw::SaveAsDialog dlg;
    // The copy is the view at the moment of the command, whatever the ticks draw meanwhile.
    fw::Picture& backdrop = fw::deref(Cnvs()->Backdrop, "the magnifier has no picture");
    fw::Picture copy(backdrop.Width(), backdrop.Height(), fw::Screen::Depth());
    copy.graphics().DrawPicture(backdrop, 0, 0);

    dlg.PromptText = ModLoupe::StrSaveLocation;
    dlg.Title = ModLoupe::StrSaveAction;
    dlg.InitialDirectory = fw::SpecialFolder::Desktop();
    dlg.Filter = MarnoSave::JPG()->dialogFilter();
    dlg.SuggestedFileName = QString();
    const QString path = dlg.ShowModal();
    if (path.isEmpty())
        return;

    if (fw::saveJpeg(copy.image(), path, 100) != 0)
        fw::MsgBox(DuzudBasic::WriteFileError + QStringLiteral(" ") + QFileInfo(path).fileName());
}
