// Message boxes, their texts always shown as plain text. Answer codes: OK 1, Cancel 2, Abort 3, Retry 4, Ignore 5, Yes 6, No 7.
#pragma once
#include <QString>

namespace fw {

enum MsgAnswer { AnswerOK = 1, AnswerCancel = 2, AnswerAbort = 3, AnswerRetry = 4, AnswerIgnore = 5,
                 AnswerYes = 6, AnswerNo = 7 };

// A plain message box with one OK button; modal, returns when the user closes it.
int MsgBox(const QString& text, const QString& title = QString());

// A message box with the buttons and the icon of a style code and a title; the answer code of the
// button pressed. Buttons: 0 OK, 1 OK and Cancel, 2 Abort, Retry and Ignore, 3 Yes, No and Cancel,
// 4 Yes and No, 5 Retry and Cancel; plus the icon: 16 stop, 32 question, 48 caution, 64 note
// (52 is Yes and No with the caution icon). The text is shown as plain text.
int MsgBox(const QString& text, int style, const QString& title);

// A message box with the caution icon, one OK button and a title.
int CautionBox(const QString& text, const QString& title);

// A message box with the note icon, one OK button and a title.
int NoteBox(const QString& text, const QString& title);

// How many message boxes the process has shown (tests read it).
int messageBoxCount();

} // namespace fw
