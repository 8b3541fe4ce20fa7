// Runs a piece of a test inside a modal window's loop: once the script's window is the window in
// front and ready, `script` runs once (it reads the window, types, presses its buttons and leaves
// it). The window is named by the first form's `ready` (the first shown window for which it holds)
// or given outright by the second, whose `ready` (optional) only says when the script may run. A
// window that does not become modal and ready, or is still up after the script, fails the test at
// the time-out and is closed, so that the test goes on instead of hanging.
#pragma once
#include "support/ModalWatch.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace testx {

class ModalScript {
public:
    ModalScript(std::function<bool(QWidget*)> ready, std::function<void(QWidget*)> script, int timeoutMs = 10000);
    ModalScript(QWidget* window, std::function<bool(QWidget*)> ready, std::function<void(QWidget*)> script,
                int timeoutMs = 10000);
    bool ran() const { return watch_->acted(); }
    bool timedOut() const { return watch_->timedOut(); }

private:
    std::unique_ptr<ModalWatch> watch_;
};

// Clicks the visible button of w whose text, without mnemonics, is `text`; false when none.
bool clickButton(QWidget* w, const QString& text);

// A readiness for scripts that type on the real keyboard or need the window active: the window has
// the X server's and Qt's keyboard focus. Until then the window manager is asked for it (it may keep
// the focus where it was for a window shown without a fresh user action).
bool hasFocusOrAsk(QWidget* w);

} // namespace testx
