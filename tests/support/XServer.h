// An X server of the test's own (Xvfb, 1280 x 800, with the openbox window manager unless asked
// otherwise), apart from the one that the test program runs on: a test can take it away from under
// a program that it started there, or run a program on a server unlike its own. The constructor
// starts it; kill() or the destructor stops it.
#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testx {

class XServer {
public:
    struct Options {
        int depth = 24;
        // Without it, the server shares no memory with its clients (as a remote display).
        bool sharedMemory = true;
        bool windowManager = true;
    };
    explicit XServer(const Options& options);
    XServer()
        : XServer(Options{})
    {
    }
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // The server runs and takes clients.
    bool started() const { return !display_.isEmpty(); }
    // Its display name, ":N".
    QString display() const { return display_; }
    // Kills the server at once, as a crash or the end of the session does.
    void kill();
    // Runs xdotool on this display; its standard output, or an empty text when it fails or has not
    // ended by the time-out (then it is killed). *ok, when given, says whether it succeeded.
    QString xdotool(const QStringList& args, int timeoutMs = 5000, bool* ok = nullptr) const;
    // Runs xdotool again and again until it succeeds with some output (or no output is asked for),
    // or the time-out; its last output.
    QString xdotoolUntil(const QStringList& args, bool outputWanted, int timeoutMs = 15000) const;

private:
    QProcess server_;
    QProcess windowManager_;
    QString display_;
};

} // namespace testx
