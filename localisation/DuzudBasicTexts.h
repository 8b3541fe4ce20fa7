// Texts of the current language kept by module DuzudBasic. Empty until the first localisation;
// DuzudBasic::SetLangage is their only writer.
#pragma once
#include <QString>
#include <cstdint>

namespace DuzudBasic {

// Names of the maker's site and of the help document (set before the language texts).
inline QString MarnoSiteMail;
inline QString WebFolder;
inline QString HelpFileName;
inline QString URLHelpFileName;
inline QString MarnoSiteURL;
inline QString STCopyrightText;

// Core texts.
inline QString AboutDlgTitle;
inline QString PrefsDlgTitle;
inline QString FrenchLangage;
inline QString GermanLangage;
inline QString EnglishLangage;
inline QString AutomaticLangage;
inline QString STLangageText;
inline QString STVersionText;
inline QString STLocalIPText;
inline QString STUpdateText;
inline QString STOrientationText;
inline QString AboutStr;

// Help-document messages, and the message when the desktop cannot open a web or mail address
// (the address follows it on a line of its own).
inline QString UnableToOpenFile;
inline QString LookFileOnTheWeb;
inline QString UnableToOpenAddress;

// File errors and warnings.
inline QString StrDestDoesNotExistError;
inline QString StrFileNotFound;
inline QString StrAccessDenied;
inline QString StrNotEnoughMemory;
inline QString StrFileInUse;
inline QString StrInvalidName;
inline QString Warning;
inline QString ReadFileError;
inline QString WriteFileError;
inline QString UnKnownError;
inline QString StrIOError;

// Button words.
inline QString StrOk;
inline QString StrCancel;

// The question before quitting.
inline QString LastWarningBeforeLiving;
inline QString StrSave;
inline QString StrNoSave;
inline QString StrNoSaveWarning;

// Splash texts and the generic message of an exception that nothing else handled.
inline QString StrWelcome;
inline QString StrToStart;
inline QString StrVeryBadError;

// The message-box answer of the Yes button (6 once the localisation has run).
inline int32_t YesPressed = 0;
// The height of push buttons in screen units (20 once the localisation has run).
inline int32_t PBHeight = 0;

} // namespace DuzudBasic
