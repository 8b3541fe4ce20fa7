// Stand-ins for the desktop's openers of documents and web addresses while the object lives: what
// the program would open is written down, and the document opener can be made to fail. A test may
// hand them back to the desktop (to the stand-in of xdg-open that tests/support/with-x puts first
// on the PATH).
#pragma once
#include <QStringList>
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
