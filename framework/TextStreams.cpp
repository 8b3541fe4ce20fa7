/*
 * Reads a whole text as lines split up front and hands them out by index; collects written lines
 * as UTF-8 bytes in memory and writes the file only in Close, through WriteWhole.
 */
#include "framework/TextStreams.h"

#include "framework/Exceptions.h"
#include "framework/FileCodes.h"
#include "framework/Text.h"
#include "framework/WholeFile.h"

#include <QRegularExpression>
#include <cerrno>

namespace fw {

TextInputStream::TextInputStream(const QByteArray& content)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QString text = QString::fromUtf8(content);
    // "a\r\nb\n" splits into a, b and an empty last piece; an empty content gives a single empty
    // line, which is removed below.
    lines_ = text.split(lineEnd);
    // The end of the last line is no start of another.
    if (!lines_.isEmpty() && lines_.last().isEmpty())
        lines_.removeLast();
}

QString TextInputStream::ReadLine()
{
    if (EndOfFile())
        throw IOException(EIO, "read past the end of the file");
    return lines_[next_++];
}

TextOutputStream::TextOutputStream(const QString& path)
    : path_(path)
{
}

void TextOutputStream::WriteLine(const QString& line)
{
    if (closed_)
        throw IOException(EIO, "write to a closed file");
    content_ += line.toUtf8();
    content_ += EndOfLine().toUtf8();
}

void TextOutputStream::Close()
{
    if (closed_)
        return;
    // Set before writing, so a failed write still leaves the stream closed.
    closed_ = true;
    const int code = WriteWhole(path_, content_);
    if (code != FileCode::NoError)
        throw IOException(code, "the file could not be written");
}

} // namespace fw
