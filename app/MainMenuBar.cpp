#include "app/MainMenuBar.h"

namespace MainMenuBar {

namespace {
fw::MenuItemPtr g_bar;
}

fw::MenuItemPtr Instance()
{
    if (!g_bar)
        g_bar = std::make_shared<fw::MenuItem>(QStringLiteral("MainMenuBar"));
    return g_bar;
}

void Release() { g_bar.reset(); }

} // namespace MainMenuBar
