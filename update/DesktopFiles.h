// The files that the update windows save on the user's Desktop (the folder the picture saving
// uses: the XDG Desktop folder, or the home folder without one), each under a name that nothing
// has yet: the base and the extension, then the base, " (1)" and the extension, then " (2)", and
// so on up to kMaxCounter. A name is taken by whatever has it, a link that leads nowhere included;
// names are claimed by exclusive creation, so nothing planted under a name is written through.
#pragma once
#include "framework/BinaryStream.h"

#include <QString>
#include <memory>

namespace DesktopFiles {

inline constexpr int kMaxCounter = 999;

struct NumberedName {
    QString base;
    QString ext;
    // The name of that counter: base + ext for 0, else base + " (" + counter + ")" + ext.
    QString at(int counter) const;
};

// The folder.
QString Folder();

// The first counter from `from` on whose name nothing has in the folder. fw::IOException when a
// name is not a plain file name (the invalid-name code) or every name up to kMaxCounter is taken.
int FirstFree(const NumberedName& names, int from = 0);

// A new file under the first name from `from` on that can be created, its counter in *counter.
// fw::IOException as FirstFree, or with the code of the system's error when the file cannot be made.
std::unique_ptr<fw::BinaryStream> CreateFirstFree(const NumberedName& names, int from, int* counter);

// Gives a temporary file the first name from `from` on that is free; its counter. fw::IOException
// as CreateFirstFree.
int MoveToFirstFree(fw::BinaryStream& file, const NumberedName& names, int from);

} // namespace DesktopFiles
