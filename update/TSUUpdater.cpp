/*
 * Logs the update framework's events. Each handler passes its event name to log, and the
 * valid-update handler also passes the item's title, version and signature. log writes the same
 * text to the debug log and as a new last row of the event log window's list. The destructor
 * releases the updater first.
 */
#include "update/TSUUpdater.h"

#include "framework/System.h"
#include "localisation/OpenAddress.h"
#include "update/UpdateGlobals.h"
#include "update/WEventLog.h"

TSUUpdater::~TSUUpdater()
{
    // No event may reach this object while it is taken apart.
    releaseUpdater();
}

void TSUUpdater::Event_didFindValidUpdate(SUAppcastItemMBSPtr item)
{
    log(QStringLiteral("didFindValidUpdate"));
    // An event without its item logs empty texts.
    const SUAppcastItemMBS none{ QString(), QString(), QString() };
    // The reference points at the item, or at the local empty item, which lives until the method
    // returns.
    const SUAppcastItemMBS& found = item ? *item : none;
    log(QStringLiteral("Title: ") + found.title());
    log(QStringLiteral("Version: ") + found.displayVersionString());
    log(QStringLiteral("DSA Signature: ") + found.DSASignature());
}

void TSUUpdater::Event_didFinishLoadingAppcast(SUAppcastMBSPtr) { log(QStringLiteral("didFinishLoadingAppcast")); }

void TSUUpdater::Event_updaterDidNotFindUpdate() { log(QStringLiteral("updaterDidNotFindUpdate")); }

void TSUUpdater::Event_willInstallUpdate(SUAppcastItemMBSPtr) { log(QStringLiteral("willInstallUpdate")); }

void TSUUpdater::OpenPage(const QString& url) { DuzudBasic::OpenAddress(url); }

void TSUUpdater::CheckVersion()
{
    UpdateGlobals::CheckClassVersion(QStringLiteral("TSUUpdater version: ("), QStringLiteral("2.0.0"),
                                     QStringLiteral("2.0.0"));
}

void TSUUpdater::log(const QString& message)
{
    fw::System::DebugLog(message);
    WEventLog::Instance().List()->AddRow(message);
}
