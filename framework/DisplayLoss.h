// The end of the process when its X display goes away (the session ends, the server is stopped or
// killed). The window system's libraries then end the process with exit() from inside the event
// loop, and exit() would go on to destroy the program's global objects, markers and dialogs among
// them, whose windows belong to the display that is gone and to a window system half taken down.
// While the guard is on, such an end comes at once instead: a short message on standard error and
// exit status 1, and no object destroyed. Nothing is lost by it: the program writes every setting
// when it is made.
#pragma once

namespace fw::DisplayLoss {

// From now on, an exit that the program did not ask for ends the process at once, writing the
// message (one line, copied) to standard error.
void Guard(const char* message);
// The program ends as it means to: from now on an exit runs in full.
void Release();

} // namespace fw::DisplayLoss
