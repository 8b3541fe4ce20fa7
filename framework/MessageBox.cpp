#include "framework/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace fw {

namespace {
int g_count = 0;

int run(QMessageBox::Icon icon, const QString& text, const QString& title)
{
    ++g_count;
    QMessageBox box(icon, title.isEmpty() ? QApplication::applicationDisplayName() : title, text,
                    QMessageBox::Ok);
    box.setObjectName(QStringLiteral("MsgBox"));
    // Whatever the text holds (a file name, a text from the network) is shown as it is, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.exec();
    return AnswerOK;
}
} // namespace

int MsgBox(const QString& text, const QString& title) { return run(QMessageBox::NoIcon, text, title); }

int CautionBox(const QString& text, const QString& title) { return run(QMessageBox::Warning, text, title); }

int NoteBox(const QString& text, const QString& title) { return run(QMessageBox::Information, text, title); }

int messageBoxCount() { return g_count; }

} // namespace fw
