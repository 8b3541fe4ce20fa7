// The real program, started as a process on the test's X server with LANG set to a locale (and no
// LC_ALL or LANGUAGE to override it), as a user of the test's own who declined the documentation
// prompt. The destructor kills it if it still runs.
//
// The program's locale exists or not as the machine has it installed, and with it how Xlib writes
// the program's window titles (WM_NAME) and more; a test can also start it with the locales of its
// languages made in the build folder, as on a French or German desktop, whatever this machine has.
#pragma once
#include "support/UserHome.h"

#include <QProcess>

namespace testx {

class RealProgram {
public:
    enum class Locales {
        OfThisMachine,   // whichever the machine has installed
        OfItsLanguages,  // C.UTF-8, fr_FR.UTF-8 and de_DE.UTF-8, made at build time (LOCPATH)
    };
    explicit RealProgram(const char* lang, Locales locales = Locales::OfThisMachine);
    ~RealProgram();
    RealProgram(const RealProgram&) = delete;
    RealProgram& operator=(const RealProgram&) = delete;

    // Why the locales of the program's languages were not made at build time (no localedef, or
    // no locale sources: the locales package); empty when they were.
    static QString madeLocalesMissing();

    long long pid() const { return process_.processId(); }

    enum class Focus { Leave, Take };
    // The main window once start-up has titled it and the X server has it where start-up put it
    // (against the right edge), and with Focus::Take once it also has the keyboard focus; 0 when
    // that does not come.
    unsigned long mainWindow(Focus focus = Focus::Leave);

    // Cmd+Q in the main window; true once the program has ended.
    bool quit(unsigned long window);

private:
    UserHome home_;
    QProcess process_;
};

} // namespace testx
