// The documentation prompt's two callers: the start-up sequence and the keyboard-shortcut command.
// Each stops the magnifier's capture timer while the prompt is up, and the timer runs again
// afterwards whatever happened meanwhile.
#include "app/DocumentationPrompt.h"

#include "app/App.h"
#include "magnifier/ModLoupe.h"
#include "magnifier/MW.h"
#include "windows/WaskForDoc.h"

namespace {

// Stops the main window's capture timer; it runs again when the pause ends.
class CaptureTimerPause {
public:
    CaptureTimerPause() { MW::Instance().Timer1()->setEnabled(false); }
    ~CaptureTimerPause()
    {
        try {
            if (MW* w = MW::Existing())
                w->Timer1()->setEnabled(true);
        } catch (const std::exception&) {
            // A main window without its timer has no magnifier to restart.
        }
    }
    CaptureTimerPause(const CaptureTimerPause&) = delete;
    CaptureTimerPause& operator=(const CaptureTimerPause&) = delete;
};

// The prompt's two answers stored, the preferences file written, and the help document opened
// when asked for.
void TakeAnswers(App& app, WaskForDoc& prompt)
{
    ModLoupe::DontAskTheDocAtStart = prompt.CBDontAsk()->Value();
    ModLoupe::ConsultDoc = prompt.CBAskDoc()->Value();
    app.WritePreferences();
    if (ModLoupe::ConsultDoc)
        app.DoHelp();
}

} // namespace

namespace DocumentationPrompt {

void AtStart(App& app)
{
    if (ModLoupe::DontAskTheDocAtStart)
        return;
    WaskForDoc& prompt = WaskForDoc::Instance();
    {
        CaptureTimerPause pause;
        prompt.ShowModal();
    }
    TakeAnswers(app, prompt);
}

} // namespace DocumentationPrompt

// Here the magnifier stays stopped until the help document has been asked for too.
void App::_MenuShortCuts_Action()
{
    CaptureTimerPause pause;
    WaskForDoc& prompt = WaskForDoc::Instance();
    prompt.ShowModal();
    TakeAnswers(*this, prompt);
}
