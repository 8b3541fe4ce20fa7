// Records the lines that the program writes to the debug log (Qt's logging) while it lives; they
// still reach standard error.
#pragma once
#include <QStringList>

namespace testx {

class DebugLogCapture {
public:
    DebugLogCapture();
    ~DebugLogCapture();
    DebugLogCapture(const DebugLogCapture&) = delete;
    DebugLogCapture& operator=(const DebugLogCapture&) = delete;

    QStringList lines() const;
    // The recorded lines equal to one of the texts, in order.
    QStringList linesAmong(const QStringList& texts) const;
};

} // namespace testx
