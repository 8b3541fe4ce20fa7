/*
 * Shows modal message boxes and reports which button was pressed. A style code is split into icon
 * bits and button bits, the box runs modally on top, and the Qt button pressed is mapped back to
 * the answer codes. A process-wide counter records every box shown.
 */
#include "framework/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace fw {

namespace {
int g_count = 0;

QMessageBox::Icon iconOf(int style)
{
    // Masking with 0x70 keeps only the icon value: style 52 gives 52 & 0x70 = 48, the warning
    // icon.
    switch (style & 0x70) {
    case 16: return QMessageBox::Critical;
    case 32: return QMessageBox::Question;
    case 48: return QMessageBox::Warning;
    case 64: return QMessageBox::Information;
    // Icon values 80, 96 and 112 also land here and show no icon.
    default: return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons buttonsOf(int style)
{
    // The low three bits pick the buttons: style 52 gives 52 & 0x07 = 4, Yes and No.
    switch (style & 0x07) {
    case 1: return QMessageBox::Ok | QMessageBox::Cancel;
    case 2: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case 3: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case 4: return QMessageBox::Yes | QMessageBox::No;
    case 5: return QMessageBox::Retry | QMessageBox::Cancel;
    // Button values 0, 6 and 7 all give a single OK button.
    default: return QMessageBox::Ok;
    }
}

// exec returns the StandardButton pressed; Ok and any value not listed here map to AnswerOK.
int answerOf(int button)
{
    switch (button) {
    case QMessageBox::Cancel: return AnswerCancel;
    case QMessageBox::Abort: return AnswerAbort;
    case QMessageBox::Retry: return AnswerRetry;
    case QMessageBox::Ignore: return AnswerIgnore;
    case QMessageBox::Yes: return AnswerYes;
    case QMessageBox::No: return AnswerNo;
    default: return AnswerOK;
    }
}

int run(QMessageBox::Icon icon, QMessageBox::StandardButtons buttons, const QString& text, const QString& title)
{
    // The box is counted before it is shown, so a test can read the count while the box is still
    // open.
    ++g_count;
    // An empty title falls back to the application's display name.
    QMessageBox box(icon, title.isEmpty() ? QApplication::applicationDisplayName() : title, text, buttons);
    box.setObjectName(QStringLiteral("MsgBox"));
    // Whatever the text holds (a file name, a text from the network) is shown as it is, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    return answerOf(box.exec());
}

} // namespace

int MsgBox(const QString& text, const QString& title)
{
    return run(QMessageBox::NoIcon, QMessageBox::Ok, text, title);
}

// A style of 35 (32 + 3) gives the question icon with Yes, No and Cancel.
int MsgBox(const QString& text, int style, const QString& title)
{
    return run(iconOf(style), buttonsOf(style), text, title);
}

int CautionBox(const QString& text, const QString& title) { return run(QMessageBox::Warning, QMessageBox::Ok, text, title); }

int NoteBox(const QString& text, const QString& title) { return run(QMessageBox::Information, QMessageBox::Ok, text, title); }

int messageBoxCount() { return g_count; }

} // namespace fw
