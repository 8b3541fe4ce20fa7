// What the modal drivers share: a watch that finds the driver's own windows among the shown ones,
// lets the driver act on each once it is the window in front (the active modal window), and fails
// the test at once when one stays up: shown but not modal (after a second), never acted on, or
// still shown after the driver acted. Such a window is closed (that window, never whatever else
// is in front), so that the call that waits for it returns and the test goes on instead of hanging.
#pragma once
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace testx {

class ModalWatch {
public:
    struct Rules {
        QString driver;                           // the driver's name, for the failure messages
        std::function<bool(QWidget*)> isTarget;   // a shown window that belongs to the driver
        std::function<bool(QWidget*)> act;        // acts on a target in front; false: not ready yet
        std::function<QString(QWidget*)> stuck;   // why a target in front was not acted on (optional)
        int timeoutMs = 5000;                     // for each target: to be acted on, then to go
        bool every = false;                       // every target, not only the first
    };

    explicit ModalWatch(Rules rules);
    // A target still shown that the driver acted on, or that is not modal, fails the test and is closed.
    ~ModalWatch();
    ModalWatch(const ModalWatch&) = delete;
    ModalWatch& operator=(const ModalWatch&) = delete;

    bool acted() const;
    // A target had to be closed at its time-out.
    bool timedOut() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

// Watches for the rest of the program for a modal window that stays in front that long while no
// driver acts on it (a message box or dialog that the test did not expect, which nothing would
// answer): it fails the test in progress and is closed, so that the call that shows it returns.
void guardStrayModalWindows(int afterMs);

// The window in front that takes the input: the active modal window, or null.
QWidget* frontModalWindow();
// Closes the window as its cancel would: a dialog is rejected, another window hidden (which ends
// its modal showing).
void closeWindow(QWidget* w);
// "WShowScale \"Choice of scale\"": the window's class and title, for messages.
QString describeWindow(QWidget* w);

} // namespace testx
