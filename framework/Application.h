// The application object of the framework: its events, its menu bar, its commands bound by menu
// item name, and the quit request. The program derives its own application class from it.
#pragma once
#include "framework/Menu.h"

#include <QString>
#include <exception>
#include <functional>
#include <map>
#include <memory>

namespace fw {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The registered application object, or null before registration.
    static Application* Current();
    void registerAsApplication();

    std::shared_ptr<MenuItem> MenuBar;
    // The version as the program spells it in full ("2.0.1 (Build 12)").
    QString LongVersion;

    virtual void Event_Open() {}
    virtual bool Event_CancelClose() { return false; }
    virtual bool Event_UnhandledException(const std::exception&) { return false; }
    virtual void Event_Activate() {}
    virtual void Event_Deactivate() {}

    // Command table: the handler of a menu item, bound by the item's name.
    void registerHandler(const QString& itemName, std::function<void()> handler);
    bool hasHandler(const QString& itemName) const;
    const std::map<QString, std::function<void()>>& handlers() const { return handlers_; }
    // Runs the handler bound to the item under the exception guard; false when there is none.
    bool invokeHandler(const QString& itemName);

    // Asks the framework to end the event loop with the exit code.
    static void Quit(int exitCode);

private:
    std::map<QString, std::function<void()>> handlers_;
};

} // namespace fw
