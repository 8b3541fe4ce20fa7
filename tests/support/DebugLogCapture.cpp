/*
 * Installs one process-wide Qt message handler that appends each message to a shared list under a
 * mutex, then forwards it to the handler it replaced. A count of live captures lets nested
 * captures share that single installation; the previous handler comes back only when the last
 * capture ends.
 */
#include "support/DebugLogCapture.h"

#include <QMutex>
#include <QtGlobal>

namespace testx {

namespace {
QMutex g_mutex;
QStringList g_lines;
QtMessageHandler g_previous = nullptr;
int g_captures = 0;

void record(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    {
        QMutexLocker lock(&g_mutex);
        g_lines << message;
    }
    // Forwarding happens after the lock is released, so the mutex is not held while the earlier
    // handler runs.
    if (g_previous)
        g_previous(type, context, message);
}
} // namespace

DebugLogCapture::DebugLogCapture()
{
    QMutexLocker lock(&g_mutex);
    // Every new capture clears the list, including lines an enclosing capture had already
    // recorded.
    g_lines.clear();
    if (g_captures++ == 0)
        g_previous = qInstallMessageHandler(record);
}

DebugLogCapture::~DebugLogCapture()
{
    QMutexLocker lock(&g_mutex);
    if (--g_captures == 0)
        qInstallMessageHandler(g_previous);
}

QStringList DebugLogCapture::lines() const
{
    QMutexLocker lock(&g_mutex);
    return g_lines;
}

QStringList DebugLogCapture::linesAmong(const QStringList& texts) const
{
    QStringList out;
    // lines() copies the list under the lock, so the filtering below runs unlocked.
    for (const QString& line : lines())
        if (texts.contains(line))
            out << line;
    return out;
}

} // namespace testx
