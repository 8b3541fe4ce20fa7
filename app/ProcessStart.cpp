#include "app/ProcessStart.h"

#include "app/App.h"
#include "app/CommandTable.h"
#include "app/MainMenuBar.h"
#include "app/Modules.h"
#include "app/VersionTitle.h"
#include "framework/Guard.h"
#include "framework/System.h"
#include "magnifier/FileTypes.h"
#include "magnifier/MW.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace ProcessStart {

namespace {
std::unique_ptr<App> g_app;

void _InitFileTypes() { MarnoSave::_Initialize(); }

void _NewAppInstance(std::unique_ptr<App>& app)
{
    app = std::make_unique<App>();
    app->Constructor();
    app->MenuBar = MainMenuBar::Instance();
    app->registerAsApplication();
}

void _MakeDefaultView() { MW::Instance(); }
} // namespace

void _EarlyStartup(std::unique_ptr<App>& app)
{
    _InitFileTypes();
    _NewAppInstance(app);
    CommandTable::Register(*app);
}

void _LateStartup() { _MakeDefaultView(); }

int _Main(int argc, char** argv)
{
    QString why;
    if (!fw::System::displayReachable(&why)) {
        std::fprintf(stderr, "vitrascope: %s. Vitrascope needs an X11 display.\n", qPrintable(why));
        return 1;
    }
    int status = 0;
    {
        QApplication qapp(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Vitrascope"));
        QApplication::setApplicationVersion(VersionNumbers());
        QApplication::setQuitOnLastWindowClosed(false);
        Modules::Initialize();

        fw::guard([] {
            _EarlyStartup(g_app);
            _LateStartup();
        });
        // The application's Open event, once the event loop runs.
        QTimer::singleShot(0, [] {
            if (App::Exists())
                fw::guard([] { App::Instance().Event_Open(); });
        });
        status = QApplication::exec();

        MW::Destroy();
        Modules::Release();
        g_app.reset();
    }
    return status;
}

} // namespace ProcessStart
