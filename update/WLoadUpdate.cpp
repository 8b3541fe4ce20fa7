#include "update/WLoadUpdate.h"

namespace {
fw::Label* label(QWidget* parent, const char* name, QRect geometry, Qt::Alignment align)
{
    auto* l = new fw::Label(parent, QString::fromLatin1(name));
    l->setGeometry(geometry);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}
fw::PushButton* button(QWidget* parent, const char* name, QRect geometry, bool visible)
{
    auto* b = new fw::PushButton(parent, QString::fromLatin1(name));
    b->setGeometry(geometry);
    b->setVisible(visible);
    return b;
}
} // namespace

WLoadUpdate::WLoadUpdate()
{
    setObjectName(QStringLiteral("WLoadUpdate"));
    // A movable modal dialog, 600 x 142, resizable, centred on the main screen.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(600, 142);
    CenterOnMainScreen();
    label(this, "LabelUrl", { 20, 14, 564, 20 }, Qt::AlignLeft);
    label(this, "Result", { 20, 72, 564, 20 }, Qt::AlignHCenter);
    button(this, "PBGo", { 20, 104, 186, 22 }, true)->setDefault(true);
    button(this, "PBCancel", { 398, 104, 186, 22 }, false);
    button(this, "PBUpdate", { 218, 104, 168, 22 }, false);
}
