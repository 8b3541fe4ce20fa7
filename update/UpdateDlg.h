// The description-page checker window. Nothing in the program opens it; the language chain
// creates it, hidden, and captions it. Here it has its design and the controls that the chain
// captions; fetching and showing the page come with the downloads.
#pragma once
#include "framework/Controls.h"
#include "framework/Window.h"

class UpdateDlg : public fw::Window, public fw::Implicit<UpdateDlg> {
    Q_OBJECT
public:
    UpdateDlg();

    fw::PushButton* PBNo() const { return control<fw::PushButton>("PBNo"); }
    fw::PushButton* PBYes() const { return control<fw::PushButton>("PBYes"); }
    fw::PushButton* PBOk() const { return control<fw::PushButton>("PBOk"); }
    fw::Label* STProgramIsUpdate() const { return control<fw::Label>("STProgramIsUpdate"); }
    fw::PushButton* PBAbort() const { return control<fw::PushButton>("PBAbort"); }

    // Warns when the class's own version is below the one it expects (with its versions, never).
    void CheckVersion();
};
