/*
 * Keeps the shared CheckAtStart flag and its two preference lines, a label and then a value, in
 * step in both directions.
 */
#include "update/CheckStartPrefs.h"

#include "framework/Text.h"
#include "framework/TextStreams.h"
#include "update/SparkleModule.h"

namespace SparkleModule {

void ReadCheckStartPrefs(fw::TextInputStream& in)
{
    // The label line is read and thrown away without being checked.
    in.ReadLine();
    CheckAtStart = fw::SameText(in.ReadLine(), QStringLiteral("true"));
}

void WriteCheckStartPrefs(fw::TextOutputStream& out)
{
    out.WriteLine(QString::fromLatin1(CheckAtStartKey));
    out.WriteLine(CheckAtStart ? QStringLiteral("true") : QStringLiteral("false"));
}

} // namespace SparkleModule
