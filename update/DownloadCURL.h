// The update part's web download: one object fetches one address into a binary stream that its
// user opened, and reports the transfer's progress in the downloader window's controls (WLoadUpdate),
// whoever runs the transfer.
#pragma once
#include "framework/BinaryStream.h"
#include "plugins/CURLSMBS.h"

#include <memory>
#include <optional>

class DownloadCURL : public CURLSMBS {
public:
    // The largest description page and the largest installer that a download accepts.
    static constexpr int64_t kMaxPageBytes = 1024 * 1024;
    static constexpr int64_t kMaxInstallerBytes = int64_t(2) * 1024 * 1024 * 1024;
    // The longest a description page's transfer may take, in milliseconds (the window waits for
    // it); tests shorten it.
    static inline int64_t MaxPageMs = 60000;

    // Where the body goes; the user sets it before Perform and closes it afterwards.
    std::shared_ptr<fw::BinaryStream> BinaryDownLoad;
    // The percentage of the last progress report (not limited to 100).
    int32_t Percent = 0;
    // The total that the last progress report announced, in bytes; 0 when it announced none.
    double Size = 0;

    // Writes the chunk to BinaryDownLoad: the number of bytes written, fewer when the disk is
    // full (which ends the transfer). The nil-object failure without a stream.
    int32_t Event_Write(const QByteArray& chunk) override;
    // Percent and Size, then the downloader window's bar, Cancel button and status. A control is
    // redrawn at once when what it shows changes. Always false.
    bool Event_Progress(double dlTotal, double dlNow, double ulTotal, double ulNow) override;

private:
    // What this transfer's reports have put in the window: the status's percentage (none yet:
    // the first report writes it), and the Cancel button hidden.
    std::optional<int32_t> shown_;
    bool cancelHidden_ = false;
};
