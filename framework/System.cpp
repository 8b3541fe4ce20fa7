#include "framework/System.h"

#include "framework/Guard.h"
#include "framework/X11.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <set>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace fw {

namespace {
int g_beeps = 0;
std::function<void(const QString&)> g_urlOpener;
std::function<bool(const QString&)> g_documentOpener;

// How long after its start a failure of the opener means that it opened nothing. An opener fails
// at once when it has nothing to open with (no program for that kind, no such file): xdg-open
// takes about a second to find that it has no program for a PDF file (it tries a dozen browsers
// first), and up to 9 s on a machine loaded three times over. One that ends later has started the
// program that shows the target: the generic xdg-open waits for it, so that its status is that
// program's (a viewer killed, or ending with an error, minutes after it showed the document),
// which says nothing of the opening.
constexpr int kFailureWindowMs = 30000;
int g_failureWindowMs = kFailureWindowMs;

// The openers started and not yet ended, each deleted when it ends. The program never ends one
// itself: one still running when the program quits is left to run on (it may be the user's
// viewer), its object held here to the end rather than lost, so this list is never freed.
std::set<QProcess*>& runningOpeners()
{
    static auto* running = new std::set<QProcess*>;
    return *running;
}

// Starts xdg-open on the target without waiting for it; its exit status, when it comes soon,
// tells whether it opened it.
bool startOpener(const QString& target, std::function<void()> failedLater)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty() || !QCoreApplication::instance())
        return false;
    auto* p = new QProcess;
    p->setProgram(opener);
    p->setArguments({ target });
    // It says what goes wrong where the program does, and reads nothing. No pipe joins it to the
    // program, so that the viewer it starts outlives the program safely.
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    p->setStandardInputFile(QProcess::nullDevice());
    auto ended = [p, failedLater](bool failed) {
        runningOpeners().erase(p);
        p->deleteLater();
        if (failed && failedLater)
            guard(failedLater);
    };
    QElapsedTimer running;
    running.start();
    QObject::connect(p, &QProcess::finished, p, [ended, running](int code, QProcess::ExitStatus status) {
        ended((status != QProcess::NormalExit || code != 0) && running.elapsed() < g_failureWindowMs);
    });
    QObject::connect(p, &QProcess::errorOccurred, p, [ended](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            ended(true);
    });
    runningOpeners().insert(p);
    p->start();
    return true;
}

QScreen* mainScreen()
{
    return QGuiApplication::primaryScreen();
}
} // namespace

namespace System {
QPoint MousePosition() { return Glance().MousePosition(); }

Glance::Glance()
    : glance_(std::make_unique<x11::Glance>())
{
}

Glance::~Glance() = default;

QPoint Glance::MousePosition()
{
    // Asked on the program's own connection to the display, which keeps the toolkit's event thread
    // out of it; through the toolkit where the toolkit scales the display's pixels.
    const QScreen* screen = mainScreen();
    int x = 0, y = 0;
    if (screen && screen->devicePixelRatio() == 1.0 && glance_->pointer(x, y))
        return QPoint(x, y);
    return QCursor::pos();
}

uint32_t Glance::KeysDown(std::initializer_list<int> keyCodes) { return glance_->keysDown(keyCodes); }

bool displayReachable(QString* why) { return x11::displayReachable(why); }

void KeepLargeBlocksApart()
{
#ifdef __GLIBC__
    // The C library's own first threshold; setting it stops it from moving.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

bool ShowURL(const QString& url, std::function<void()> failedLater)
{
    if (url.isEmpty())
        return false;
    if (g_urlOpener) {
        g_urlOpener(url);
        return true;
    }
    return startOpener(url, std::move(failedLater));
}

void setURLOpenerForTests(std::function<void(const QString&)> opener) { g_urlOpener = std::move(opener); }

bool OpenDocument(const QString& path, std::function<void()> failedLater)
{
    if (path.isEmpty())
        return false;
    if (g_documentOpener)
        return g_documentOpener(path);
    return startOpener(path, std::move(failedLater));
}

void setDocumentOpenerForTests(std::function<bool(const QString&)> opener)
{
    g_documentOpener = std::move(opener);
}

void setOpenerFailureWindowForTests(int milliseconds)
{
    g_failureWindowMs = milliseconds > 0 ? milliseconds : kFailureWindowMs;
}

int openersRunning() { return int(runningOpeners().size()); }

QString DebugLogLine(const QString& message)
{
    constexpr qsizetype kMaxChars = 1000;
    QString line = message.left(kMaxChars);
    if (line.size() == kMaxChars && line.back().isHighSurrogate())
        line.chop(1);
    // Control and format characters (a right-to-left override turns the rest of a line around)
    // and line breaks, each code point of them one replacement character.
    QString out;
    out.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        char32_t c = line.at(i).unicode();
        const bool pair = line.at(i).isHighSurrogate() && i + 1 < line.size() && line.at(i + 1).isLowSurrogate();
        if (pair)
            c = QChar::surrogateToUcs4(line.at(i), line.at(i + 1));
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Other_Control || category == QChar::Other_Format || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            out += QChar(QChar::ReplacementCharacter);
        else
            out += QStringView(line).mid(i, pair ? 2 : 1);
        i += pair ? 1 : 0;
    }
    return out;
}

void DebugLog(const QString& message) { qInfo().noquote() << DebugLogLine(message); }
} // namespace System

namespace Keyboard {
bool AsyncKeyDown(int keyCode) { return System::Glance().KeysDown({ keyCode }) & 1u; }
} // namespace Keyboard

namespace Screen {
int AvailableLeft() { return mainScreen() ? mainScreen()->availableGeometry().left() : 0; }
int AvailableTop() { return mainScreen() ? mainScreen()->availableGeometry().top() : 0; }
int AvailableWidth() { return mainScreen() ? mainScreen()->availableGeometry().width() : 0; }
int AvailableHeight() { return mainScreen() ? mainScreen()->availableGeometry().height() : 0; }
QRect AvailableRect() { return mainScreen() ? mainScreen()->availableGeometry() : QRect(); }
int Width() { return mainScreen() ? mainScreen()->geometry().width() : 0; }
int Height() { return mainScreen() ? mainScreen()->geometry().height() : 0; }
int Depth() { return mainScreen() ? mainScreen()->depth() : 24; }
} // namespace Screen

void Beep()
{
    ++g_beeps;
    QApplication::beep();
}

int beepCount() { return g_beeps; }

} // namespace fw
