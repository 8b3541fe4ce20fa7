// Fixtures of the localisation tests: a fresh program state, and the captions of the windows that
// the text routines write into.
#pragma once
#include "app/MainMenuBar.h"
#include "localisation/Targets.h"
#include "support/ProgramState.h"
#include "support/QtPrinters.h"

namespace testx {

class LocalisationTest : public ProgramTest {
protected:
    // The caption of a control of a window that the text routines write into, as they read it.
    static QString caption(const char* window, const char* control)
    {
        return Localisation::Read(Localisation::Control(window, control)).value_or("(no window)");
    }
    static void setCaption(const char* window, const char* control, const QString& text)
    {
        Localisation::Write(Localisation::Control(window, control), text);
    }
};

} // namespace testx
