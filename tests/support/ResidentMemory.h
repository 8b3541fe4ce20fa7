// This process's resident memory, as the kernel counts it.
#pragma once
#include <QFile>
#include <QList>

// A line of /proc/self/status in kB ("VmHWM", "VmRSS"); 0 when it cannot be read.
inline double statusKb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key)) + 1).trimmed().split(' ').front().toDouble();
    return 0;
}

// Starts the peak resident size (VmHWM) again from the present one.
inline void resetPeakResident()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}
