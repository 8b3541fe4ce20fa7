// The event log: a window whose list receives every event of the updater. It is created hidden
// and nothing shows it; the debug log carries the same lines.
#pragma once
#include "framework/Controls.h"
#include "framework/Window.h"

class WEventLog : public fw::Window, public fw::Implicit<WEventLog> {
    Q_OBJECT
public:
    WEventLog();

    fw::ListBox* List() const { return control<fw::ListBox>("List"); }

    // Warns when the class's own version is below the one it expects (with its versions, never).
    void CheckVersion();

protected:
    void resizeEvent(QResizeEvent* e) override;
};
