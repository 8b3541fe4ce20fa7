// libcurl, loaded at its first call instead of with the program. Linked in, it brings OpenSSL,
// Kerberos, LDAP, SSH and the rest into every start, whose relocations and constructors cost
// memory that only a transfer needs. The program is not linked with libcurl: these are the
// entry points it calls, each passing the call on to the library, which the first of them loads.
// Without the library a transfer fails as libcurl fails to start (no handle, no address).
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <cstdarg>
#include <dlfcn.h>

namespace {

void* library()
{
    static void* const handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    return handle;
}

// The library's own entry point of that name; null without the library.
template <typename Function>
Function entry(const char* name)
{
    void* const handle = library();
    return handle ? reinterpret_cast<Function>(dlsym(handle, name)) : nullptr;
}

} // namespace

extern "C" {

CURLcode curl_global_init(long flags)
{
    static const auto call = entry<CURLcode (*)(long)>("curl_global_init");
    return call ? call(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init(void)
{
    static const auto call = entry<CURL* (*)()>("curl_easy_init");
    return call ? call() : nullptr;
}

CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...)
{
    static const auto call = entry<CURLcode (*)(CURL*, CURLoption, ...)>("curl_easy_setopt");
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
    static const auto call = entry<CURLcode (*)(CURL*, CURLINFO, ...)>("curl_easy_getinfo");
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
    static const auto call = entry<CURLcode (*)(CURL*)>("curl_easy_perform");
    return call ? call(curl) : CURLE_FAILED_INIT;
}

void curl_easy_cleanup(CURL* curl)
{
    static const auto call = entry<void (*)(CURL*)>("curl_easy_cleanup");
    if (call)
        call(curl);
}

CURLU* curl_url(void)
{
    static const auto call = entry<CURLU* (*)()>("curl_url");
    return call ? call() : nullptr;
}

void curl_url_cleanup(CURLU* url)
{
    static const auto call = entry<void (*)(CURLU*)>("curl_url_cleanup");
    if (call)
        call(url);
}

CURLUcode curl_url_set(CURLU* url, CURLUPart what, const char* part, unsigned int flags)
{
    static const auto call = entry<CURLUcode (*)(CURLU*, CURLUPart, const char*, unsigned int)>("curl_url_set");
    return call ? call(url, what, part, flags) : CURLUE_OUT_OF_MEMORY;
}

CURLUcode curl_url_get(CURLU* url, CURLUPart what, char** part, unsigned int flags)
{
    static const auto call = entry<CURLUcode (*)(CURLU*, CURLUPart, char**, unsigned int)>("curl_url_get");
    return call ? call(url, what, part, flags) : CURLUE_OUT_OF_MEMORY;
}

void curl_free(void* p)
{
    static const auto call = entry<void (*)(void*)>("curl_free");
    if (call)
        call(p);
}

} // extern "C"
