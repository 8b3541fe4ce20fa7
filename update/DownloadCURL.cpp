/*
 * Writes each received chunk into the download stream and turns progress reports into the
 * downloader window's bar, status percentage and Cancel button, redrawing only what changed.
 */
#include "update/DownloadCURL.h"

#include "framework/Exceptions.h"
#include "framework/Numbers.h"
#include "update/WLoadUpdate.h"

int32_t DownloadCURL::Event_Write(const QByteArray& chunk)
{
    fw::BinaryStream& stream = fw::deref(BinaryDownLoad, "the download has no stream");
    return int32_t(stream.Write(chunk.constData(), chunk.size()));
}

bool DownloadCURL::Event_Progress(double dlTotal, double dlNow, double, double)
{
    if (dlTotal != 0) {
        // For example, 250 of 1000 bytes gives 25.
        Percent = fw::toInt32(dlNow / dlTotal * 100.0);
        Size = dlTotal;
    } else {
        // Without an announced total there is no percentage to show, so both fall back to 0.
        Percent = 0;
        Size = 0;
    }
    // Most reports of a large download change nothing that the window shows.
    if (shown_ == Percent && (dlTotal == 0 || cancelHidden_))
        return false;

    WLoadUpdate& w = WLoadUpdate::Instance();
    if (dlTotal != 0) {
        fw::ProgressBar* bar = w.PBProgress();
        if (bar->Value() != Percent) {
            bar->setValue(Percent);
            bar->Refresh();
        }
        w.PBCancel()->setVisible(false);
        // Recording this lets later reports with an unchanged percentage skip the window entirely.
        cancelHidden_ = true;
    }
    if (shown_ != Percent) {
        shown_ = Percent;
        fw::Label* status = w.Result();
        status->setText(QString::number(Percent) + QStringLiteral(" %"));
        status->Refresh();
    }
    return false;
}
