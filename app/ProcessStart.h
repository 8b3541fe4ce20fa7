// The start of the process: framework, module values, file types, application object, command
// table, main window, event loop.
#pragma once
#include <memory>

class App;

namespace ProcessStart {
// The whole process; returns its exit status.
int _Main(int argc, char** argv);
// Early start-up: file types, the application object with its menu bar, registered as the
// application, and the command table. `app` keeps the object for the life of the program; the
// tests' program state runs the same start-up.
void _EarlyStartup(std::unique_ptr<App>& app);
// Late start-up: the main window exists.
void _LateStartup();
} // namespace ProcessStart
