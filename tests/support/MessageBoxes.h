// Answers every message box that comes up while the object lives with its OK button, and keeps
// what each one said, so that a test sees how many came and what they were. A probe, when given,
// is read while each box is in front, before it is answered, so that a test sees what the program
// had done by the time it showed the box (and not yet after it). A box that stays up
// (not modal, or not gone once answered) fails the test at the time-out and is closed, so that
// none hangs it.
#pragma once
#include "support/ModalWatch.h"

#include <QList>
#include <QMessageBox>
#include <QString>
#include <functional>
#include <memory>

namespace testx {

class MessageBoxes {
public:
    struct Box {
        QString text;
        QString title;
        QMessageBox::Icon icon;
        QString probed; // what the probe gave while the box was in front; empty without a probe
    };
    explicit MessageBoxes(int timeoutMs = 5000);
    explicit MessageBoxes(std::function<QString()> probe, int timeoutMs = 5000);
    MessageBoxes(const MessageBoxes&) = delete;
    MessageBoxes& operator=(const MessageBoxes&) = delete;

    QList<Box> seen() const { return *seen_; }
    QStringList texts() const;

private:
    std::shared_ptr<QList<Box>> seen_;
    std::unique_ptr<ModalWatch> watch_;
};

} // namespace testx
