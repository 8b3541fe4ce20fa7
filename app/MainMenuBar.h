// The one menu bar that the application object and the main window share: File, Tools and Help,
// every item with its name, caption and shortcut.
#pragma once
#include "framework/Menu.h"

namespace MainMenuBar {
// The shared instance, built on first use.
fw::MenuItemPtr Instance();
void Release();

// The builders, run in this order by the first Instance(): the whole bar, then each menu.
void Constructor(fw::MenuItem& bar);
void Untitled0(fw::MenuItem& bar);  // File
void Untitled1(fw::MenuItem& bar);  // Tools
void Untitled2(fw::MenuItem& bar);  // Help
} // namespace MainMenuBar

// The items that the localisation, the start-up and the update check change, found by name in the
// application's menu bar. A missing bar or item raises the nil-object failure.
fw::MenuItemPtr FichierMenu();
fw::MenuItemPtr MenuTools();
fw::MenuItemPtr MenuShowHideTools();
fw::MenuItemPtr ZoomShrink();
fw::MenuItemPtr ZoomGrow();
fw::MenuItemPtr MenuReticuleOnOff();
fw::MenuItemPtr MenuFixeOrg();
fw::MenuItemPtr MenuFixeExtremity();
fw::MenuItemPtr MenuShowLength();
fw::MenuItemPtr MenuCopyColor();
fw::MenuItemPtr MenuShortCuts();
fw::MenuItemPtr AideMenu();
fw::MenuItemPtr AideHelp();
fw::MenuItemPtr AidePreferences();
fw::MenuItemPtr AideApropos();
fw::MenuItemPtr MenuCheckUpdate();
