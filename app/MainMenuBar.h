// The one menu bar that the application object and the main window share.
#pragma once
#include "framework/Menu.h"

namespace MainMenuBar {
// The shared instance, built on first use.
fw::MenuItemPtr Instance();
void Release();
} // namespace MainMenuBar
