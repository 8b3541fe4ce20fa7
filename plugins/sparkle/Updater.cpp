// The updater behind the C interface: one check at a time, its window, and the host's events.
#include "FeedFetch.h"
#include "FeedRules.h"
#include "SparkleInterface.h"
#include "UpdaterWindow.h"

#include <QApplication>
#include <QNetworkAccessManager>
#include <QPointer>
#include <cstring>
#include <memory>
#include <new>

#ifndef VSU_BUILT_INTERFACE_VERSION
// The version the module reports is the header's VSU_INTERFACE_VERSION unless the build defines
// VSU_BUILT_INTERFACE_VERSION otherwise.
#define VSU_BUILT_INTERFACE_VERSION VSU_INTERFACE_VERSION
#endif

// C linkage and default visibility let the program find each function by its plain name in the
// loaded module.
#define VSU_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Copies the UTF-8 message into the caller's buffer, cut to size - 1 bytes so the closing zero
// always fits: size 8 and "no updater" (10 bytes) give "no upda".
void setError(char* error, unsigned long size, const QString& why)
{
    // A null buffer or zero size writes nothing; with size 0, size - 1 below would wrap around.
    if (!error || size == 0)
        return;
    const QByteArray text = why.toUtf8();
    const size_t n = std::min<size_t>(size_t(text.size()), size_t(size) - 1);
    std::memcpy(error, text.constData(), n);
    error[n] = '\0';
}

// A null C string gives a null QString, so a missing name or version reads as empty.
QString text(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

} // namespace

// The opaque handle of the C interface: a copy of the host, the configuration, at most one running
// fetch and a window made on first need.
struct vsu_updater {
public:
    vsu_updater(const QString& folder, const vsu_host& host, const sparkle::Configuration& config)
        : host_(host)
        , name_(text(host.application_name))
        , version_(text(host.application_version))
        , config_(config)
    {
        // The host's texts already live in name_ and version_; clearing these pointers means
        // nothing later reads the caller's memory.
        host_.application_name = nullptr;
        host_.application_version = nullptr;
        Q_UNUSED(folder);
    }

    ~vsu_updater()
    {
        *alive_ = false;
        fetch_.reset();
        // QPointer gives null when the window is already deleted, and deleting null does nothing.
        delete window_.data();
    }

    void check(bool interactive)
    {
        if (fetch_) {
            // One check at a time: the one under way comes forward.
            if (interactive) {
                // A silent check asked for again interactively becomes interactive, so its result
                // shows in the window.
                interactive_ = true;
                // The checking view is shown again only when the window is hidden or in another
                // state; a visible checking window is left as it is.
                if (!window().isVisible() || window().state() != sparkle::UpdaterWindow::State::Checking)
                    window().showChecking();
                window().bringForward();
            }
            return;
        }
        interactive_ = interactive;
        fetch_ = std::make_unique<sparkle::FeedFetch>(
            manager(), config_, [this](const QByteArray& body) { loaded(body); },
            [this](const QString& why) { failed(why); });
        if (interactive_)
            window().showChecking();
        fetch_->start();
    }

    // Destroying from inside one of the host's events waits until that event returns.
    void destroy()
    {
        // Deleting now would free the object under a host callback that callHost still returns
        // into; the request is recorded, the check dropped, the window hidden, and callHost
        // deletes once the outermost host call returns.
        if (inHostCall_ > 0) {
            destroyRequested_ = true;
            fetch_.reset();
            if (window_)
                window_->hide();
            return;
        }
        delete this;
    }

private:
    // Runs a host event; false when the updater is gone or going once it returns.
    template <class F>
    bool callHost(F&& f)
    {
        // Copied to a local so it can still be read after the object has been deleted during f.
        const std::shared_ptr<bool> alive = alive_;
        ++inHostCall_;
        f();
        if (!*alive)
            return false;
        --inHostCall_;
        // Only the outermost host call deletes: with open_url calling destroy, inHostCall_ goes 1,
        // destroy only records, then 0 here and the object goes.
        if (destroyRequested_ && inHostCall_ == 0) {
            delete this;
            return false;
        }
        // False also while a requested destroy waits for an outer host call, so the caller stops
        // touching the updater.
        return !destroyRequested_;
    }

    QNetworkAccessManager& manager()
    {
        if (!manager_)
            manager_ = std::make_unique<QNetworkAccessManager>();
        return *manager_;
    }

    sparkle::UpdaterWindow& window()
    {
        if (!window_) {
            window_ = new sparkle::UpdaterWindow(name_);
            // Cancel drops the running fetch without keeping it in fetchDone_, so its result never
            // arrives.
            window_->onCancel = [this] { fetch_.reset(); };
            window_->onOpenPage = [this] { openPage(); };
        }
        return *window_;
    }

    // The fetch that reports is still on the stack: kept, even when one report comes through both
    // loaded and failed (a feed that cannot be read).
    void finish()
    {
        // Moving rather than resetting keeps the reporting fetch alive until the next report
        // replaces fetchDone_.
        if (fetch_)
            fetchDone_ = std::move(fetch_);
    }

