// Message boxes, their texts always shown as plain text. Answer codes: OK 1, Cancel 2, Abort 3, Retry 4, Ignore 5, Yes 6, No 7.
#pragma once
#include <QString>

namespace fw {

enum MsgAnswer { AnswerOK = 1, AnswerCancel = 2, AnswerAbort = 3, AnswerRetry = 4, AnswerIgnore = 5,
                 AnswerYes = 6, AnswerNo = 7 };

// A plain message box with one OK button; modal, returns when the user closes it.
int MsgBox(const QString& text, const QString& title = QString());

// A message box with the caution icon, one OK button and a title.
int CautionBox(const QString& text, const QString& title);

// A message box with the note icon, one OK button and a title.
int NoteBox(const QString& text, const QString& title);

// How many message boxes the process has shown (tests read it).
int messageBoxCount();

} // namespace fw
