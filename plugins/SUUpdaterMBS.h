// The updater class over the update framework, the module "Sparkle.so" in the folder
// "Sparkle.framework". LoadFramework loads the module once, by its absolute path; an updater then
// checks for a newer version of the running application (its name and version are the
// application's) and reports the framework's events to its handlers, on the main thread, from
// the event loop. The framework shows its own windows.
//
// Failures of the framework raise NSExceptionMBS. Destroying an updater ends its check at once:
// no event of it arrives afterwards.
#pragma once
#include "plugins/SUAppcastItemMBS.h"
#include "plugins/SUAppcastMBS.h"

#include <QString>

struct vsu_updater;

class SUUpdaterMBS {
public:
    // Loads the framework in that folder: true when its module loads, speaks this program's
    // interface version and its configuration names a usable feed address. A relative path is
    // refused, and so is a module that another user could have put there or that is not a whole
    // shared object (see ModuleFile); the reason goes to standard error. A framework that loaded stays loaded; a later call with another folder replaces it
    // for the updaters created afterwards.
    static bool LoadFramework(const QString& frameworkFolder);

    // An updater of the running application; NSExceptionMBS when no framework is loaded or the
    // framework cannot make one.
    SUUpdaterMBS();
    virtual ~SUUpdaterMBS();
    SUUpdaterMBS(const SUUpdaterMBS&) = delete;
    SUUpdaterMBS& operator=(const SUUpdaterMBS&) = delete;

    // The check that the user sees (the framework's windows).
    void checkForUpdates();
    // The check without windows: only the events.
    void checkForUpdateInformation();

protected:
    // The framework's events; each runs under the exception guard.
    virtual void Event_didFindValidUpdate(SUAppcastItemMBSPtr) {}
    virtual void Event_didFinishLoadingAppcast(SUAppcastMBSPtr) {}
    virtual void Event_updaterDidNotFindUpdate() {}
    virtual void Event_willInstallUpdate(SUAppcastItemMBSPtr) {}
    // The framework's page button: hands the page of the update found (a web address) to the
    // user's browser. This one says nothing when no browser opens it; the program's updater names
    // the address in a message then.
    virtual void OpenPage(const QString& url);
    // Ends the check and lets the framework's updater go; called by the destructor, and by a
    // derived class's destructor so that no event reaches it while it is taken apart.
    void releaseUpdater();

private:
    void check(bool interactive);
    struct Host;
    vsu_updater* updater_ = nullptr;
    const struct SparkleFunctions* functions_ = nullptr;
};
