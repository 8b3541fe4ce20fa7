// Where the program's floating windows (its overlays) stand among the screen's windows: above
// every other program's windows, but below the program's own windows while one of them is shown
// and not minimised: its dialogs and message boxes, its other windows (the update windows, the
// event log), its menus, whoever made them; a window gets this without code of its own. Only the
// windows left out (LeaveOut) are not kept above the floating windows: the main window, which
// they float above as above any other program's window, and the floating windows themselves. The
// floating windows stay together, directly below the lowest of the windows kept above them: a
// window stacked above that one (the main window, which the window manager keeps in front of
// ordinary windows, or another program's window brought in front) covers them too. A modal
// dialog is never minimised or maximised either: the program waits for its answer, so it stays
// on the screen.
#pragma once
#include <vector>

class QObject;

namespace fw::Stacking {

// Watches the program's windows from now on (the application object starts it; overlays too).
void WatchWindows();

// Leaves a top-level window out of the windows kept above the floating windows: a QWindow, or a
// widget whose window it is (its window may be made later).
void LeaveOut(QObject* window);

// Brings the floating window `key`, made of the X windows `topFirst` (kept together in that
// order), to the front of the floating windows.
void Raise(const void* key, std::vector<unsigned long> topFirst);
// The floating window is gone.
void Forget(const void* key);

} // namespace fw::Stacking
