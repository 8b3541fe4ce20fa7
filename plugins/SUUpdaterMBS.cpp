/*
 * Loads the update module by absolute path after checks on its folder and file, looks up its five
 * entry points into a SparkleFunctions record and makes that record the current one. Each updater
 * binds to the record that is current when it is built. It hands the module the static Host
 * callbacks, with itself as their context, so the module's events come back as the virtual Event_
 * calls. Records are kept in a process-wide list and never freed, so a record pointer stays valid
 * after a later load replaces it.
 */
#include "plugins/SUUpdaterMBS.h"

#include "framework/Guard.h"
#include "framework/System.h"
#include "plugins/ModuleFile.h"
#include "plugins/NSExceptionMBS.h"
#include "plugins/sparkle/SparkleInterface.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <dlfcn.h>
#include <memory>
#include <vector>

// The module's functions, found by name once it is loaded.
struct SparkleFunctions {
    QString folder;
    vsu_interface_version_fn interfaceVersion = nullptr;
    vsu_check_configuration_fn checkConfiguration = nullptr;
    vsu_updater_create_fn create = nullptr;
    vsu_check_for_updates_fn checkForUpdates = nullptr;
    vsu_updater_destroy_fn destroy = nullptr;
};

namespace {

// Looked up only inside the given folder, never through the loader's search path.
const char kModuleName[] = "Sparkle.so";

// Frameworks that loaded stay loaded for the life of the process (objects of theirs may live on).
std::vector<std::unique_ptr<SparkleFunctions>>& loaded()
{
    static std::vector<std::unique_ptr<SparkleFunctions>> frameworks;
    return frameworks;
}
// Points into an entry of loaded(); entries are never removed, so this stays valid for the
// process's life.
const SparkleFunctions* g_current = nullptr;

// Every refusal goes only to standard error; LoadFramework's caller sees just false.
void refuse(const QString& folder, const QString& why)
{
    std::fprintf(stderr, "vitrascope: the update framework in %s is not used: %s\n", qPrintable(folder),
                 qPrintable(why));
}

// Fills into with the symbol's address cast to the function type; false, with into null, when the
// module has no such name.
template <class F>
bool find(void* module, const char* name, F& into)
{
    into = reinterpret_cast<F>(dlsym(module, name));
    return into != nullptr;
}

QString fromBuffer(const char* buffer) { return QString::fromUtf8(buffer); }

} // namespace

// Static trampolines matching the module's plain-C callback types: each casts the context back to
// the updater that registered it and runs the handler under fw::guard, so a handler's exception
// does not cross into the module.
struct SUUpdaterMBS::Host {
    static SUUpdaterMBS& self(void* context) { return *static_cast<SUUpdaterMBS*>(context); }
    static QString text(const char* s) { return s ? QString::fromUtf8(s) : QString(); }
    static SUAppcastItemMBSPtr item(const vsu_item* i)
    {
        // A null item still yields an object, with empty title, version and signature, so handlers
        // never receive null.
        if (!i)
            return std::make_shared<SUAppcastItemMBS>(QString(), QString(), QString());
        return std::make_shared<SUAppcastItemMBS>(text(i->title), text(i->display_version), text(i->dsa_signature));
    }
    static void finishedLoading(void* context, const vsu_appcast* appcast)
    {
        fw::guard([&] {
            // A null feed is reported as one with zero items.
            self(context).Event_didFinishLoadingAppcast(std::make_shared<SUAppcastMBS>(appcast ? appcast->item_count : 0));
        });
    }
    static void foundUpdate(void* context, const vsu_item* i)
    {
        fw::guard([&] { self(context).Event_didFindValidUpdate(item(i)); });
    }
    static void noUpdate(void* context)
    {
        fw::guard([&] { self(context).Event_updaterDidNotFindUpdate(); });
    }
    static void willInstall(void* context, const vsu_item* i)
    {
        fw::guard([&] { self(context).Event_willInstallUpdate(item(i)); });
    }
    static void openUrl(void* context, const char* url)
    {
        fw::guard([&] { self(context).OpenPage(text(url)); });
    }
};

