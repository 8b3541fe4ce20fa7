// The save-file dialog (and the user's special folders, where it opens).
#pragma once
#include "framework/UserFolders.h"

#include <QString>

namespace fw {

// The folder itself when Qt's dialog can show it, else the nearest folder above it that it can; an
// empty text when none can (a relative path). Qt holds a path as text and gives the system that
// text's UTF-8, so it cannot reach a folder whose path is not UTF-8 (PathBytes.h): a folder of such
// a name is none for it.
QString FolderQtCanShow(const QString& path);

// Asks for the file to write. The dialog is Qt's own (not the desktop's), so that it looks the
// same everywhere and tests can drive it; replacing an existing file is confirmed by the user.
class SaveAsDialog {
public:
    QString PromptText;
    QString Title;
    // The dialog opens there, or on the nearest folder above it that it can show (FolderQtCanShow).
    QString InitialDirectory;
    // A file dialog filter such as "image/jpeg (*.jpg)"; its first extension is added to a name
    // typed without one.
    QString Filter;
    QString SuggestedFileName;

    // The chosen file's path, or an empty text when the user cancels.
    QString ShowModal();
};

} // namespace fw
