/*
 * Finds the first free numbered name on the Desktop and claims it in one of three ways: by testing
 * that nothing exists there, by creating the file, or by renaming an open file. All three share
 * claimFirst, which walks the counters from a non-negative start up to kMaxCounter. It checks each
 * name and stops on success or on any error other than a taken name.
 */
#include "update/DesktopFiles.h"

#include "framework/Exceptions.h"
#include "framework/FileCodes.h"
#include "framework/FileNames.h"
#include "framework/SaveAsDialog.h"

#include <QDir>
#include <cerrno>
#include <functional>

namespace DesktopFiles {

namespace {

QString plainName(const NumberedName& names, int counter)
{
    const QString name = names.at(counter);
    // Each candidate is checked before any claim, so an invalid base fails on the first counter
    // tried.
    if (!fw::IsPlainFileName(name))
        throw fw::IOException(fw::FileCode::InvalidName, "not a plain file name");
    return name;
}

// Runs `claim` on each name from `from` on until it takes one (it answers 0) or fails otherwise
// than on a taken name (EEXIST).
int claimFirst(const NumberedName& names, int from, const std::function<int(const QString&)>& claim)
{
    // A negative start counts as 0. For example, from = -3 tries base + ext first, then base + "
    // (1)" + ext.
    for (int counter = qMax(from, 0); counter <= kMaxCounter; ++counter) {
        const int error = claim(plainName(names, counter));
        if (error == 0)
            return counter;
        if (error != EEXIST)
            throw fw::IOException(fw::FileCode::OfSystemError(error), "the file cannot be made");
    }
    // Reached only when every counter from the start to 999 answered EEXIST.
    throw fw::IOException(fw::FileCode::OfSystemError(EEXIST), "every name is taken");
}

} // namespace

QString NumberedName::at(int counter) const
{
    if (counter == 0)
        return base + ext;
    return base + QStringLiteral(" (") + QString::number(counter) + QStringLiteral(")") + ext;
}

QString Folder() { return fw::SpecialFolder::Desktop(); }

int FirstFree(const NumberedName& names, int from)
{
    const QDir folder(Folder());
    // Existence alone marks a name as taken, and nothing is created here.
    return claimFirst(names, from,
                      [&](const QString& name) { return fw::EntryExists(folder.filePath(name)) ? EEXIST : 0; });
}

std::unique_ptr<fw::BinaryStream> CreateFirstFree(const NumberedName& names, int from, int* counter)
{
    const QString folder = Folder();
    std::unique_ptr<fw::BinaryStream> stream;
    *counter = claimFirst(names, from, [&](const QString& name) {
        int error = 0;
        stream = fw::BinaryStream::Create(folder, name, &error);
        return error;
    });
    return stream;
}

int MoveToFirstFree(fw::BinaryStream& file, const NumberedName& names, int from)
{
    return claimFirst(names, from, [&](const QString& name) {
        int error = 0;
        file.MoveTo(name, &error);
        return error;
    });
}

} // namespace DesktopFiles
