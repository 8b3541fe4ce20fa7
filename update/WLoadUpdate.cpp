/*
 * Downloads one file into a free Desktop name and reports the outcome in its controls.
 * Event_Activate resets the buttons, the status and SparkleModule::LoadedFile. PBGo leads to
 * Download, which picks the first free numbered name and hands it to DoDownload. DoDownload writes
 * into a temporary file beside the target. When the transfer succeeds with at least 512 bytes, it
 * moves that file to the first free name from the chosen counter on and shows the update button;
 * other outcomes go through showFailure. The transferring_ flag turns away a second transfer while
 * one runs.
 */
#include "update/WLoadUpdate.h"

#include "framework/Exceptions.h"
#include "framework/FileCodes.h"
#include "framework/System.h"
#include "localisation/DuzudBasicTexts.h"
#include "magnifier/ColorHelpers.h"
#include "update/DownloadCURL.h"
#include "update/SparkleModule.h"

#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>

namespace {

// The smallest download that counts as an installer, in bytes.
constexpr double kMinInstallerBytes = 512;

// Makes a plain-text label, vertically centred, with the given horizontal alignment.
fw::Label* label(QWidget* parent, const char* name, QRect geometry, Qt::Alignment align)
{
    auto* l = new fw::Label(parent, QString::fromLatin1(name));
    l->setGeometry(geometry);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}
fw::PushButton* button(QWidget* parent, const char* name, QRect geometry, bool visible)
{
    auto* b = new fw::PushButton(parent, QString::fromLatin1(name));
    b->setGeometry(geometry);
    b->setVisible(visible);
    return b;
}

// The byte count as the status shows it: digits grouped by three ("1 234 567").
QString sizeText(double bytes)
{
    // The number is formatted with zero decimals first, so 1234567.4 becomes "1234567" before
    // grouping.
    return DuzudBasic::FormatInteger(QString::number(bytes, 'f', 0));
}

} // namespace

WLoadUpdate::WLoadUpdate()
{
    setObjectName(QStringLiteral("WLoadUpdate"));
    // A movable modal dialog, 600 x 142, resizable, centred on the main screen; in front of other
    // programs' windows, the markers between them and it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowStaysOnTopHint);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(600, 142);
    CenterOnMainScreen();
    label(this, "LabelUrl", { 20, 14, 564, 20 }, Qt::AlignLeft);
    label(this, "Result", { 20, 72, 564, 20 }, Qt::AlignHCenter);
    auto* bar = new fw::ProgressBar(this, QStringLiteral("PBProgress"));
    bar->setGeometry(20, 46, 564, 15);
    bar->setMaximum(100);
    bar->setVisible(false);
    button(this, "PBGo", { 20, 104, 186, 22 }, true)->setDefault(true);
    button(this, "PBCancel", { 398, 104, 186, 22 }, false);
    button(this, "PBUpdate", { 218, 104, 168, 22 }, false);
    PBGo()->Action = [this] { PBGo_Action(); };
    PBCancel()->Action = [this] { PBCancel_Action(); };
    PBUpdate()->Action = [this] { PBUpdate_Action(); };
}

WLoadUpdate::~WLoadUpdate() = default;

void WLoadUpdate::Event_Activate()
{
    // Each activation starts from a clean state: no success, Cancel shown with its caption, the
    // update button hidden and LoadedFile empty.
    IsOk = false;
    fw::SetControlHeight(PBCancel(), DuzudBasic::PBHeight);
    fw::SetControlHeight(PBUpdate(), DuzudBasic::PBHeight);
    PBCancel()->setVisible(true);
    PBUpdate()->setVisible(false);
    PBCancel()->setCaption(DuzudBasic::StrCancel);
    fw::SetControlHeight(PBGo(), DuzudBasic::PBHeight);
    PBGo()->setVisible(true);
    fw::SetControlHeight(PBProgress(), 15);
    PBProgress()->setVisible(true);
    fw::SetControlHeight(LabelUrl(), DuzudBasic::PBHeight);
    fw::SetControlHeight(Result(), DuzudBasic::PBHeight);
    PBProgress()->setValue(0);
    Result()->setText(QString());
    LabelUrl()->setText(SparkleModule::StrLoadingUpdate);
    LabelUrl()->update();
    SparkleModule::LoadedFile.clear();
    Refresh();
}

void WLoadUpdate::PBGo_Action()
{
    // The transfer blocks inside this press; a press that reached the button meanwhile finds it
    // still running and does nothing.
    if (transferring_)
        return;
    fw::SetControlHeight(PBProgress(), 15);
    fw::SetControlHeight(LabelUrl(), DuzudBasic::PBHeight);
    fw::SetControlHeight(Result(), DuzudBasic::PBHeight);
    PBProgress()->setValue(0);
    PBProgress()->setVisible(true);
    Download();
}

