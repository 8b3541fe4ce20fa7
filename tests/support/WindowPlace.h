// Placing and focusing a program window for a test: once the window manager has mapped it, the
// window is given its place and size, and the test goes on when the X server has it there. Moving
// a window that the window manager is still mapping is a race the window manager may win: the
// request is made again until the window is there.
#pragma once
#include "framework/Window.h"
#include "support/Handled.h"
#include "support/Wait.h"
#include "support/WindowManagerAnswered.h"
#include "support/X11Input.h"

#include <QApplication>
#include <QWindow>

namespace testx {

inline bool placeWindow(fw::Window& w, int left, int top, int width, int height)
{
    if (!waitUntil([&] { return w.windowHandle() && w.windowHandle()->isExposed(); }))
        return false;
    for (int attempt = 0; attempt < 10; ++attempt) {
        w.setBounds(left, top, width, height);
        const QRect wanted(left, top, w.Width(), w.Height());
        if (waitUntil([&] { return geometryOnScreen(w.winId()) == wanted; }, 500))
            return true;
        // The window manager placed the window after the request: ask again from elsewhere.
        w.setBounds(left + 1, top + 1, width, height);
        waitUntil([&] { return geometryOnScreen(w.winId()).topLeft() == QPoint(left + 1, top + 1); }, 500);
    }
    return false;
}

// Gives the window the keyboard focus through the window manager, asking again now and then (a
// request made while another window is going away can be lost).
inline bool focusWindow(QWidget& w)
{
    for (int attempt = 0; attempt < 10; ++attempt) {
        // The X server's focus may already be on the window while Qt has not followed (the focus
        // came back from a modal window that Qt still counted as active): taken away and given
        // again, the window gets a focus event of its own.
        if (focusedWindow() == w.winId() && QApplication::activeWindow() != &w)
            releaseFocus();
        activateWindow(w.winId());
        if (waitUntil([&] { return QApplication::activeWindow() == &w && focusedWindow() == w.winId(); }, 500))
            return true;
    }
    return false;
}

// A fresh user action on the window (the pointer moving over its middle), as before a command from
// the keyboard or the menu: the window manager gives the focus to a window that the program shows
// just after a user action. Returns once the program has handled a move (it dates the windows it
// shows from its latest input); a move that does not reach it is made again a pixel further.
inline bool userActsOn(QWidget& w)
{
    if (!waitUntil([&] { return w.windowHandle() && w.windowHandle()->isExposed(); }))
        return false;
    static int nudge = 0;
    for (int attempt = 0; attempt < 10; ++attempt) {
        nudge = (nudge + 1) % 8;
        const QPoint target = geometryOnScreen(w.winId()).center() + QPoint(nudge, 0);
        if (movePointerHandled(target.x(), target.y(), 500))
            return true;
    }
    return false;
}

// Waits until a window hidden a moment ago has been let go by the X server, the window manager and
// Qt (which hears that a window lost the focus only after a while): shown again before that, it
// gets the focus back without Qt activating it. At once for a window not hidden after a showing.
inline bool letGo(QWidget& w)
{
    if (!w.isHidden() || !w.testAttribute(Qt::WA_WState_Created))
        return true;
    return waitUntil([&] {
        return !isViewable(w.winId()) && focusedWindow() != w.winId()
            && QGuiApplication::focusWindow() != w.windowHandle();
    });
}

// Shows the window and gives it the focus.
inline bool showAndFocus(QWidget& w)
{
    if (!letGo(w))
        return false;
    w.show();
    return waitUntil([&] { return w.windowHandle() && w.windowHandle()->isExposed(); }) && focusWindow(w);
}

// The widget lies whole in its window: no parent cuts it (a scrolled part, say).
inline bool wholeInWindow(const QWidget& w)
{
    QRect shown = w.rect();
    for (const QWidget* c = &w; !c->isWindow(); c = c->parentWidget())
        shown = shown.translated(c->pos()) & c->parentWidget()->rect();
    return shown.size() == w.size();
}

// A click of the real pointer in the middle of the widget, where it is once the window manager
// has answered all that the program asked of it (a size or place it has not given yet would move
// the widget after the aim).
inline void clickMiddle(const QWidget& w)
{
    windowManagerAnswered(*w.window());
    const QPoint at = w.mapToGlobal(w.rect().center());
    movePointer(at.x(), at.y());
    buttonDown();
    buttonUp();
}

} // namespace testx
