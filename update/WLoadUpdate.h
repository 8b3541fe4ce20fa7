// The update downloader window. Nothing in the program opens it; the language chain creates it,
// hidden, and captions it. Here it has its design and the controls that the chain and the
// downloads write into; the download itself comes with the downloads.
#pragma once
#include "framework/Controls.h"
#include "framework/Window.h"

class WLoadUpdate : public fw::Window, public fw::Implicit<WLoadUpdate> {
    Q_OBJECT
public:
    WLoadUpdate();

    fw::Label* LabelUrl() const { return control<fw::Label>("LabelUrl"); }
    fw::Label* Result() const { return control<fw::Label>("Result"); }
    fw::PushButton* PBGo() const { return control<fw::PushButton>("PBGo"); }
    fw::PushButton* PBCancel() const { return control<fw::PushButton>("PBCancel"); }
    fw::PushButton* PBUpdate() const { return control<fw::PushButton>("PBUpdate"); }
};
