// Paths as the file system holds them: bytes, which need not be UTF-8. Qt reads a path's bytes as
// UTF-8 and writes a text back as UTF-8, and a byte that is no part of UTF-8 (a Latin-1 "é", say)
// comes back as three others (those of U+FFFD), so a folder named in the environment, the user
// database or a file would be another folder. These functions carry such a byte in the text as
// the character U+DC00 plus the byte's value (U+DC80 to U+DCFF, a lone low surrogate, which no text
// read from UTF-8 holds) and give it back as that byte; a path in UTF-8 is the same text as Qt's.
// The program's own file functions (FolderItem, WholeFile, BinaryStream, FileNames) take paths so;
// Qt's file classes cannot reach a path that holds such a character.
#pragma once
#include <QByteArray>
#include <QString>

namespace fw {

// The path of these bytes.
QString PathOfBytes(const QByteArray& bytes);
// The bytes of that path, for the system's calls: PathOfBytes's bytes again.
QByteArray BytesOfPath(const QString& path);
// The path that an environment variable holds; empty when the variable is not set.
QString PathFromEnvironment(const char* name);

} // namespace fw
