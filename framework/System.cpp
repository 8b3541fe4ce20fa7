#include "framework/System.h"

#include "framework/X11.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace fw {

namespace {
int g_beeps = 0;
std::function<void(const QString&)> g_urlOpener;
std::function<bool(const QString&)> g_documentOpener;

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

void ShowURL(const QString& url)
{
    if (url.isEmpty())
        return;
    if (g_urlOpener) {
        g_urlOpener(url);
        return;
    }
    QDesktopServices::openUrl(QUrl(url));
}

void setURLOpenerForTests(std::function<void(const QString&)> opener) { g_urlOpener = std::move(opener); }

bool OpenDocument(const QString& path)
{
    if (path.isEmpty())
        return false;
    if (g_documentOpener)
        return g_documentOpener(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void setDocumentOpenerForTests(std::function<bool(const QString&)> opener)
{
    g_documentOpener = std::move(opener);
}

QString DebugLogLine(const QString& message)
{
    constexpr qsizetype kMaxChars = 1000;
    QString line = message.left(kMaxChars);
    if (line.size() == kMaxChars && line.back().isHighSurrogate())
        line.chop(1);
    for (QChar& c : line)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QChar::ReplacementCharacter;
    return line;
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
