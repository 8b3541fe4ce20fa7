// What the program writes to its standard error while an object of this class lives.
#pragma once
#include <QString>
#include <QTemporaryFile>
#include <cstdio>
#include <unistd.h>

namespace testx {

class StandardError {
public:
    StandardError()
    {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        if (file_.open())
            ::dup2(file_.handle(), STDERR_FILENO);
    }
    ~StandardError() { restore(); }
    StandardError(const StandardError&) = delete;
    StandardError& operator=(const StandardError&) = delete;

    // What was written; standard error goes back to where it went before.
    QString text()
    {
        restore();
        file_.seek(0);
        return QString::fromLocal8Bit(file_.readAll());
    }

private:
    void restore()
    {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }
    QTemporaryFile file_;
    int saved_ = -1;
};

} // namespace testx
