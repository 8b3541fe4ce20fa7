/*
 * Finds the nearest folder whose path survives Qt's file-name encoding, and builds Qt's own save
 * dialog from the SaveAsDialog fields. The dialog then runs modally and the chosen path comes
 * back, or an empty text on cancel.
 */
#include "framework/SaveAsDialog.h"

#include "framework/PathBytes.h"

#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>

namespace fw {

QString FolderQtCanShow(const QString& path)
{
    QByteArray bytes = BytesOfPath(path);
    // Each pass decodes the bytes and encodes them back. A match means Qt can reach the folder;
    // otherwise the last path component is dropped.
    while (!bytes.isEmpty()) {
        const QString text = QFile::decodeName(bytes);
        if (QFile::encodeName(text) == bytes)
            return text;
        const qsizetype slash = bytes.lastIndexOf('/');
        if (slash < 0)
            break;
        // A slash at index 0 keeps "/" itself, so an absolute path ends at the root. A relative
        // path without a slash ends the loop empty.
        bytes.truncate(slash == 0 ? 1 : slash);
    }
    return QString();
}

QString SaveAsDialog::ShowModal()
{
    QFileDialog dlg;
    dlg.setObjectName(QStringLiteral("SaveAsDialog"));
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setWindowTitle(Title);
    dlg.setWindowModality(Qt::ApplicationModal);
    // Above the program's floating windows.
    dlg.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (const QString folder = FolderQtCanShow(InitialDirectory); !folder.isEmpty())
        dlg.setDirectory(folder);
    if (!Filter.isEmpty()) {
        dlg.setNameFilter(Filter);
        // Only the first "*.ext" counts: "Text (*.txt *.md)" gives "txt".
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(Filter);
        if (m.hasMatch())
            dlg.setDefaultSuffix(m.captured(1));
    }
    dlg.selectFile(SuggestedFileName);
    if (!PromptText.isEmpty()) {
        auto* prompt = new QLabel(PromptText, &dlg);
        prompt->setObjectName(QStringLiteral("PromptText"));
        // The prompt shows only when the dialog's layout is a grid. It then gets a new row
        // spanning all columns.
        if (auto* grid = qobject_cast<QGridLayout*>(dlg.layout()))
            grid->addWidget(prompt, grid->rowCount(), 0, 1, grid->columnCount());
    }
    if (dlg.exec() != QDialog::Accepted)
        return QString();
    // value(0) gives an empty text if no file came back.
    return dlg.selectedFiles().value(0);
}

} // namespace fw
