// Stand-ins for the desktop's openers of documents and web addresses while the object lives: what
// the program would open is written down, and the document opener can be made to fail. A test may
// hand them back to the desktop (to the stand-in of xdg-open that tests/support/with-x puts first
// on the PATH).
#pragma once
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace testx {

// What the stand-in of xdg-open that tests/support/with-x puts first on the PATH was asked to open
// by the programs that the tests start, one line each (the file that VITRASCOPE_TEST_OPENED names);
// empty before anything was opened.
QString desktopOpened();

// While the object lives, the stand-in of xdg-open fails for every target that contains the text,
// as xdg-open does without a program for it: it writes the target down all the same, says so on
// its standard error and ends with status 3.
class DesktopOpenerFails {
public:
    explicit DesktopOpenerFails(const QString& whereTargetContains);
    ~DesktopOpenerFails();
    DesktopOpenerFails(const DesktopOpenerFails&) = delete;
    DesktopOpenerFails& operator=(const DesktopOpenerFails&) = delete;
};

// While the object lives, the stand-in of xdg-open runs on for every target that contains the
// text, as xdg-open runs while the viewer that it started runs: it writes the target down, then
// waits until the test ends it. One still waiting when the object goes ends with success.
class DesktopOpenerHeld {
public:
    enum class Ending { Success, Failure, Killed };
    explicit DesktopOpenerHeld(const QString& whereTargetContains);
    ~DesktopOpenerHeld();
    DesktopOpenerHeld(const DesktopOpenerHeld&) = delete;
    DesktopOpenerHeld& operator=(const DesktopOpenerHeld&) = delete;

    // Ends the stand-in that waits (the first, if several do) as said; false when none waits by
    // the time-out.
    bool end(Ending how, int timeoutMs = 10000);

private:
    std::unique_ptr<QTemporaryDir> folder_;
    QString fifo_;
};

class Openers {
public:
    Openers();
    ~Openers();
    Openers(const Openers&) = delete;
    Openers& operator=(const Openers&) = delete;

    QStringList documents() const { return state_->documents; }
    QStringList urls() const { return state_->urls; }
    // The desktop refuses every document from now on (or takes them again).
    void refuseDocuments(bool refuse) { state_->refuse = refuse; }
    // From now on the program hands its documents and addresses to the desktop's opener itself.
    void handToTheDesktop();

private:
    struct State {
        QStringList documents, urls;
        bool refuse = false;
    };
    std::shared_ptr<State> state_;
};

} // namespace testx
