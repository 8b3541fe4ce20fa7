// Another write of a file at work, as another instance of the program makes one: it holds the lock
// that the writers of a file hold while they replace it. Given an answer, it ends its write once it
// sees a write of this process waiting for it (another descriptor of the file open here): it puts
// its answer at the path, as a writer does at its end, and lets go (after ten seconds it lets go
// without writing, so that a write that would wait for ever does not hang the test). Without one,
// it holds the lock for as long as the object lives.
#pragma once
#include <QByteArray>
#include <QString>
#include <atomic>
#include <thread>

namespace testx {

class WriterAtWork {
public:
    WriterAtWork(const QString& path, const QByteArray& answer);
    ~WriterAtWork();
    WriterAtWork(const WriterAtWork&) = delete;
    WriterAtWork& operator=(const WriterAtWork&) = delete;

    // It holds the lock (false when the file could not be opened or locked).
    bool holds() const { return held_; }
    // It has seen a write waiting and put its answer at the path.
    bool ended() const { return ended_; }

private:
    void endWhenAWriteWaits();

    QByteArray path_, answer_;
    int fd_ = -1;
    bool held_ = false;
    std::atomic<bool> ended_{ false }, stop_{ false };
    std::thread thread_;
};

} // namespace testx
