#include "update/UpdateDlg.h"

#include "update/UpdateGlobals.h"

namespace {
fw::PushButton* button(QWidget* parent, const char* name, QRect geometry)
{
    auto* b = new fw::PushButton(parent, QString::fromLatin1(name));
    b->setGeometry(geometry);
    return b;
}
} // namespace

UpdateDlg::UpdateDlg()
{
    setObjectName(QStringLiteral("UpdateDlg"));
    // A movable modal dialog without close box, 576 x 240, resizable.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(576, 240);
    button(this, "PBNo", { 166, 204, 80, 20 });
    button(this, "PBYes", { 340, 204, 80, 20 });
    button(this, "PBOk", { 254, 204, 80, 20 });
    auto* status = new fw::Label(this, QStringLiteral("STProgramIsUpdate"));
    status->setGeometry(20, 171, 536, 20);
    status->setTextFormat(Qt::PlainText);
    status->setAlignment(Qt::AlignCenter);
    button(this, "PBAbort", { 476, 204, 80, 20 })->setVisible(false);
}

void UpdateDlg::CheckVersion()
{
    UpdateGlobals::CheckClassVersion(QStringLiteral("UpdateDlg version: ("), QStringLiteral("2.1.3"),
                                     QStringLiteral("2.0.9"));
}
