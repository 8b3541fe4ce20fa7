// Runs a piece of a test inside a modal window's loop: once a modal window is up and `ready` holds
// for it, `script` runs once (it reads the window, types, presses its buttons). A modal window
// still up at the time-out (the script never ran, or did not close its window) is closed, so that
// the test fails instead of hanging.
#pragma once
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace testx {

class ModalScript {
public:
    ModalScript(std::function<bool(QWidget*)> ready, std::function<void(QWidget*)> script, int timeoutMs = 10000);
    ~ModalScript();
    bool ran() const { return state_->ran; }
    bool timedOut() const { return state_->timedOut; }

private:
    struct State {
        bool ran = false;
        bool timedOut = false;
        bool alive = true;
    };
    std::shared_ptr<State> state_;
};

// Clicks the visible button of w whose text, without mnemonics, is `text`; false when none.
bool clickButton(QWidget* w, const QString& text);

} // namespace testx
