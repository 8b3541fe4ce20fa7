// The program's updater: it logs the update framework's events to the debug log and to the event
// log window's list. The program has one, SparkleModule::Sparkle.
#pragma once
#include "plugins/SUUpdaterMBS.h"

class TSUUpdater : public SUUpdaterMBS {
public:
    TSUUpdater() = default;
    ~TSUUpdater() override;

    void Event_didFindValidUpdate(SUAppcastItemMBSPtr item) override;
    void Event_didFinishLoadingAppcast(SUAppcastMBSPtr appcast) override;
    void Event_updaterDidNotFindUpdate() override;
    void Event_willInstallUpdate(SUAppcastItemMBSPtr item) override;
    // The update's page, opened as the program opens its other addresses: a message in the
    // language in force names it when nothing opens it.
    void OpenPage(const QString& url) override;

    // Warns when the class's own version is below the one it expects (with its versions, never).
    void CheckVersion();

private:
    // One row: a line of the debug log and a new last row of WEventLog's list.
    void log(const QString& message);
};
