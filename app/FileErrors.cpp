// File errors turned into localised messages, by their code.
#include "app/FileErrors.h"

#include "app/App.h"
#include "framework/FileCodes.h"
#include "framework/FolderItem.h"
#include "framework/MessageBox.h"
#include "framework/Text.h"
#include "localisation/DuzudBasicTexts.h"

namespace FileErrors {

// The text is chosen through a pointer so that any code outside the six known ones falls to the
// generic wording. A known code gives the name, a line end and its text; an unknown code such as 7
// gives the I/O text and name, a line end, the unknown-error text and " (7).".
QString Message(const QString& displayName, int32_t code)
{
    using namespace fw::FileCode;
    const QString* text = nullptr;
    switch (code) {
    case DestDoesNotExist: text = &DuzudBasic::StrDestDoesNotExistError; break;
    case FileNotFound: text = &DuzudBasic::StrFileNotFound; break;
    case AccessDenied: text = &DuzudBasic::StrAccessDenied; break;
    case NotEnoughMemory: text = &DuzudBasic::StrNotEnoughMemory; break;
    case FileInUse: text = &DuzudBasic::StrFileInUse; break;
    case InvalidName: text = &DuzudBasic::StrInvalidName; break;
    default: break;
    }
    if (text)
        return displayName + fw::EndOfLine() + *text;
    return DuzudBasic::StrIOError + displayName + fw::EndOfLine() + DuzudBasic::UnKnownError + QStringLiteral(" (")
        + QString::number(code) + QStringLiteral(").");
}

QString Title() { return DuzudBasic::Warning + QStringLiteral(" !"); }

} // namespace FileErrors

// With NoError as the allowed code, only NoError passes.
bool App::AfficheFileError(const fw::FolderItem& file) { return AfficheFileError(file, fw::FileCode::NoError); }

bool App::AfficheFileError(const fw::FolderItem& file, int32_t allowed)
{
    const int32_t code = file.LastErrorCode;
    // A code equal to allowed passes even when it is not 0, so a caller can tolerate one expected
    // failure; NoError always passes.
    const bool ok = code == allowed || code == fw::FileCode::NoError;
    if (!ok)
        TrouveFileErreur(file, code);
    return ok;
}

void App::TrouveFileErreur(const fw::FolderItem& file, int32_t code)
{
    fw::CautionBox(FileErrors::Message(file.DisplayName(), code), FileErrors::Title());
}

void App::ReadThisFile(const fw::FolderItem&) {}
