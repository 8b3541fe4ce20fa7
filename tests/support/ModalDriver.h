// Drives modal dialogs: once a modal window is up, presses the button with the given text (or
// the default button when the text is empty). A dialog that never comes fails the test instead
// of hanging it.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace testx {

class ModalDriver {
public:
    // Starts polling for a modal window; `inspect` sees it before the button is pressed.
    explicit ModalDriver(const QString& buttonText = QString(), int timeoutMs = 5000,
                         std::function<void(QWidget*)> inspect = {});
    ~ModalDriver();
    bool pressed() const { return *pressed_; }
    QStringList seenTexts() const { return *texts_; }

private:
    std::shared_ptr<bool> pressed_;
    std::shared_ptr<QStringList> texts_;
    std::shared_ptr<bool> alive_;
};

} // namespace testx