bool SUUpdaterMBS::LoadFramework(const QString& frameworkFolder)
{
    const QFileInfo folder(frameworkFolder);
    if (frameworkFolder.isEmpty() || folder.isRelative()) {
        refuse(frameworkFolder, QStringLiteral("its location is not an absolute path"));
        return false;
    }
    const QString path = QDir(folder.absoluteFilePath()).filePath(QString::fromLatin1(kModuleName));
    // A folder already current is accepted at once, without repeating the checks, the load or the
    // configuration check.
    if (g_current && g_current->folder == folder.absoluteFilePath())
        return true;
    if (!QFileInfo(path).isFile()) {
        refuse(frameworkFolder, QStringLiteral("there is no module ") + path);
        return false;
    }
    // The module's code runs as it is loaded, before anything of it can be checked: only a module
    // that no other user can have put there, and a whole one.
    QString unsafe = ModuleFile::UnsafeReason(folder.absoluteFilePath(), path,
                                              QDir(folder.absoluteFilePath()).filePath(QStringLiteral("updater.conf")));
    // The whole-object check runs only when the ownership check found nothing, so the first reason
    // found is the one reported.
    if (unsafe.isEmpty())
        unsafe = ModuleFile::NotWholeSharedObject(path);
    if (!unsafe.isEmpty()) {
        refuse(frameworkFolder, unsafe);
        return false;
    }
    // RTLD_NOW resolves every symbol at load, so a module with unresolved references fails here
    // instead of later in a call.
    void* module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = dlerror();
        refuse(frameworkFolder, why ? QString::fromLocal8Bit(why) : QStringLiteral("the module does not load"));
        return false;
    }
    auto f = std::make_unique<SparkleFunctions>();
    f->folder = folder.absoluteFilePath();
    if (!find(module, "vsu_interface_version", f->interfaceVersion)
        || !find(module, "vsu_check_configuration", f->checkConfiguration)
        || !find(module, "vsu_updater_create", f->create) || !find(module, "vsu_check_for_updates", f->checkForUpdates)
        || !find(module, "vsu_updater_destroy", f->destroy)) {
        // On any later refusal the handle is closed, and nothing of this module is recorded.
        dlclose(module);
        refuse(frameworkFolder, QStringLiteral("the module lacks the updater's functions"));
        return false;
    }
    if (const int version = f->interfaceVersion(); version != VSU_INTERFACE_VERSION) {
        dlclose(module);
        refuse(frameworkFolder, QStringLiteral("the module speaks interface %1, not %2").arg(version).arg(VSU_INTERFACE_VERSION));
        return false;
    }
    // Zeroed, so the buffer holds a terminated string even when the module writes nothing into it.
    char error[512] = {};
    if (!f->checkConfiguration(QFile::encodeName(f->folder).constData(), error, sizeof error)) {
        dlclose(module);
        refuse(frameworkFolder, fromBuffer(error));
        return false;
    }
    // Published only after every check has passed; updaters built from now on use this module.
    g_current = f.get();
    loaded().push_back(std::move(f));
    return true;
}

SUUpdaterMBS::SUUpdaterMBS()
{
    if (!g_current)
        throw NSExceptionMBS(QStringLiteral("The update framework is not loaded."));
    // Pinned here, so a later LoadFramework of another folder does not change this updater's
    // functions.
    functions_ = g_current;
    const QByteArray name = QCoreApplication::applicationName().toUtf8();
    const QByteArray version = QCoreApplication::applicationVersion().toUtf8();
    vsu_host host{};
    // The context the Host callbacks turn back into this object.
    host.context = this;
    host.application_name = name.constData();
    host.application_version = version.constData();
    host.did_finish_loading_appcast = &Host::finishedLoading;
    host.did_find_valid_update = &Host::foundUpdate;
    host.did_not_find_update = &Host::noUpdate;
    host.will_install_update = &Host::willInstall;
    host.open_url = &Host::openUrl;
    char error[512] = {};
    updater_ = functions_->create(QFile::encodeName(functions_->folder).constData(), &host, error, sizeof error);
    if (!updater_)
        throw NSExceptionMBS(QStringLiteral("The updater could not be created: ") + fromBuffer(error));
}

SUUpdaterMBS::~SUUpdaterMBS() { releaseUpdater(); }

void SUUpdaterMBS::releaseUpdater()
{
    // updater_ is cleared before destroy, so a second call (a derived destructor, then this one)
    // does nothing, and check refuses afterwards.
    if (vsu_updater* u = updater_) {
        updater_ = nullptr;
        functions_->destroy(u);
    }
}

void SUUpdaterMBS::OpenPage(const QString& url) { fw::System::ShowURL(url); }

void SUUpdaterMBS::checkForUpdates() { check(true); }
void SUUpdaterMBS::checkForUpdateInformation() { check(false); }

void SUUpdaterMBS::check(bool interactive)
{
    if (!updater_)
        throw NSExceptionMBS(QStringLiteral("The updater has been released."));
    char error[512] = {};
    // The module takes the interactive flag as 1 or 0; false means the check did not start, with
    // its reason in error.
    if (!functions_->checkForUpdates(updater_, interactive ? 1 : 0, error, sizeof error))
        throw NSExceptionMBS(QStringLiteral("The update check could not start: ") + fromBuffer(error));
}
