// A deadline for whatever waits on a FIFO under a folder. Opening a FIFO waits for its other end,
// for ever when nobody comes: once the deadline has passed, every FIFO still under the folder has
// both its ends opened here (so that a call waiting in an open returns, and whatever it writes is
// taken) and is removed, so that a program that waits on one fails its test at the deadline
// instead of hanging it.
#pragma once
#include <QDirIterator>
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
#include <vector>

namespace testx {

class FifoDeadline {
public:
    explicit FifoDeadline(const QString& folder, int deadlineMs = 15000)
        : folder_(folder)
        , thread_([this, deadlineMs] { watch(deadlineMs); })
    {
    }
    ~FifoDeadline()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        stopped_.notify_all();
        thread_.join();
    }
    FifoDeadline(const FifoDeadline&) = delete;
    FifoDeadline& operator=(const FifoDeadline&) = delete;

    // The deadline passed with a FIFO under the folder: it was opened and removed.
    bool reached() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return reached_;
    }

private:
    void watch(int deadlineMs)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (stopped_.wait_for(lock, std::chrono::milliseconds(deadlineMs), [this] { return stopping_; }))
            return;
        std::vector<int> readers;
        QDirIterator it(folder_, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QByteArray path = QFile::encodeName(it.next());
            struct stat st {};
            if (::lstat(path.constData(), &st) != 0 || !S_ISFIFO(st.st_mode))
                continue;
            reached_ = true;
            // A reader for a writer that waits, then a writer, at once gone, for a reader that waits.
            const int reader = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            const int writer = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0)
                ::close(writer);
            ::unlink(path.constData());
            if (reader >= 0)
                readers.push_back(reader);
        }
        // What a writer sends is taken until the test ends (a writer without a reader would get
        // SIGPIPE).
        while (!readers.empty() && !stopping_) {
            lock.unlock();
            for (const int reader : readers) {
                pollfd p{ reader, POLLIN, 0 };
                char buffer[4096];
                if (::poll(&p, 1, 20) > 0)
                    (void)!::read(reader, buffer, sizeof buffer);
            }
            ::usleep(20000);
            lock.lock();
        }
        for (const int reader : readers)
            ::close(reader);
    }

    const QString folder_;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    bool reached_ = false;
    std::thread thread_;
};

} // namespace testx
