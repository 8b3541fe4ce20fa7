// The measuring dialogs, registered with the language chain under the names it captions them by.
#pragma once

namespace LocalisedDialogs {
// Registers "WShowScale", "WShowLength" and "WShowPath" (run at the program's start).
void Register();
}
