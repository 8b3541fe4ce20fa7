// The start of the process: framework, module values, file types, application object, command
// table, main window, event loop.
#pragma once

namespace ProcessStart {
// The whole process; returns its exit status.
int _Main(int argc, char** argv);
// Early start-up: file types, the application object with its menu bar, the command table.
void _EarlyStartup();
// Late start-up: the main window exists.
void _LateStartup();
} // namespace ProcessStart
