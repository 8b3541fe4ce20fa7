// Files written as bytes. The program creates its files exclusively: a name that is taken, by a
// file, a folder or a link (even one that leads nowhere), is never written through, so nothing
// planted under a name between its choice and its creation is ever written or followed.
#pragma once
#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace fw {

class BinaryStream {
public:
    // A new, empty file `name` in `folder`, open for writing and reading back; null when it cannot
    // be made, with the system's error number in *error (EEXIST when the name is taken).
    static std::unique_ptr<BinaryStream> Create(const QString& folder, const QString& name, int* error);
    // A new, empty hidden file in `folder` under a name of its own, removed again when the stream
    // goes unless MoveTo gave it a name first.
    static std::unique_ptr<BinaryStream> CreateTemporary(const QString& folder, int* error);
    // A stream on a file descriptor that the caller opened for writing; the stream closes it.
    BinaryStream(int fd, const QString& path);
    ~BinaryStream();
    BinaryStream(const BinaryStream&) = delete;
    BinaryStream& operator=(const BinaryStream&) = delete;

    QString AbsolutePath() const { return path_; }

    // Writes at the current position; the number of bytes written: fewer when the disk is full or
    // the file cannot be written (0 when nothing could be).
    qint64 Write(const char* data, qint64 size);
    // The file's content from its start, at most maxBytes of it, read through the open stream;
    // null when it cannot be read.
    std::optional<QByteArray> ReadAll(qint64 maxBytes) const;
    // Closes the file; false when it could not be written whole (a later write failed, or the
    // stream is already closed).
    bool Close();

    // Gives a temporary file the name `name` in its folder, unless that name is taken (false, with
    // EEXIST in *error): an existing file or link is never replaced.
    bool MoveTo(const QString& name, int* error);

private:
    int fd_ = -1;
    QString path_;
    bool temporary_ = false;
    bool failed_ = false;
};

} // namespace fw
