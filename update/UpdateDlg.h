// The description-page checker window: fetches the web page that describes a newer version into a
// new file on the user's Desktop and shows it, while a label asking the user to wait blinks; on
// the sixteenth tick without an answer it asks whether to go on. Nothing in the program opens it;
// the language chain creates it, hidden, and captions it. The page is not trusted: the viewer runs
// no script, loads nothing and follows no link.
#pragma once
#include "framework/Controls.h"
#include "framework/HTMLViewer.h"
#include "framework/Window.h"

#include <cstdint>

class UpdateDlg : public fw::Window, public fw::Implicit<UpdateDlg> {
    Q_OBJECT
public:
    UpdateDlg();

    fw::HTMLViewer* HTMLViewer1() const { return control<fw::HTMLViewer>("HTMLViewer1"); }
    fw::PushButton* PBNo() const { return control<fw::PushButton>("PBNo"); }
    fw::PushButton* PBYes() const { return control<fw::PushButton>("PBYes"); }
    fw::PushButton* PBOk() const { return control<fw::PushButton>("PBOk"); }
    fw::Label* STProgramIsUpdate() const { return control<fw::Label>("STProgramIsUpdate"); }
    fw::ProgressBar* ProgBarURL() const { return control<fw::ProgressBar>("ProgBarURL"); }
    fw::PushButton* PBAbort() const { return control<fw::PushButton>("PBAbort"); }
    fw::Timer* TimerUpdate() const { return control<fw::Timer>("TimerUpdate"); }

    // The address of the description page.
    QString WebAdress;
    // True after Yes; false after the other answers.
    bool IsOk = false;
    // A version message was shown (at most one per window).
    bool MsgAlreadyPublished = false;
    // The timer's ticks since the activation or the last Yes.
    int32_t NumberOfTry = 0;
    // The latest description file, or empty (also after a fetch that failed).
    QString fOnDesk;

    // Saves the page at that address into a new Desktop file and shows it when it has a title. A
    // fetch that fails (or a page that cannot be read back) leaves no file.
    void DownloadDescription(const QString& url);
    // Ends without an answer: the timer off, the latest description file deleted, the window hidden.
    void DoAbort();
    // Whether the program's version is below the web version, both of three dotted fields,
    // compared field by field; other texts give false and at most one message per window.
    bool IsProgVersionLessThanWebVersion(const QString& programVersion, const QString& webVersion);
    // Warns when the class's own version is below the one it expects (with its versions, never).
    void CheckVersion();

    void Event_Open() override;
    // Runs once per showing: a window activated again (the focus coming back from its own
    // question) neither fetches again nor starts counting anew.
    void Event_Activate() override;

    // The page's title: the text between the first "<title>" and the first "</title>" after it,
    // letter case aside; none without both.
    static std::optional<QString> PageTitle(const QString& page);

protected:
    void hideEvent(QHideEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void HTMLViewer1_DocumentProgressChanged(const QString& location, int32_t percent);
    void TimerUpdate_Action();
    // An answer button: IsOk, the timer disabled, the latest description file deleted, hidden.
    void answer(bool ok);
    // Deletes the latest description file and forgets it; those of earlier activations stay.
    void deleteDescriptionFile();

    bool activatedThisShowing_ = false;
};
