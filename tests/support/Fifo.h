// A FIFO put where the program expects a file. Opening a FIFO waits for its other end, for ever
// when nobody comes: once the deadline has passed, the object opens both ends itself (so that a
// call waiting in an open returns, and whatever it writes is taken), then removes the FIFO, so
// that a program that waits on it fails its test at the deadline instead of hanging it.
#pragma once
#include <QFile>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace testx {

class Fifo {
public:
    explicit Fifo(const QString& path, int deadlineMs = 10000)
        : path_(QFile::encodeName(path))
    {
        made_ = ::mkfifo(path_.constData(), 0600) == 0;
        if (made_)
            thread_ = std::thread([this, deadlineMs] { watch(deadlineMs); });
    }
    ~Fifo()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        stopped_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }
    Fifo(const Fifo&) = delete;
    Fifo& operator=(const Fifo&) = delete;

    bool made() const { return made_; }
    // The deadline passed with the FIFO still there: its ends were opened and it was removed.
    bool openedAtDeadline() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return openedAtDeadline_;
    }

private:
    void watch(int deadlineMs)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (stopped_.wait_for(lock, std::chrono::milliseconds(deadlineMs), [this] { return stopping_; }))
            return;
        struct stat st {};
        if (::lstat(path_.constData(), &st) != 0 || !S_ISFIFO(st.st_mode))
            return;
        // A reader for a writer that waits, then a writer, at once gone, for a reader that waits.
        openedAtDeadline_ = true;
        const int reader = ::open(path_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        const int writer = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0)
            ::close(writer);
        ::unlink(path_.constData());
        // What the writer sends is read until the test ends (a writer without a reader would get
        // SIGPIPE).
        while (reader >= 0 && !stopping_) {
            lock.unlock();
            pollfd p{ reader, POLLIN, 0 };
            char buffer[4096];
            if (::poll(&p, 1, 50) > 0 && ::read(reader, buffer, sizeof buffer) <= 0)
                ::usleep(50000);
            lock.lock();
        }
        if (reader >= 0)
            ::close(reader);
    }

    const QByteArray path_;
    bool made_ = false;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    bool openedAtDeadline_ = false;
    std::thread thread_;
};

} // namespace testx
