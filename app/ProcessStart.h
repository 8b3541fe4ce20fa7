// The start of the process: framework, module values, file types, application object, command
// table, main window, event loop.
#pragma once
#include <functional>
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
// Runs the start-up steps and returns 0, or the process's exit status when they cannot go on: an
// exception before the application object is registered leaves no window and no way to quit, so
// it is reported on standard error and gives 1. A later one goes to the application's handling of
// unhandled exceptions, and the program goes on.
int RunStartup(const std::function<void()>& steps);
} // namespace ProcessStart
