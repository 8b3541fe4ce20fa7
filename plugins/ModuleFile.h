// Checks made on a run-time module before it is loaded: code in a module runs as soon as it is
// loaded, and the loader maps the file as it finds it.
#pragma once
#include <QString>

namespace ModuleFile {

// Why the module in that folder is not to be loaded, or an empty text: the folder, the module
// and the configuration file beside it (whichever exist; links followed, and the folder a link
// leads to) must each be owned by root or by the user running the program and writable by no
// one else, so that no other user can put code or a configuration of theirs in their place.
QString UnsafeReason(const QString& folder, const QString& module, const QString& configuration);

// Why the file is not a whole ELF shared object of this machine's type, word size and byte order,
// or an empty text. The loader says of a module made for another machine that it is missing. A
// cut file would be mapped past its end, and the first read there kills the process (SIGBUS): its
// program headers and the segments they describe, and its section headers, must lie within the
// file.
QString NotWholeSharedObject(const QString& path);

} // namespace ModuleFile
