// The process's own memory, as the kernel counts it.
#pragma once
#include <QFile>

// The proportional set size of this process in kB (/proc/self/smaps_rollup); 0 when it cannot be read.
inline double pssKb()
{
    QFile f(QStringLiteral("/proc/self/smaps_rollup"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("Pss:"))
            return line.mid(4).trimmed().split(' ').front().toDouble();
    return 0;
}
