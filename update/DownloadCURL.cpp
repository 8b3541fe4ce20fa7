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
    WLoadUpdate& w = WLoadUpdate::Instance();
    if (dlTotal != 0) {
        Percent = fw::toInt32(dlNow / dlTotal * 100.0);
        fw::ProgressBar* bar = w.PBProgress();
        if (bar->Value() != Percent) {
            bar->setValue(Percent);
            bar->Refresh();
        }
        Size = dlTotal;
        if (!w.PBCancel()->isHidden())
            w.PBCancel()->setVisible(false);
    } else {
        Percent = 0;
        Size = 0;
    }
    if (shown_ != Percent) {
        shown_ = Percent;
        fw::Label* status = w.Result();
        status->setText(QString::number(Percent) + QStringLiteral(" %"));
        status->Refresh();
    }
    return false;
}
