// Where the program's floating windows (its overlays) stand among the screen's windows: above
// every other program's windows, but below the program's own dialogs and message boxes while one
// of them is shown. A dialog is any window of the program of dialog type or shown modally, whoever
// made it: a dialog or message box gets this without code of its own. A modal dialog is never
// minimised or maximised either: the program waits for its answer, so it stays on the screen.
#pragma once
#include <vector>

namespace fw::Stacking {

// Watches the program's dialogs from now on (the application object starts it; overlays too).
void WatchDialogs();

// Brings the floating window `key`, made of the X windows `topFirst` (kept together in that
// order), to the front of the floating windows.
void Raise(const void* key, std::vector<unsigned long> topFirst);
// The floating window is gone.
void Forget(const void* key);

} // namespace fw::Stacking
