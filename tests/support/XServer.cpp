/*
 * Starts Xvfb, reads the display number it announces, and checks with xdotool that the server
 * answers before optionally starting openbox on it. An empty display name after construction means
 * the start failed; every xdotool call runs against that name through DISPLAY.
 */
#include "support/XServer.h"

#include "support/Wait.h"

#include <QProcessEnvironment>

namespace testx {

XServer::XServer(const Options& options)
{
    // Xvfb chooses a free display and writes its number to its standard output. It must not reset
    // when its last client leaves: a program connecting while it resets is refused.
    QStringList args = { "-displayfd", "1",       "-screen", "0",  QStringLiteral("1280x800x%1").arg(options.depth),
                         "-nolisten",  "tcp",     "-noreset", "-ac", "+extension", "XTEST" };
    // Turning MIT-SHM off makes clients fall back to the path they use for a remote display.
    if (!options.sharedMemory)
        args << "-extension" << "MIT-SHM";
    server_.start(QStringLiteral("Xvfb"), args);
    QByteArray number;
    // Output can arrive in pieces, so it is gathered until a full line comes or Xvfb exits early.
    const bool announced = waitUntil([&] {
        number += server_.readAllStandardOutput();
        return number.contains('\n') || server_.state() == QProcess::NotRunning;
    }, 10000);
    if (!announced || !number.contains('\n'))
        return;
    // An announced "5\n" becomes ":5".
    display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    // The server answers, and it is this one.
    xdotoolUntil({ "getmouselocation" }, true, 5000);
    // Xvfb exiting during the probe means no server of ours is behind the name, so started() must
    // report false.
    if (server_.state() != QProcess::Running) {
        display_.clear();
        return;
    }
    if (!options.windowManager)
        return;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    windowManager_.setProcessEnvironment(env);
    windowManager_.start(QStringLiteral("openbox"), { "--sm-disable" });
}

XServer::~XServer()
{
    windowManager_.kill();
    windowManager_.waitForFinished(5000);
    kill();
}

void XServer::kill()
{
    // A second call, from the destructor after an explicit kill(), returns here.
    if (server_.state() == QProcess::NotRunning)
        return;
    server_.kill();
    server_.waitForFinished(5000);
}

QString XServer::xdotool(const QStringList& args, int timeoutMs, bool* ok) const
{
    if (ok)
        *ok = false;
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral("xdotool"), args);
    // A hung xdotool is killed so that the next try starts fresh.
    if (!waitUntil([&] { return tool.state() == QProcess::NotRunning; }, timeoutMs)) {
        tool.kill();
        tool.waitForFinished(2000);
        return QString();
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return QString();
    if (ok)
        *ok = true;
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

QString XServer::xdotoolUntil(const QStringList& args, bool outputWanted, int timeoutMs) const
{
    QString out;
    waitUntil([&] {
        bool ok = false;
        out = xdotool(args, 2000, &ok);
        // With no output wanted, any successful exit ends the wait.
        return ok && (!outputWanted || !out.isEmpty());
    }, timeoutMs);
    return out;
}

} // namespace testx
