// The update downloader window: downloads one file, the installer of a new version, from the
// address SparkleModule::StrLoadingUpdate into a free name on the user's Desktop (the setup name,
// or the next name not taken), shows the transfer's progress and its outcome, and lets the user
// leave through Cancel or, after a successful download, the update button. Nothing in the program
// opens it; the language chain creates it, hidden, and captions it, and every transfer's progress
// shows in its controls. The downloaded file is never opened, made executable or run.
#pragma once
#include "framework/Controls.h"
#include "framework/Window.h"
#include "update/DesktopFiles.h"

#include <memory>

class DownloadCURL;

class WLoadUpdate : public fw::Window, public fw::Implicit<WLoadUpdate> {
    Q_OBJECT
public:
    WLoadUpdate();
    ~WLoadUpdate() override;

    fw::Label* LabelUrl() const { return control<fw::Label>("LabelUrl"); }
    fw::Label* Result() const { return control<fw::Label>("Result"); }
    fw::ProgressBar* PBProgress() const { return control<fw::ProgressBar>("PBProgress"); }
    fw::PushButton* PBGo() const { return control<fw::PushButton>("PBGo"); }
    fw::PushButton* PBCancel() const { return control<fw::PushButton>("PBCancel"); }
    fw::PushButton* PBUpdate() const { return control<fw::PushButton>("PBUpdate"); }

    // True once a download has succeeded; false at every activation, after a failed download and
    // after Cancel.
    bool IsOk = false;

    // Chooses the first free name for the setup name on the Desktop (the extension taken off its
    // end and put back after the counter), then downloads into it. A setup name or extension that
    // does not make a plain file name is refused before anything is created or fetched
    // (fw::IOException). IsOk is false from the start of a download until it succeeds.
    void Download();
    // Downloads the address into the file: into a hidden temporary file beside it, which takes the
    // file's name (or the next free one) only when the download succeeded, and is removed
    // otherwise. An address that is refused is refused before any file is made.
    void DoDownload(const QString& url, const QString& file);

    void Event_Activate() override;

private:
    void PBGo_Action();
    void PBCancel_Action();
    void PBUpdate_Action();
    // The outcome of a transfer: the status, the buttons and IsOk.
    void showFailure(const QString& status);

    std::shared_ptr<DownloadCURL> d;
    // The names that Download chose from, and the counter of the one it chose.
    DesktopFiles::NumberedName names_;
    int counter_ = 0;
    bool transferring_ = false;
};