    void loaded(const QByteArray& body)
    {
        finish();
        QString why;
        const std::optional<sparkle::Appcast> appcast = sparkle::parseAppcast(body, &why);
        // A body that does not parse takes the failure path with the parser's reason.
        if (!appcast) {
            failed(why);
            return;
        }
        // Copied because a host event may start a new check that changes interactive_.
        const bool interactive = interactive_;
        const vsu_appcast loaded{ int(appcast->items.size()) };
        // Each host event runs through callHost; false means the updater is gone or going, so
        // nothing more is touched.
        if (host_.did_finish_loading_appcast && !callHost([&] { host_.did_finish_loading_appcast(host_.context, &loaded); }))
            return;
        const int best = sparkle::newestUpdate(*appcast, version_);
        if (best < 0) {
            if (host_.did_not_find_update && !callHost([&] { host_.did_not_find_update(host_.context); }))
                return;
            if (interactive)
                window().showUpToDate(version_);
            return;
        }
        const sparkle::AppcastItem& item = appcast->items[size_t(best)];
        // The page is the item's link, else the enclosure address; openPage uses it later.
        page_ = item.link.isEmpty() ? item.enclosureUrl : item.link;
        // These arrays live until the function returns, so the pointers in found stay valid
        // through the host's call, as the interface promises.
        const QByteArray title = item.title.toUtf8(), version = item.version.toUtf8(),
                         display = item.displayVersion().toUtf8(), signature = item.dsaSignature.toUtf8(),
                         link = page_.toUtf8();
        const vsu_item found{ title.constData(), version.constData(), display.constData(), signature.constData(),
                              link.constData() };
        if (host_.did_find_valid_update && !callHost([&] { host_.did_find_valid_update(host_.context, &found); }))
            return;
        if (interactive)
            window().showFound(item.displayVersion(), version_, item.title, sparkle::isWebAddress(QUrl(page_)));
    }

    void failed(const QString& why)
    {
        finish();
        // A failure reaches the host through no event; only an interactive check shows it.
        if (interactive_)
            window().showError(why);
    }

    // The window goes as the page is handed over, before the host's answer: a host that cannot
    // open it says so itself, naming the address, at once or once the desktop has answered.
    void openPage()
    {
        const QUrl url(page_);
        if (!sparkle::isWebAddress(url) || !host_.open_url)
            return;
        // FullyEncoded gives the address with reserved and non-ASCII characters percent-encoded.
        const QByteArray address = url.toString(QUrl::FullyEncoded).toUtf8();
        if (window_)
            window_->close();
        // Nothing follows, so callHost's answer about a destroyed updater is not needed.
        callHost([&] { host_.open_url(host_.context, address.constData()); });
    }

    vsu_host host_;
    QString name_;
    QString version_;
    sparkle::Configuration config_;
    std::unique_ptr<QNetworkAccessManager> manager_;
    std::unique_ptr<sparkle::FeedFetch> fetch_;
    // The fetch that has just reported, kept until the next check (it is still on the stack).
    std::unique_ptr<sparkle::FeedFetch> fetchDone_;
    QPointer<sparkle::UpdaterWindow> window_;
    QString page_;
    bool interactive_ = false;
    // How deeply host events are nested at this moment; destroy defers while it is above 0.
    int inHostCall_ = 0;
    bool destroyRequested_ = false;
    // Shared with each running callHost so it can tell, after the call, whether the object was
    // deleted.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

VSU_EXPORT int vsu_interface_version(void) { return VSU_BUILT_INTERFACE_VERSION; }

VSU_EXPORT int vsu_check_configuration(const char* framework_folder, char* error, unsigned long error_size)
{
    try {
        QString why;
        if (!sparkle::readConfiguration(text(framework_folder), &why)) {
            setError(error, error_size, why);
            return 0;
        }
        return 1;
    } catch (...) {
        setError(error, error_size, QStringLiteral("the configuration could not be read"));
        return 0;
    }
}

VSU_EXPORT vsu_updater* vsu_updater_create(const char* framework_folder, const vsu_host* host, char* error,
                                           unsigned long error_size)
{
    try {
        if (!host) {
            setError(error, error_size, QStringLiteral("no host"));
            return nullptr;
        }
        // The window needs a QApplication; qobject_cast gives null when there is no application or
        // only a QCoreApplication.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
            setError(error, error_size, QStringLiteral("the update framework needs a running application"));
            return nullptr;
        }
        QString why;
        const std::optional<sparkle::Configuration> config = sparkle::readConfiguration(text(framework_folder), &why);
        if (!config) {
            setError(error, error_size, why);
            return nullptr;
        }
        // The constructor takes the folder but does not use it.
        return new vsu_updater(text(framework_folder), *host, *config);
    } catch (const std::bad_alloc&) {
        setError(error, error_size, QStringLiteral("out of memory"));
    } catch (...) {
        setError(error, error_size, QStringLiteral("the updater could not be created"));
    }
    return nullptr;
}

VSU_EXPORT int vsu_check_for_updates(vsu_updater* updater, int interactive, char* error, unsigned long error_size)
{
    // The null check needs no try, as it throws nothing.
    if (!updater) {
        setError(error, error_size, QStringLiteral("no updater"));
        return 0;
    }
    try {
        updater->check(interactive != 0);
        return 1;
    } catch (...) {
        setError(error, error_size, QStringLiteral("the check could not be started"));
        return 0;
    }
}

VSU_EXPORT void vsu_updater_destroy(vsu_updater* updater)
{
    if (!updater)
        return;
    // Every exception stops here, since none may cross the C interface.
    try {
        updater->destroy();
    } catch (...) {
    }
}
