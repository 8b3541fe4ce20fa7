#include "plugins/CURLSMBS.h"

#include "framework/Exceptions.h"
#include "plugins/CurlLibrary.h"

#include <QElapsedTimer>
#include <QScopedValueRollback>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace {

CURLSMBS::TimeLimits g_limits;
QByteArray g_trustedCertificate;

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using UrlPtr = std::unique_ptr<CURLU, UrlDeleter>;

struct EasyDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

QByteArray part(CURLU* url, CURLUPart which)
{
    char* text = nullptr;
    if (curl_url_get(url, which, &text, 0) != CURLUE_OK || !text)
        return QByteArray();
    QByteArray out(text);
    curl_free(text);
    return out;
}

// A transfer without the library, or with one that lacks what it calls, fails naming the library:
// it is no fault of the address or of the server.
void requireLibrary()
{
    const QString problem = CurlLibrary::Problem();
    if (!problem.isEmpty())
        throw fw::RuntimeException(problem.toStdString());
}

// The address read by libcurl's own parser, as libcurl will use it; the code that refuses it, if any.
int32_t readAddress(const QString& url, const QString& fromScheme, QByteArray* normalised)
{
    const QByteArray bytes = url.toUtf8();
    if (bytes.isEmpty() || bytes.contains('\0'))
        return CURLSMBS::URLMalformat;
    const UrlPtr u(curl_url());
    if (!u)
        return CURLSMBS::URLMalformat;
    const CURLUcode rc = curl_url_set(u.get(), CURLUPART_URL, bytes.constData(), 0);
    if (rc == CURLUE_UNSUPPORTED_SCHEME)
        return CURLSMBS::UnsupportedProtocol;
    if (rc != CURLUE_OK)
        return CURLSMBS::URLMalformat;
    const QByteArray scheme = part(u.get(), CURLUPART_SCHEME).toLower();
    if (scheme != "http" && scheme != "https")
        return CURLSMBS::UnsupportedProtocol;
    // A redirect keeps the scheme: never from https to plain http, nor the other way.
    if (!fromScheme.isEmpty() && scheme != fromScheme.toUtf8())
        return CURLSMBS::UnsupportedProtocol;
    const QByteArray host = part(u.get(), CURLUPART_HOST);
    if (host.isEmpty())
        return CURLSMBS::URLMalformat;
    if (scheme == "http" && host != "127.0.0.1" && host != "[::1]")
        return CURLSMBS::UnsupportedProtocol;
    if (normalised)
        *normalised = part(u.get(), CURLUPART_URL);
    return CURLSMBS::OK;
}

void initialiseOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

// One run of Perform: what libcurl's callbacks need. No exception leaves a callback: it is kept
// here, the transfer is ended, and Perform raises it again once libcurl has returned.
struct CURLSMBS::Transfer {
    Transfer(CURLSMBS* s, CURL* c, int64_t max)
        : self(s)
        , curl(c)
        , maxBytes(max)
    {
    }
    CURLSMBS* self;
    CURL* curl;
    int64_t maxBytes;
    int64_t received = 0;
    bool tooLarge = false;
    std::exception_ptr error;
    // The stall clock: the bytes seen so far and when they last grew. libcurl reports progress
    // about once a second while nothing arrives.
    int stallMs = 0;
    curl_off_t seen = -1;
    QElapsedTimer quiet;
    bool stalled = false;

    static size_t write(char* data, size_t size, size_t count, void* user)
    {
        auto* t = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        long status = 0;
        curl_easy_getinfo(t->curl, CURLINFO_RESPONSE_CODE, &status);
        // The body of a redirect (or of any answer that is not the page) is not the download's.
        if (status < 200 || status > 299)
            return bytes;
        if (t->maxBytes > 0 && t->received + int64_t(bytes) > t->maxBytes) {
            t->tooLarge = true;
            return 0;
        }
        try {
            const int32_t taken = t->self->Event_Write(QByteArray::fromRawData(data, qsizetype(bytes)));
            if (taken < 0 || size_t(taken) > bytes)
                return 0;
            t->received += taken;
            return size_t(taken);
        } catch (...) {
            t->error = std::current_exception();
            return 0;
        }
    }

