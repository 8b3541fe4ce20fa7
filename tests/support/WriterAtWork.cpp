#include "support/WriterAtWork.h"

#include <QDir>
#include <QFile>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testx {

namespace {

// Another descriptor of this process than `own` is open on the same file.
bool openElsewhere(int own)
{
    struct stat mine {};
    if (::fstat(own, &mine) != 0)
        return false;
    const QStringList fds = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System);
    for (const QString& fd : fds) {
        bool number = false;
        if (fd.toInt(&number) == own || !number)
            continue;
        struct stat st {};
        if (::stat(QFile::encodeName(QStringLiteral("/proc/self/fd/") + fd).constData(), &st) == 0
            && st.st_dev == mine.st_dev && st.st_ino == mine.st_ino)
            return true;
    }
    return false;
}

} // namespace

WriterAtWork::WriterAtWork(const QString& path, const QByteArray& answer)
    : path_(QFile::encodeName(path))
    , answer_(answer)
{
    fd_ = ::open(path_.constData(), O_RDONLY | O_CLOEXEC);
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
    held_ = fd_ >= 0;
    if (held_ && !answer_.isEmpty())
        thread_ = std::thread([this] { endWhenAWriteWaits(); });
}

WriterAtWork::~WriterAtWork()
{
    stop_ = true;
    // The thread, when there is one, lets go of the lock itself.
    if (thread_.joinable())
        thread_.join();
    else if (fd_ >= 0)
        ::close(fd_);
}

void WriterAtWork::endWhenAWriteWaits()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!stop_ && std::chrono::steady_clock::now() < deadline) {
        if (openElsewhere(fd_)) {
            // Its new file, then renamed over the old one: the waiting write finds another file at
            // the path once the lock is gone.
            const QByteArray fresh = path_ + ".other-writer";
            QFile f(QFile::decodeName(fresh));
            if (f.open(QIODevice::WriteOnly) && f.write(answer_) == answer_.size() && f.flush()) {
                f.close();
                ended_ = ::rename(fresh.constData(), path_.constData()) == 0;
            }
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::close(fd_);
    fd_ = -1;
}

} // namespace testx
