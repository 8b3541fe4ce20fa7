#include "update/WEventLog.h"

#include "update/UpdateGlobals.h"

#include <QResizeEvent>

WEventLog::WEventLog()
{
    setObjectName(QStringLiteral("WEventLog"));
    // A document window with close and minimise buttons, resizable, at least 500 x 180; in front of
    // other programs' windows as the program's dialogs are, the markers between them and it.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowStaysOnTopHint);
    setMinimumSize(500, 180);
    setMaximumSize(32000, 32000);
    resize(500, 180);
    auto* list = new fw::ListBox(this, QStringLiteral("List"));
    list->setGeometry(20, 14, 460, 146);
}

void WEventLog::resizeEvent(QResizeEvent* e)
{
    fw::Window::resizeEvent(e);
    // The list keeps its margins to the four edges.
    List()->setGeometry(20, 14, width() - 40, height() - 34);
}

void WEventLog::CheckVersion()
{
    UpdateGlobals::CheckClassVersion(QStringLiteral("WEventLog version: ("), QStringLiteral("2.0.0"),
                                     QStringLiteral("2.0.0"));
}
