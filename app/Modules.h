// Module state: the routine that gives every module property its initial value at process start
// (tests call it too, so none depends on the order it runs in), and the release at the end.
#pragma once

namespace Modules {
void Initialize();
void Release();
} // namespace Modules