void WLoadUpdate::Download()
{
    // A new download: until it succeeds, no earlier success stands.
    IsOk = false;
    PBUpdate()->setVisible(false);
    const QString& ext = SparkleModule::UpdateExt;
    names_ = { SparkleModule::SetupName, ext };
    // The extension is taken off the end of the setup name ("a.tgzX.tgz" gives "a.tgzX").
    if (!ext.isEmpty() && names_.base.endsWith(ext))
        names_.base.chop(ext.size());
    // The counter of the first free name is kept with names_, so that DoDownload can tell whether
    // its file is the one chosen here.
    counter_ = DesktopFiles::FirstFree(names_);
    // LoadedFile names the chosen path before the transfer; DoDownload replaces it with the
    // stream's final path on success.
    SparkleModule::LoadedFile = QDir(DesktopFiles::Folder()).filePath(names_.at(counter_));
    Result()->setText(QString());
    PBProgress()->setVisible(true);
    DoDownload(SparkleModule::StrLoadingUpdate, SparkleModule::LoadedFile);
}

void WLoadUpdate::DoDownload(const QString& url, const QString& file)
{
    if (transferring_)
        return;
    // The flag stays set for the whole call and is restored on every exit, exceptions included.
    const QScopedValueRollback<bool> transferring(transferring_, true);
    IsOk = false;

    const QFileInfo target(file);
    // A file that Download did not choose keeps its own name, then takes numbers after it.
    DesktopFiles::NumberedName names = names_;
    int from = counter_;
    // For "Notes.tar.gz" given directly, the names become "Notes.tar" and ".gz", counted from 0.
    if (names.at(from) != target.fileName()) {
        names = { target.completeBaseName(), target.suffix().isEmpty() ? QString() : "." + target.suffix() };
        from = 0;
    }

    d = std::make_shared<DownloadCURL>();
    d->OptionURL = url;
    d->OptionMaxFileSize = DownloadCURL::kMaxInstallerBytes;
    int32_t result = d->CheckURL();
    std::shared_ptr<fw::BinaryStream> stream;
    if (result == 0) {
        int error = 0;
        // The temporary file is made in the target's folder, so the later move stays within one
        // folder.
        stream = fw::BinaryStream::CreateTemporary(target.absolutePath(), &error);
        if (!stream)
            throw fw::IOException(fw::FileCode::OfSystemError(error), "the download's file cannot be made");
        d->BinaryDownLoad = stream;
        try {
            result = d->Perform();
        } catch (...) {
            d->BinaryDownLoad.reset();
            throw;
        }
        d->BinaryDownLoad.reset();
        // A failed close turns a success into a write error; an earlier error keeps its own code.
        if (!stream->Close() && result == 0)
            result = CURLSMBS::WriteError;
    }

    if (result != 0) {
        showFailure(QStringLiteral("Result: error # ") + QString::number(result));
    } else if (d->Size < kMinInstallerBytes) {
        showFailure(SparkleModule::StrDownloadNoSuccess + QStringLiteral(" (") + target.fileName()
                    + QStringLiteral(", ") + sizeText(d->Size) + QStringLiteral(" octets)"));
        fw::Beep();
    } else {
        // The move starts at the chosen counter, and the counter it returns names the file in the
        // status.
        const int counter = DesktopFiles::MoveToFirstFree(*stream, names, from);
        SparkleModule::LoadedFile = stream->AbsolutePath();
        Result()->setText(SparkleModule::StrDownloadSuccess + QStringLiteral(" (") + names.at(counter)
                          + QStringLiteral(", ") + sizeText(d->Size) + QStringLiteral(" octets)"));
        IsOk = true;
        PBUpdate()->setVisible(true);
        // After a success Go is hidden, so another download needs a new activation.
        PBGo()->setVisible(false);
        PBCancel()->setVisible(true);
    }
    // A download that did not succeed leaves no file: its temporary file goes with its stream.
    stream.reset();
    PBProgress()->setVisible(false);
}

void WLoadUpdate::showFailure(const QString& status)
{
    Result()->setText(status);
    IsOk = false;
    // After a failure the update button stays hidden, while Cancel remains available to leave.
    PBUpdate()->setVisible(false);
    PBCancel()->setVisible(true);
}

void WLoadUpdate::PBCancel_Action()
{
    IsOk = false;
    hide();
}

// IsOk stays as the download set it, which is true after a success.
void WLoadUpdate::PBUpdate_Action() { hide(); }
