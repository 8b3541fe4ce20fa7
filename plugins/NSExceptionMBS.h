// The exception that the updater classes raise when the update framework fails; its message is
// meant to be shown to the user as it stands.
#pragma once
#include <QString>
#include <stdexcept>

class NSExceptionMBS : public std::runtime_error {
public:
    explicit NSExceptionMBS(const QString& message)
        : std::runtime_error(message.toStdString())
        , message_(message)
    {
    }
    QString message() const { return message_; }

private:
    QString message_;
};
