/*
 * Starts the process in a fixed order: check the display, build the Qt application, run the
 * start-up steps through RunStartup, then the event loop, then tear down. `g_app` holds the
 * application object from `_EarlyStartup` to the end. File types are set up before that object is
 * made, and the command table after it. Teardown runs in reverse while `qapp` is still in scope,
 * and the display-loss guard is released last.
 */
#include "app/ProcessStart.h"

#include "app/App.h"
#include "app/CommandTable.h"
#include "app/MainMenuBar.h"
#include "app/Modules.h"
#include "app/VersionTitle.h"
#include "framework/DisplayLoss.h"
#include "framework/Guard.h"
#include "framework/System.h"
#include "magnifier/FileTypes.h"
#include "magnifier/MW.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace ProcessStart {

namespace {
// Reset inside the scope of `qapp`, so the application object goes before the QApplication does.
std::unique_ptr<App> g_app;

void _InitFileTypes() { MarnoSave::_Initialize(); }

void _NewAppInstance(std::unique_ptr<App>& app)
{
    app = std::make_unique<App>();
    app->Constructor();
    app->MenuBar = MainMenuBar::Instance();
    app->registerAsApplication();
}

// The main window, hidden until the start-up has given it its place and size.
void _MakeDefaultView() { MW::MakeHidden(); }

int StartFailure(const std::exception& e)
{
    if (App::Exists()) {
        fw::reportUnhandledException(e);
        // Status 0 lets `_Main` go on to the event loop with every step that ran before the
        // failure.
        return 0;
    }
    std::fprintf(stderr, "vitrascope: the program could not start: %s\n", e.what());
    return 1;
}
} // namespace

void _EarlyStartup(std::unique_ptr<App>& app)
{
    _InitFileTypes();
    _NewAppInstance(app);
    CommandTable::Register(*app);
}

void _LateStartup() { _MakeDefaultView(); }

int RunStartup(const std::function<void()>& steps)
{
    try {
        steps();
    } catch (const std::exception& e) {
        return StartFailure(e);
    } catch (...) {
        // A throw that is not a std::exception is wrapped, so both paths have a message to report.
        return StartFailure(std::runtime_error("unknown exception"));
    }
    return 0;
}

int _Main(int argc, char** argv)
{
    fw::System::KeepLargeBlocksApart();
    QString why;
    // Without a display no QApplication is built, and the process ends with status 1.
    if (!fw::System::displayReachable(&why)) {
        std::fprintf(stderr, "vitrascope: %s. Vitrascope needs an X11 display.\n", qPrintable(why));
        return 1;
    }
    int status = 0;
    {
        QApplication qapp(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Vitrascope"));
        QApplication::setApplicationVersion(VersionNumbers());
        // The program keeps running with no window shown; it ends only through an explicit quit.
        QApplication::setQuitOnLastWindowClosed(false);
        // Losing the display ends the program at once, whatever it is doing.
        fw::DisplayLoss::Guard("vitrascope: the connection to the X display is lost; the program ends.");

        status = RunStartup([] {
            Modules::Initialize();
            _EarlyStartup(g_app);
            _LateStartup();
        });
        if (status == 0) {
            // The application's Open event, once the event loop runs.
            QTimer::singleShot(0, [] {
                if (App::Exists())
                    fw::guard([] { App::Instance().Event_Open(); });
            });
            status = QApplication::exec();
        }

        MW::Destroy();
        Modules::Release();
        g_app.reset();
    }
    // Released only after `qapp` is gone, so the guard covers the whole life of the display
    // connection.
    fw::DisplayLoss::Release();
    return status;
}

} // namespace ProcessStart
