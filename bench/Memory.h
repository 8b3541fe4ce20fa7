// A process's memory, as the kernel counts it.
#pragma once
#include "support/ResidentMemory.h"

#include <QFile>
#include <QList>
#include <QString>
#include <ctime>

// Resident (RSS) and proportional (PSS) set sizes in kB.
struct Memory {
    double rssKb = 0, pssKb = 0;
};

// From /proc/<pid>/smaps_rollup ("self" for this process); zeros when it cannot be read.
inline Memory memoryOf(const QString& pid)
{
    Memory m;
    QFile f(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return m;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() >= 2 && parts[0] == "Rss:")
            m.rssKb = parts[1].toDouble();
        else if (parts.size() >= 2 && parts[0] == "Pss:")
            m.pssKb = parts[1].toDouble();
    }
    return m;
}

// The proportional set size of this process in kB; 0 when it cannot be read.
inline double pssKb() { return memoryOf(QStringLiteral("self")).pssKb; }

// The processor time of the whole process so far (every thread), in milliseconds.
inline double processCpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
