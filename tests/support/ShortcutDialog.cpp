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
    ModalScript run(&dialog, hasFocusOrAsk, [&](QWidget*) { script(); });
    pressShortcut(shortcut);
    ASSERT_TRUE(waitUntil([&] {
        return (run.ran() || run.timedOut()) && !dialog.isVisible() && !QApplication::activeModalWidget();
    }, 15000));
    ASSERT_TRUE(run.ran()) << "the dialog did not come up modally";
    ASSERT_FALSE(run.timedOut()) << "the script did not leave the dialog";
    // Gone from the screen too, before anything else is asked of the window manager.
    ASSERT_TRUE(waitUntil([&] { return !isViewable(dialog.winId()); }));
}

} // namespace testx
