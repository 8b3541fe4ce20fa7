/*
 * Runs the built program as a child process on the test's X server and drives it from outside. The
 * constructor builds the environment from the test's UserHome and starts the program. mainWindow
 * then polls the X server until the titled window sits where start-up puts it, and quit presses
 * Cmd+Q and waits for the exit. The destructor kills whatever still runs.
 */
#include "support/RealProgram.h"

#include "app/VersionTitle.h"
#include "framework/System.h"
#include "support/Wait.h"
#include "support/X11Input.h"

#include <QFileInfo>
#include <QRect>
#include <QStringList>

namespace testx {

namespace {

constexpr const char* kMadeLocales[] = { "C.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8" };

} // namespace

QString RealProgram::madeLocalesMissing()
{
    QStringList missing;
    // A locale counts as made only when its LC_CTYPE file exists in the build folder's locale
    // tree.
    for (const char* locale : kMadeLocales)
        if (!QFileInfo::exists(QStringLiteral(VITRASCOPE_TEST_LOCALES "/%1/LC_CTYPE").arg(QLatin1String(locale))))
            missing << QString::fromLatin1(locale);
    if (missing.isEmpty())
        return QString();
    // For example, with only C.UTF-8 made, this names "fr_FR.UTF-8, de_DE.UTF-8" and the folder.
    return QStringLiteral("the build made no %1 in %2 (it needs localedef and the locale sources of the locales "
                          "package)")
        .arg(missing.join(QStringLiteral(", ")), QStringLiteral(VITRASCOPE_TEST_LOCALES));
}

RealProgram::RealProgram(const char* lang, Locales locales)
{
    home_.declineDocumentationPrompt();
    QProcessEnvironment env = home_.environment();
    // LC_ALL and LANGUAGE would take precedence over LANG, so they are removed.
    env.remove(QStringLiteral("LC_ALL"));
    env.remove(QStringLiteral("LANGUAGE"));
    env.insert(QStringLiteral("LANG"), QString::fromLatin1(lang));
    if (locales == Locales::OfItsLanguages)
        env.insert(QStringLiteral("LOCPATH"), QStringLiteral(VITRASCOPE_TEST_LOCALES));
    process_.setProcessEnvironment(env);
    process_.start(QStringLiteral(VITRASCOPE_BINARY), {});
}

RealProgram::~RealProgram()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        // The wait lets the killed process end before process_ and home_ are destroyed.
        process_.waitForFinished(5000);
    }
}

unsigned long RealProgram::mainWindow(Focus focus)
{
    // Only the left edge and the size are compared, not the top. With an available width of 1920,
    // the expected left edge is 1594.
    const QRect placed(fw::Screen::AvailableWidth() - 326, 0, 306, 346);
    unsigned long window = 0;
    const bool ready = waitUntil([&] {
        // The window is looked up again on each poll, because it may not exist yet.
        window = findWindowByPid(pid());
        const QRect g = geometryOnScreen(window);
        return windowName(window) == VersionTitle() && g.left() == placed.left() && g.size() == placed.size();
    }, 15000);
    // A window that never matches, or that cannot take the focus when asked, gives 0.
    if (!ready || (focus == Focus::Take && !giveFocus(window)))
        return 0;
    return window;
}

bool RealProgram::quit(unsigned long window)
{
    if (!giveFocus(window))
        return false;
    pressShortcut(QStringLiteral("Cmd+Q"));
    return waitUntil([&] { return process_.state() == QProcess::NotRunning; }, 10000);
}

} // namespace testx
