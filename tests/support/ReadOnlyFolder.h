// A temporary folder in which the test process cannot write, even when it runs as root: the folder
// has no write bits and, while the object lives, the calling thread sets aside its capabilities of
// overriding file permissions.
#pragma once
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testx {

class ReadOnlyFolder {
public:
    // `fill` puts files into the folder before it is closed to writing.
    explicit ReadOnlyFolder(const std::function<void(const QString&)>& fill = {})
    {
        if (fill)
            fill(dir_.path());
        QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                               | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        if (syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct reduced[2] = { saved_[0], saved_[1] };
        for (int cap : { CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER })
            reduced[cap / 32].effective &= ~(1u << (cap % 32));
        dropped_ = syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~ReadOnlyFolder()
    {
        if (dropped_)
            syscall(SYS_capset, &header_, saved_);
        QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }
    // Whether a file can be created there after all (then the test cannot show a refusal).
    bool writable() const
    {
        QFile probe(dir_.filePath(QStringLiteral("probe")));
        if (!probe.open(QIODevice::WriteOnly))
            return false;
        probe.close();
        probe.remove();
        return true;
    }

private:
    QTemporaryDir dir_;
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};

} // namespace testx
