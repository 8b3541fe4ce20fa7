// The command table: the menu handlers registered with the application object by item name.
#pragma once

class App;

namespace CommandTable {
void Register(App& app);
}
