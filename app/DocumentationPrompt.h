// The documentation prompt as the start-up sequence shows it: unless the user declined it, with the
// magnifier stopped while it is up; then both answers stored, the preferences file written and the
// help document opened when asked for. (The keyboard-shortcut command shows it in its own order.)
#pragma once

class App;

namespace DocumentationPrompt {
void AtStart(App& app);
}
