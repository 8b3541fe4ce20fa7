// Fixtures of the localisation tests: a fresh program state, and the captions of the windows that
// the text routines write into.
#pragma once
#include "app/MainMenuBar.h"
#include "localisation/Targets.h"
#include "support/ProgramState.h"
#include "support/QtPrinters.h"

#include <QSet>

namespace testx {

class LocalisationTest : public ProgramTest {
protected:
    // The windows that the text routines write into once the program has them: none left.
    static QSet<QString> windowsToCome() { return {}; }

    // Reads and writes the captions of the windows that the text routines write into (every one
    // of them is the program's own now).
    class StandInWindows {
    public:
        QString caption(const char* window, const char* control) const
        {
            return Localisation::Read(Localisation::Control(window, control)).value_or("(no window)");
        }
        void setCaption(const char* window, const char* control, const QString& text)
        {
            Localisation::Write(Localisation::Control(window, control), text);
        }
    };
};

} // namespace testx
