/*
 * Opens a modal dialog with a shortcut pressed on the real keyboard and runs a script in it once
 * it has the X focus. It then waits until the dialog is hidden and unmapped.
 */
#include "support/ShortcutDialog.h"

#include "support/ModalScript.h"
#include "support/Wait.h"
#include "support/WindowPlace.h"
#include "support/X11Input.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace testx {

void withShortcutDialog(QWidget& from, fw::Window& dialog, const QString& shortcut, const std::function<void()>& script)
{
    ASSERT_TRUE(focusWindow(from));
    // Only the dialog qualifies. Without the X focus, the dialog's activation is requested and
    // false is returned for now.
    auto focused = [&](QWidget* w) {
        if (w != &dialog)
            return false;
        if (focusedWindow() == dialog.winId())
            return true;
        activateWindow(dialog.winId());
        return false;
    };
    ModalScript run(focused, [&](QWidget*) { script(); });
    pressShortcut(shortcut);
    // Up to 15 s for the script to have run, the dialog to be hidden and no modal widget to
    // remain.
    ASSERT_TRUE(waitUntil([&] { return run.ran() && !dialog.isVisible() && !QApplication::activeModalWidget(); }, 15000));
    ASSERT_FALSE(run.timedOut()) << "the script did not leave the dialog";
    // Gone from the screen too, before anything else is asked of the window manager.
    ASSERT_TRUE(waitUntil([&] { return !isViewable(dialog.winId()); }));
}

} // namespace testx
