// A web transfer over libcurl's easy interface: one object per transfer. Perform fetches the
// address in OptionURL on the calling thread and returns when the transfer has ended: 0 when it
// succeeded, otherwise libcurl's error code. While it runs, the body arrives in chunks at
// Event_Write and the byte counts at Event_Progress, on the same thread; nothing else runs
// meanwhile (no event loop turns).
//
// What a transfer accepts: https, and plain http only to 127.0.0.1 and ::1; at most 5 redirects,
// each to an accepted address of the same scheme; the server's certificate is checked. It fails
// with 1 for an address it does not accept, 3 for one it cannot read, 47 after too many
// redirects, 22 when the final answer's status is outside 2xx, 28 when connecting takes too long,
// nothing arrives for too long, the transfer stays below the speed floor for too long or goes past
// OptionTimeoutMs, 63 for a body above OptionMaxFileSize, 18 when the body is shorter than its
// announced length, and 23 when Event_Write takes fewer bytes than it was given. Without libcurl,
// or with a libcurl that lacks an entry point that the program calls, CheckURL, AddressCode and
// Perform raise fw::RuntimeException, whose text names the library and what it lacks.
#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <exception>

class CURLSMBS {
public:
    // Results of Perform that the program names.
    enum Result : int32_t {
        OK = 0,
        UnsupportedProtocol = 1,
        URLMalformat = 3,
        PartialFile = 18,
        HTTPReturnedError = 22,
        WriteError = 23,
        OperationTimedOut = 28,
        AbortedByCallback = 42,
        TooManyRedirects = 47,
        PeerFailedVerification = 60,
        FileSizeExceeded = 63,
        RecursiveAPICall = 93,
    };
    static constexpr int kMaxRedirects = 5;

    CURLSMBS() = default;
    virtual ~CURLSMBS() = default;
    CURLSMBS(const CURLSMBS&) = delete;
    CURLSMBS& operator=(const CURLSMBS&) = delete;

    // The address to fetch.
    QString OptionURL;
    // The largest body accepted, in bytes; 0 for no limit.
    int64_t OptionMaxFileSize = 0;
    // The longest the whole transfer may take, redirects included, in milliseconds; 0 for no limit.
    int64_t OptionTimeoutMs = 0;

    // 0 when OptionURL is an address that Perform fetches, otherwise the code that Perform gives
    // for it without connecting anywhere.
    int32_t CheckURL() const;
    // The same for any address; after a redirect, `fromScheme` is the scheme it came from.
    static int32_t AddressCode(const QString& url, const QString& fromScheme = QString());

    // Runs the whole transfer. An exception of a handler ends the transfer and leaves Perform
    // once libcurl has returned.
    int32_t Perform();

    // The body's chunks, in order: the number of bytes taken (fewer ends the transfer with 23).
    virtual int32_t Event_Write(const QByteArray& chunk) { return int32_t(chunk.size()); }
    // libcurl's byte counts: download total (0 while none is announced), downloaded, upload total,
    // uploaded. True ends the transfer (42).
    virtual bool Event_Progress(double, double, double, double) { return false; }

    // The time limits of every transfer: connecting (TLS handshake included), a transfer that
    // receives nothing, and one slower than the speed floor (bytes a second) for that many
    // seconds. Tests shorten them.
    struct TimeLimits {
        int connectMs = 15000;
        int stallMs = 30000;
        int floorBytesPerSecond = 1024;
        int floorSeconds = 30;
    };
    static void setTimeLimits(TimeLimits limits);
    // Tests trust this certificate (PEM) in place of the system's authorities; empty restores them.
    static void setTrustedCertificateForTests(const QByteArray& pem);

private:
    struct Transfer;
    bool performing_ = false;
};
