// A file or folder of the file system, looked up by its absolute path, with the error code of its
// last operation (FileCodes.h).
#pragma once
#include "framework/TextStreams.h"

#include <QString>
#include <functional>
#include <memory>

namespace fw {

class FolderItem {
public:
    // The largest file that OpenAsTextFile reads.
    static constexpr int64_t MaxTextFileSize = 64 * 1024;

    // Looks the path up. A missing item has the code 101 when its folder exists, else 100; an
    // existing regular file that this process may not read has 102; anything else that exists
    // has 0.
    explicit FolderItem(const QString& absolutePath);

    QString AbsolutePath() const { return path_; }
    // The item's name, as shown to the user.
    QString DisplayName() const;
    bool Exists() const { return exists_; }
    // The item is a folder.
    bool Directory() const { return directory_; }
    // The item is a regular file (through a link too): neither a folder nor a device, a FIFO or a
    // socket.
    bool RegularFile() const { return regular_; }

    int LastErrorCode = 0;

    // The file's lines: only a regular file of at most MaxTextFileSize bytes is read. On failure the
    // IOException, its code also in LastErrorCode.
    std::unique_ptr<TextInputStream> OpenAsTextFile();
    // A new, empty text file at this path, written whole when its stream is closed.
    std::unique_ptr<TextOutputStream> CreateTextFile();
    // Opens the item with the desktop's default application; LastErrorCode is 0 when the desktop
    // took it. The application comes to the front as the desktop decides. Whether the desktop
    // could open it is known later: `failedLater` runs then if it could not (System::OpenDocument).
    void Launch(bool activate = true, std::function<void()> failedLater = {});

private:
    QString path_;
    bool exists_ = false;
    bool directory_ = false;
    bool regular_ = false;
};

} // namespace fw
