// The documentation prompt: the list of the keyboard shortcuts and two questions, whether to open
// the help document now and whether to stop showing the prompt at start-up. Shown modally by the
// start-up sequence and the keyboard-shortcut command, which store both answers, write the
// preferences file and open the help document. OK is its only way out: it has neither close box
// nor cancel button, and Esc or a close request from the window manager leave it up.
#pragma once
#include "framework/ChoiceControls.h"
#include "framework/Controls.h"
#include "framework/Window.h"

class WaskForDoc : public fw::Window, public fw::Implicit<WaskForDoc> {
    Q_OBJECT
public:
    WaskForDoc();

    fw::Label* LabelRac() const { return control<fw::Label>("LabelRac"); }
    fw::CheckBox* CBDontAsk() const { return control<fw::CheckBox>("CBDontAsk"); }
    fw::TextArea* TARaccourcis() const { return control<fw::TextArea>("TARaccourcis"); }
    fw::CheckBox* CBAskDoc() const { return control<fw::CheckBox>("CBAskDoc"); }
    fw::PushButton* PBOk() const { return control<fw::PushButton>("PBOk"); }

    void PBOk_Action();
    // Each activation: the button's height and the list's text size; the first one of a showing
    // also loads the two boxes from the module flags (later ones, when the focus comes back from
    // elsewhere, keep what the user ticked).
    void Event_Activate() override;
    bool Event_CancelClose(bool appQuitting) override;

protected:
    void hideEvent(QHideEvent* e) override;

private:
    bool boxesLoaded_ = false;
};
