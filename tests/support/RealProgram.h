// The real program, started as a process on the test's X server with LANG set to a locale (and no
// LC_ALL or LANGUAGE to override it), as a user of the test's own who declined the documentation
// prompt. The destructor kills it if it still runs.
#pragma once
#include "support/UserHome.h"

#include <QProcess>

namespace testx {

class RealProgram {
public:
    explicit RealProgram(const char* lang);
    ~RealProgram();
    RealProgram(const RealProgram&) = delete;
    RealProgram& operator=(const RealProgram&) = delete;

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
