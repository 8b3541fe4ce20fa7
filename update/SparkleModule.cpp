/*
 * Drives the update framework. InitSparkle locates Sparkle.framework beside the executable, loads
 * it, builds the shared updater and may start a check. Its failure paths clear gSparkleOn unless
 * an updater already exists. CheckUpdate and VerifieMiseAJour start checks through that updater,
 * and CheckUpdate retries once after a network refresh. Initialize and Release reset the module's
 * flags and texts and destroy the updater before the update windows. Framework exceptions are
 * caught and shown in message boxes rather than passed on.
 */
#include "update/SparkleModule.h"

#include "framework/Application.h"
#include "framework/Exceptions.h"
#include "framework/MessageBox.h"
#include "framework/Network.h"
#include "plugins/NSExceptionMBS.h"
#include "plugins/SUUpdaterMBS.h"
#include "update/CheckStartPrefs.h"
#include "update/TSUUpdater.h"
#include "update/UpdateDlg.h"
#include "update/WEventLog.h"
#include "update/WLoadUpdate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace SparkleModule {

namespace {

// When set, this replaces the real executable path in FrameworkLocation, and an empty string
// simulates a folder that cannot be found.
std::optional<QString> g_executableForTests;

// The child "Sparkle.framework" of the folder that holds the executable; an empty text when the
// executable's folder cannot be found.
QString FrameworkLocation()
{
    const QString executable = g_executableForTests ? *g_executableForTests : QCoreApplication::applicationFilePath();
    if (executable.isEmpty())
        return QString();
    const QFileInfo file(executable);
    const QDir folder = file.absoluteDir();
    if (!folder.exists())
        return QString();
    return folder.absoluteFilePath(QStringLiteral("Sparkle.framework"));
}

// The framework is loaded and the updater exists: a true flag without an updater counts as not
// loaded.
TSUUpdater* LoadedUpdater() { return gSparkleOn ? Sparkle.get() : nullptr; }

void StartCheck(TSUUpdater& updater, bool interactive)
{
    if (interactive)
        updater.checkForUpdates();
    else
        updater.checkForUpdateInformation();
}

void ShowCheckUpdateItem(bool visible)
{
    fw::Application& app = fw::deref(fw::Application::Current(), "no application object");
    fw::deref(app.MenuBar, "the application has no menu bar").Item(QStringLiteral("MenuCheckUpdate"))->setVisible(visible);
}

} // namespace

void InitSparkle()
{
    // The flag is set before loading, and each failure path below clears it, except an exception
    // raised after the updater was made.
    gSparkleOn = true;
    try {
        const QString location = FrameworkLocation();
        if (location.isEmpty()) {
            gSparkleOn = false;
            fw::MsgBox(QStringLiteral("Nil folder item"));
            return;
        }
        if (!SUUpdaterMBS::LoadFramework(location)) {
            fw::MsgBox(StrSparkleInitError);
            gSparkleOn = false;
            return;
        }
        Sparkle = std::make_shared<TSUUpdater>();
        Sparkle->CheckVersion();
        if (CheckAtStart)
            Sparkle->checkForUpdates();
        // gSparkleOn is still true at this point, so the check-update menu item is shown.
        ShowCheckUpdateItem(gSparkleOn);
    } catch (const NSExceptionMBS& e) {
        // Without an updater the framework counts as not loaded.
        if (!Sparkle)
            gSparkleOn = false;
        fw::MsgBox(e.message());
    }
}

void CheckUpdate(bool interactive)
{
    try {
        // The network test comes first, so no updater is touched while offline.
        if (!fw::Network::IsConnected()) {
            fw::MsgBox(StrNotWebConnected);
            return;
        }
        if (TSUUpdater* updater = LoadedUpdater()) {
            StartCheck(*updater, interactive);
            return;
        }
        // With no loaded updater, the application's network refresh runs when one is set, and the
        // lookup is repeated before the init error is reported.
        if (RefreshNetworkInterface)
            RefreshNetworkInterface();
        if (TSUUpdater* updater = LoadedUpdater()) {
            StartCheck(*updater, interactive);
            return;
        }
        fw::MsgBox(StrSparkleInitError);
    } catch (const NSExceptionMBS& e) {
        fw::MsgBox(e.message());
    }
}

void VerifieMiseAJour()
{
    try {
        CheckUpdate(true);
    } catch (const NSExceptionMBS& e) {
        fw::MsgBox(e.message());
    }
}

void Initialize()
{
    // Release runs first, so the updater and windows of a previous run are gone before the flags
    // are reset.
    Release();
    CheckAtStart = CheckAtStartDefault;
    gSparkleOn = false;
    g_executableForTests.reset();
    // The downloader values and the update texts listed here are emptied, ready for the language
    // chain to fill them again.
    for (QString* s : { &LoadedFile, &SetupName, &UpdateExt, &StrLoadingUpdate, &StrSparkleInitError,
                        &StrNotWebConnected, &StrVersionNumbers, &StrBadFormat, &StrOr, &StrWebPatient,
                        &StrTheSearch, &StrNotASuccess, &StrDescriptionFile, &StrWasNotFound,
                        &StrDownloadNoSuccess, &StrDownloadSuccess })
        s->clear();
}

void Release()
{
    // The updater goes first: its check ends and its events stop before anything else goes.
    Sparkle.reset();
    WEventLog::Destroy();
    UpdateDlg::Destroy();
    WLoadUpdate::Destroy();
}

void setExecutableFileForTests(std::optional<QString> path) { g_executableForTests = std::move(path); }

} // namespace SparkleModule
