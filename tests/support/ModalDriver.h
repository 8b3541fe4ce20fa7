// Drives message boxes and other modal windows: once one is the window in front, presses its
// button with the given text (or its default button when the text is empty). Its windows are the
// message boxes and any modal window that has that button. One that stays up (shown but not modal,
// without the button, or not gone once pressed) fails the test at the time-out and is closed, so
// that the test goes on instead of hanging.
#pragma once
#include "support/ModalWatch.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace testx {

class ModalDriver {
public:
    // Starts watching; `inspect` sees the window just before its button is pressed.
    explicit ModalDriver(const QString& buttonText = QString(), int timeoutMs = 5000,
                         std::function<void(QWidget*)> inspect = {});
    bool pressed() const { return watch_->acted(); }
    QStringList seenTexts() const { return *texts_; }

private:
    std::shared_ptr<QStringList> texts_;
    std::unique_ptr<ModalWatch> watch_;
};

} // namespace testx
