// The command table: the 23 menu handlers registered with the application object by item name.
#pragma once

class App;

namespace CommandTable {
// Binds each handler to the application object under its menu item's name, in table order.
void Register(App& app);
}
