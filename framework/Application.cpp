/*
 * Keeps one registered application object in a file-level pointer that registration sets and the
 * destructor clears, and wires that object to the framework: window stacking and screen-fit
 * watching, the dialog font, exception reports and Qt activation changes all reach its virtual
 * events. Menu commands go through a name-to-handler table whose handlers run under the exception
 * guard.
 */
#include "framework/Application.h"

#include "framework/Guard.h"
#include "framework/Stacking.h"
#include "framework/Window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>

namespace fw {

namespace {
Application* g_current = nullptr;
} // namespace

Application::Application() = default;

Application::~Application()
{
    // Cleared only when this object is the registered one, so destroying another instance leaves
    // the registration in place.
    if (g_current == this)
        g_current = nullptr;
}

Application* Application::Current() { return g_current; }

void Application::registerAsApplication()
{
    g_current = this;
    Stacking::WatchWindows();
    WatchScreenFit();
    // The program's windows and dialogs show their captions in the dialogs' face.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setFont(DialogFace());
    // The callbacks look up Current() on each call instead of capturing this, so once the object
    // is destroyed they answer false or do nothing.
    setUnhandledExceptionHandler([](const std::exception& e) {
        Application* a = Application::Current();
        return a ? a->Event_UnhandledException(e) : false;
    });
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QObject::connect(gui, &QGuiApplication::applicationStateChanged, gui, [](Qt::ApplicationState s) {
            Application* a = Application::Current();
            if (!a)
                return;
            if (s == Qt::ApplicationActive)
                guard([a] { a->Event_Activate(); });
            else if (s == Qt::ApplicationInactive)
                guard([a] { a->Event_Deactivate(); });
        });
    }
}

void Application::registerHandler(const QString& itemName, std::function<void()> handler)
{
    handlers_[itemName] = std::move(handler);
}

bool Application::hasHandler(const QString& itemName) const { return handlers_.count(itemName) != 0; }

bool Application::invokeHandler(const QString& itemName)
{
    auto it = handlers_.find(itemName);
    // An entry bound to an empty function counts as absent here, although hasHandler still reports
    // it.
    if (it == handlers_.end() || !it->second)
        return false;
    // The copy keeps the function alive while it runs, even if the handler re-registers its own
    // name and so replaces the map entry.
    auto handler = it->second;
    guard([&] { handler(); });
    return true;
}

void Application::Quit(int exitCode)
{
    QCoreApplication::exit(exitCode);
}

} // namespace fw
