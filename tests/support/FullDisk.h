// A folder on a disk that can be made full: a small file system of its own (tmpfs) where this
// process may mount one (root); else an ordinary temporary folder, where a full disk is played by
// a limit on the size of the files that this process writes (RLIMIT_FSIZE, with SIGXFSZ ignored,
// so that a write beyond it fails instead of ending the process).
#pragma once
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <sys/resource.h>
#include <sys/types.h>

namespace testx {

class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }
    // From now on no byte more fits: the file system is filled up (its filler file is named
    // "filler"), or the file size limit of this process is set to nothing until the object goes.
    // With room, a file of up to that many bytes still fits (whole pages of the file system), and
    // a larger one is written in part before the write fails. False when that could not be done.
    bool fill(off_t room = 0);
    // The error number of a write that does not fit: ENOSPC, or EFBIG for the limit.
    int error() const { return mounted_ ? ENOSPC : EFBIG; }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    bool limited_ = false;
    rlimit oldLimit_{};
    void (*oldHandler_)(int) = nullptr;
};

} // namespace testx
