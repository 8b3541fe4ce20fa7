// The save-file dialog (and the user's special folders, where it opens).
#pragma once
#include "framework/UserFolders.h"

#include <QString>

namespace fw {

// Asks for the file to write. The dialog is Qt's own (not the desktop's), so that it looks the
// same everywhere and tests can drive it; replacing an existing file is confirmed by the user.
class SaveAsDialog {
public:
    QString PromptText;
    QString Title;
    QString InitialDirectory;
    // A file dialog filter such as "image/jpeg (*.jpg)"; its first extension is added to a name
    // typed without one.
    QString Filter;
    QString SuggestedFileName;

    // The chosen file's path, or an empty text when the user cancels.
    QString ShowModal();
};

} // namespace fw