    static int progress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow)
    {
        auto* t = static_cast<Transfer*>(user);
        if (dlNow + ulNow != t->seen || !t->quiet.isValid()) {
            t->seen = dlNow + ulNow;
            t->quiet.start();
        } else if (t->quiet.elapsed() > t->stallMs) {
            t->stalled = true;
            return 1;
        }
        try {
            return t->self->Event_Progress(double(dlTotal), double(dlNow), double(ulTotal), double(ulNow)) ? 1 : 0;
        } catch (...) {
            t->error = std::current_exception();
            return 1;
        }
    }

    void configure()
    {
        const TimeLimits limits = g_limits;
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // Redirects are followed here, one by one, each address checked first.
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connectMs));
        // A server that sends a byte now and then keeps the stall clock going: the speed floor
        // ends it too.
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, long(limits.floorBytesPerSecond));
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(limits.floorSeconds));
        stallMs = limits.stallMs;
        if (maxBytes > 0)
            curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes));
        // A proxy of the environment is used for the world, never for this machine.
        curl_easy_setopt(curl, CURLOPT_NOPROXY, "127.0.0.1,::1,localhost");
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Transfer::write);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Transfer::progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        if (!g_trustedCertificate.isEmpty()) {
            curl_blob blob{ const_cast<char*>(g_trustedCertificate.constData()), size_t(g_trustedCertificate.size()),
                            CURL_BLOB_COPY };
            curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &blob);
        }
    }

    // One request, within what is left of the whole transfer's time (timeoutMs after `started`,
    // 0 for no limit); after it, its own result.
    int32_t request(const QByteArray& url, int64_t timeoutMs, const QElapsedTimer& started)
    {
        // Each request has a stall clock of its own: a redirect that took its time counts not
        // against the next request.
        seen = -1;
        quiet.invalidate();
        if (timeoutMs > 0) {
            const int64_t left = timeoutMs - started.elapsed();
            if (left <= 0)
                return OperationTimedOut;
            curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(left));
        }
        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
        const CURLcode rc = curl_easy_perform(curl);
        if (error)
            std::rethrow_exception(error);
        if (tooLarge)
            return FileSizeExceeded;
        if (stalled)
            return OperationTimedOut;
        return int32_t(rc);
    }
};

int32_t CURLSMBS::AddressCode(const QString& url, const QString& fromScheme)
{
    requireLibrary();
    return readAddress(url, fromScheme, nullptr);
}

int32_t CURLSMBS::CheckURL() const { return AddressCode(OptionURL); }

int32_t CURLSMBS::Perform()
{
    if (performing_)
        return RecursiveAPICall;
    requireLibrary();
    QByteArray url;
    if (const int32_t refused = readAddress(OptionURL, QString(), &url))
        return refused;
    initialiseOnce();
    const std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl)
        return int32_t(CURLE_FAILED_INIT);
    const QScopedValueRollback<bool> performing(performing_, true);

    Transfer t(this, curl.get(), OptionMaxFileSize);
    t.configure();
    const QString scheme = QString::fromUtf8(url.left(url.indexOf(':'))).toLower();
    QElapsedTimer started;
    started.start();
    for (int redirects = 0;; ++redirects) {
        if (const int32_t rc = t.request(url, OptionTimeoutMs, started))
            return rc;
        long status = 0;
        curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
        if (status >= 300 && status <= 399) {
            const char* location = nullptr;
            curl_easy_getinfo(curl.get(), CURLINFO_REDIRECT_URL, &location);
            if (!location)
                return HTTPReturnedError;
            if (redirects == kMaxRedirects)
                return TooManyRedirects;
            if (const int32_t refused = readAddress(QString::fromUtf8(location), scheme, &url))
                return refused;
            continue;
        }
        if (status < 200 || status > 299)
            return HTTPReturnedError;
        curl_off_t announced = -1, received = 0;
        curl_easy_getinfo(curl.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
        curl_easy_getinfo(curl.get(), CURLINFO_SIZE_DOWNLOAD_T, &received);
        if (announced >= 0 && announced != received)
            return PartialFile;
        return OK;
    }
}

void CURLSMBS::setTimeLimits(TimeLimits limits)
{
    limits.connectMs = qMax(limits.connectMs, 1);
    limits.stallMs = qMax(limits.stallMs, 1);
    limits.floorBytesPerSecond = qMax(limits.floorBytesPerSecond, 1);
    limits.floorSeconds = qMax(limits.floorSeconds, 1);
    g_limits = limits;
}

void CURLSMBS::setTrustedCertificateForTests(const QByteArray& pem) { g_trustedCertificate = pem; }
