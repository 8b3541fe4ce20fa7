// libcurl, loaded at its first call instead of with the program. Linked in, it brings OpenSSL,
// Kerberos, LDAP, SSH and the rest into every start, whose relocations and constructors cost
// memory that only a transfer needs. The program is not linked with libcurl: these are the
// entry points it calls, each passing the call on to the library, which the first use loads
// with all of them. A library that cannot be loaded, or that lacks one of them, is not used at
// all: CURLSMBS asks CurlLibrary::Problem first and names the library in its failure.
#define CURL_DISABLE_TYPECHECK
#include "plugins/CurlLibrary.h"

#include <curl/curl.h>

#include <QStringList>
#include <atomic>
#include <cstdarg>
#include <dlfcn.h>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// The library's entry points, all found or the library unused.
struct Entries {
    CURLcode (*global_init)(long) = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    CURLcode (*easy_perform)(CURL*) = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    CURLU* (*url)() = nullptr;
    void (*url_cleanup)(CURLU*) = nullptr;
    CURLUcode (*url_set)(CURLU*, CURLUPart, const char*, unsigned int) = nullptr;
    CURLUcode (*url_get)(CURLU*, CURLUPart, char**, unsigned int) = nullptr;
    void (*free)(void*) = nullptr;
};

struct Library {
    Entries entries;  // all null unless usable
    QString problem;
};

std::mutex g_mutex;
QString g_path;  // empty: the library by its name
std::vector<std::unique_ptr<Library>> g_loaded;  // kept: a library once loaded is never unloaded
std::atomic<const Library*> g_current = nullptr;

template <typename Function>
void find(void* handle, const char* name, Function& into, QStringList& missing)
{
    into = reinterpret_cast<Function>(dlsym(handle, name));
    if (!into)
        missing << QString::fromLatin1(name);
}

std::unique_ptr<Library> load(const QString& path)
{
    auto library = std::make_unique<Library>();
    const QString name = path.isEmpty() ? QString::fromLatin1(CurlLibrary::kName) : path;
    void* const handle = dlopen(name.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        library->problem = name + QStringLiteral(" cannot be loaded");
        if (why)
            library->problem += QStringLiteral(": ") + QString::fromLocal8Bit(why);
        return library;
    }
    Entries e;
    QStringList missing;
    find(handle, "curl_global_init", e.global_init, missing);
    find(handle, "curl_easy_init", e.easy_init, missing);
    find(handle, "curl_easy_setopt", e.easy_setopt, missing);
    find(handle, "curl_easy_getinfo", e.easy_getinfo, missing);
    find(handle, "curl_easy_perform", e.easy_perform, missing);
    find(handle, "curl_easy_cleanup", e.easy_cleanup, missing);
    find(handle, "curl_url", e.url, missing);
    find(handle, "curl_url_cleanup", e.url_cleanup, missing);
    find(handle, "curl_url_set", e.url_set, missing);
    find(handle, "curl_url_get", e.url_get, missing);
    find(handle, "curl_free", e.free, missing);
    if (!missing.isEmpty())
        library->problem =
            name + QStringLiteral(" lacks ") + missing.join(QStringLiteral(", ")) + QStringLiteral(", which the program calls");
    else
        library->entries = e;
    return library;
}

const Library& library()
{
    if (const Library* l = g_current.load(std::memory_order_acquire))
        return *l;
    const std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_current.load(std::memory_order_relaxed)) {
        g_loaded.push_back(load(g_path));
        g_current.store(g_loaded.back().get(), std::memory_order_release);
    }
    return *g_current.load(std::memory_order_relaxed);
}

const Entries& entries() { return library().entries; }

} // namespace

namespace CurlLibrary {

QString Problem() { return library().problem; }

void setPathForTests(const QString& path)
{
    const std::lock_guard<std::mutex> lock(g_mutex);
    g_path = path;
    g_current.store(nullptr, std::memory_order_release);
}

} // namespace CurlLibrary

// Without the library every call fails as libcurl fails to start (no handle, no address).
extern "C" {

CURLcode curl_global_init(long flags)
{
    const auto call = entries().global_init;
    return call ? call(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init(void)
{
    const auto call = entries().easy_init;
    return call ? call() : nullptr;
}

CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...)
{
    const auto call = entries().easy_setopt;
    if (!call)
        return CURLE_FAILED_INIT;
    // The value's type follows from the option's number, as libcurl reads it: a long, an object
    // or function pointer, a curl_off_t, or a pointer to a blob.
    va_list args;
    va_start(args, option);
    CURLcode rc;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        rc = call(curl, option, va_arg(args, long));
    else if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB)
        rc = call(curl, option, va_arg(args, curl_off_t));
    else
        rc = call(curl, option, va_arg(args, void*));
    va_end(args);
    return rc;
}

CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...)
{
    const auto call = entries().easy_getinfo;
    if (!call)
        return CURLE_FAILED_INIT;
    // Every piece of information is written through a pointer.
    va_list args;
    va_start(args, info);
    const CURLcode rc = call(curl, info, va_arg(args, void*));
    va_end(args);
    return rc;
}

CURLcode curl_easy_perform(CURL* curl)
{
    const auto call = entries().easy_perform;
    return call ? call(curl) : CURLE_FAILED_INIT;
}

void curl_easy_cleanup(CURL* curl)
{
    if (const auto call = entries().easy_cleanup)
        call(curl);
}

CURLU* curl_url(void)
{
    const auto call = entries().url;
    return call ? call() : nullptr;
}

void curl_url_cleanup(CURLU* url)
{
    if (const auto call = entries().url_cleanup)
        call(url);
}

CURLUcode curl_url_set(CURLU* url, CURLUPart what, const char* part, unsigned int flags)
{
    const auto call = entries().url_set;
    return call ? call(url, what, part, flags) : CURLUE_OUT_OF_MEMORY;
}

CURLUcode curl_url_get(CURLU* url, CURLUPart what, char** part, unsigned int flags)
{
    const auto call = entries().url_get;
    return call ? call(url, what, part, flags) : CURLUE_OUT_OF_MEMORY;
}

void curl_free(void* p)
{
    if (const auto call = entries().free)
        call(p);
}

} // extern "C"
