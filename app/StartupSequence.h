// The work of the application's Open event, run once the application object is registered.
#pragma once

namespace StartupSequence {
void Run();
}
