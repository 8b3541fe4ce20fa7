// Answers every message box that comes up while the object lives with its OK button, and keeps
// what each one said, so that a test sees how many came and what they were (and none hangs it).
#pragma once
#include <QList>
#include <QMessageBox>
#include <QString>
#include <memory>

namespace testx {

class MessageBoxes {
public:
    struct Box {
        QString text;
        QString title;
        QMessageBox::Icon icon;
    };
    MessageBoxes();
    ~MessageBoxes();
    MessageBoxes(const MessageBoxes&) = delete;
    MessageBoxes& operator=(const MessageBoxes&) = delete;

    QList<Box> seen() const { return *seen_; }
    QStringList texts() const;

private:
    std::shared_ptr<QList<Box>> seen_;
    std::shared_ptr<bool> alive_;
};

} // namespace testx
