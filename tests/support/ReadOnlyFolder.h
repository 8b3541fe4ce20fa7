// A temporary folder in which the test process cannot write, even when it runs as root: the folder
// has no write bits and, while the object lives, the calling thread sets aside its capabilities of
// overriding file permissions.
#pragma once
#include "support/OrdinaryRights.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>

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
        rights_ = std::make_unique<OrdinaryRights>();
    }
    ~ReadOnlyFolder()
    {
        rights_.reset();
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
    std::unique_ptr<OrdinaryRights> rights_;
};

} // namespace testx
