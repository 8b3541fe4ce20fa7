// Text files read and written line by line. Lines are UTF-8 text ended by the platform
// end-of-line; a reader also takes lines ended by CR LF or CR, and a last line without an end.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace fw {

// The lines of a text, read in order. Reading past the last line is an input/output failure.
class TextInputStream {
public:
    explicit TextInputStream(const QByteArray& content);

    // The next line, without its line end; the IOException when there is none left.
    QString ReadLine();
    bool EndOfFile() const { return next_ >= lines_.size(); }
    void Close() {}

private:
    QStringList lines_;
    qsizetype next_ = 0;
};

// A new text file, written whole when the stream is closed (WholeFile.h): until then the old file,
// if any, is untouched; a stream dropped without Close writes nothing.
class TextOutputStream {
public:
    explicit TextOutputStream(const QString& path);

    void WriteLine(const QString& line);
    // Writes the file; the IOException with the file error code when that fails.
    void Close();

private:
    QString path_;
    QByteArray content_;
    bool closed_ = false;
};

} // namespace fw
