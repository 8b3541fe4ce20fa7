// Module state: the routine that gives every module property its initial value at process start
// (tests call it too, so none depends on the order it runs in), and the release at the end.
#pragma once

namespace Modules {
// What the lower folders reach through registries: the program's menu bar (windows, text
// routines) and the windows that the language chain captions, each registered by its own folder.
// Done by hand, first thing: the linker drops a static library's unreferenced objects, and their
// static initialisers with them. Initialize runs it.
void FillRegistries();
void Initialize();
void Release();
} // namespace Modules
