#include "support/Openers.h"

#include "framework/System.h"
#include "support/Wait.h"

#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testx {

QString desktopOpened()
{
    QFile f(qEnvironmentVariable("VITRASCOPE_TEST_OPENED"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

Openers::Openers()
    : state_(std::make_shared<State>())
{
    // The lambdas keep the State alive by this shared copy for as long as fw::System holds them.
    auto state = state_;
    fw::System::setDocumentOpenerForTests([state](const QString& path) {
        state->documents << path;
        return !state->refuse;
    });
    fw::System::setURLOpenerForTests([state](const QString& url) { state->urls << url; });
}

void Openers::handToTheDesktop()
{
    fw::System::setDocumentOpenerForTests({});
    fw::System::setURLOpenerForTests({});
}

DesktopOpenerFails::DesktopOpenerFails(const QString& whereTargetContains)
{
    qputenv("VITRASCOPE_TEST_OPENER_FAILS", whereTargetContains.toUtf8());
}

DesktopOpenerFails::~DesktopOpenerFails() { qunsetenv("VITRASCOPE_TEST_OPENER_FAILS"); }

namespace {
// Writes the line to whoever reads the FIFO; false when nobody does.
bool tell(const QString& fifo, const QByteArray& line)
{
    // With O_NONBLOCK, opening a FIFO for writing fails at once when nobody reads it, instead of
    // blocking.
    const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    // A short write counts as a failure.
    const bool whole = ::write(fd, line.constData(), size_t(line.size())) == line.size();
    ::close(fd);
    return whole;
}
} // namespace

DesktopOpenerHeld::DesktopOpenerHeld(const QString& whereTargetContains)
    : folder_(std::make_unique<QTemporaryDir>())
    , fifo_(folder_->filePath(QStringLiteral("ends")))
{
    if (::mkfifo(QFile::encodeName(fifo_).constData(), 0600) != 0)
        ADD_FAILURE() << "no FIFO " << fifo_.toStdString();
    qputenv("VITRASCOPE_TEST_OPENER_ENDS", fifo_.toUtf8());
    qputenv("VITRASCOPE_TEST_OPENER_HOLDS", whereTargetContains.toUtf8());
}

DesktopOpenerHeld::~DesktopOpenerHeld()
{
    qunsetenv("VITRASCOPE_TEST_OPENER_HOLDS");
    qunsetenv("VITRASCOPE_TEST_OPENER_ENDS");
    // A stand-in reads one line: enough for every one that may still wait.
    tell(fifo_, QByteArray("ok\n").repeated(64));
}

bool DesktopOpenerHeld::end(Ending how, int timeoutMs)
{
    // Success sends "ok", Killed sends "kill" and Failure sends "fail".
    const QByteArray line = how == Ending::Success ? "ok\n" : how == Ending::Killed ? "kill\n" : "fail\n";
    // The FIFO takes a line only once a stand-in has opened it.
    return waitUntil([&] { return tell(fifo_, line); }, timeoutMs);
}

Openers::~Openers()
{
    fw::System::setDocumentOpenerForTests({});
    fw::System::setURLOpenerForTests({});
}

} // namespace testx
