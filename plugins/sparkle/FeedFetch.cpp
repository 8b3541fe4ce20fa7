#include "FeedFetch.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringList>

namespace sparkle {

namespace {
QString shortAddress(const QUrl& url) { return plainLine(url.toDisplayString(), 200); }

// The host of the address as the user would write it (a whole DNS name is at most 253 characters).
QString hostName(const QUrl& url)
{
    const QString host = url.host();
    return plainLine(host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host, 260);
}

// The host, and the port when the address names one: "127.0.0.1:8080".
QString serverName(const QUrl& url)
{
    return url.port() < 0 ? hostName(url) : hostName(url) + QLatin1Char(':') + QString::number(url.port());
}

// What is wrong with the server's certificate, as a part of a sentence.
QString certificateFault(const QSslError& e, const QUrl& url)
{
    switch (e.error()) {
    case QSslError::UnableToGetIssuerCertificate:
        return QStringLiteral("the certificate of its issuer could not be found");
    case QSslError::UnableToGetLocalIssuerCertificate:
        return QStringLiteral("the certificate of its issuer is not on this machine");
    case QSslError::UnableToDecryptCertificateSignature:
        return QStringLiteral("the certificate's signature could not be decrypted");
    case QSslError::UnableToDecodeIssuerPublicKey:
        return QStringLiteral("the public key of the certificate's issuer could not be read");
    case QSslError::CertificateSignatureFailed:
        return QStringLiteral("the certificate's signature is not valid");
    case QSslError::CertificateNotYetValid:
        return QStringLiteral("the certificate is not valid yet");
    case QSslError::CertificateExpired:
        return QStringLiteral("the certificate has expired");
    case QSslError::InvalidNotBeforeField:
    case QSslError::InvalidNotAfterField:
        return QStringLiteral("the certificate's dates of validity cannot be read");
    case QSslError::SelfSignedCertificate:
        return QStringLiteral("the certificate is self-signed and not trusted");
    case QSslError::SelfSignedCertificateInChain:
        return QStringLiteral("the certificate's chain starts with a self-signed certificate that is not trusted");
    case QSslError::UnableToVerifyFirstCertificate:
        return QStringLiteral("the certificate could not be checked");
    case QSslError::CertificateRevoked:
        return QStringLiteral("the certificate has been revoked");
    case QSslError::InvalidCaCertificate:
        return QStringLiteral("a certificate of its chain may not sign other certificates");
    case QSslError::PathLengthExceeded:
        return QStringLiteral("the certificate's chain is longer than its issuer allows");
    case QSslError::InvalidPurpose:
        return QStringLiteral("the certificate is not made out for a server");
    case QSslError::CertificateUntrusted:
        return QStringLiteral("the certificate's issuer is not trusted for servers");
    case QSslError::CertificateRejected:
        return QStringLiteral("the certificate's issuer is refused for servers");
    case QSslError::SubjectIssuerMismatch:
    case QSslError::AuthorityIssuerSerialNumberMismatch:
        return QStringLiteral("the certificate does not match the certificate of its issuer");
    case QSslError::NoPeerCertificate:
        return QStringLiteral("the server gave no certificate");
    case QSslError::HostNameMismatch:
        return QStringLiteral("the certificate is made out for another host name than %1").arg(hostName(url));
    case QSslError::NoSslSupport:
        return QStringLiteral("secure connections are not available on this machine");
    case QSslError::CertificateBlacklisted:
        return QStringLiteral("the certificate is one that is never trusted");
    case QSslError::CertificateStatusUnknown:
    case QSslError::OcspNoResponseFound:
    case QSslError::OcspMalformedRequest:
    case QSslError::OcspMalformedResponse:
    case QSslError::OcspInternalError:
    case QSslError::OcspTryLater:
    case QSslError::OcspSigRequred:
    case QSslError::OcspUnauthorized:
    case QSslError::OcspResponseCannotBeTrusted:
    case QSslError::OcspResponseCertIdUnknown:
    case QSslError::OcspResponseExpired:
    case QSslError::OcspStatusUnknown:
        return QStringLiteral("whether the certificate has been revoked could not be checked");
    default:
        return QStringLiteral("the certificate was refused (error %1)").arg(int(e.error()));
    }
}

// Why a transfer that got no answer failed, in the framework's words: the cause from the error's
// code, naming the server. Qt's own texts would come in the program's language.
QString transferFailure(QNetworkReply::NetworkError error, const QUrl& url, const QList<QSslError>& sslErrors)
{
    switch (error) {
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("The server %1 could not be found.").arg(hostName(url));
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("The server %1 refused the connection.").arg(serverName(url));
    case QNetworkReply::SslHandshakeFailedError: {
        QStringList faults;
        for (const QSslError& e : sslErrors)
            if (const QString fault = certificateFault(e, url); !faults.contains(fault))
                faults << fault;
        if (faults.isEmpty())
            return QStringLiteral("The secure connection to %1 failed.").arg(serverName(url));
        return QStringLiteral("The secure connection to %1 failed: %2.").arg(serverName(url), faults.join(QStringLiteral("; ")));
    }
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return QStringLiteral("The network is not available.");
    case QNetworkReply::ProxyConnectionRefusedError:
        return QStringLiteral("The proxy server refused the connection.");
    case QNetworkReply::ProxyConnectionClosedError:
        return QStringLiteral("The proxy server closed the connection.");
    case QNetworkReply::ProxyNotFoundError:
        return QStringLiteral("The proxy server could not be found.");
    case QNetworkReply::ProxyTimeoutError:
        return QStringLiteral("The proxy server did not answer in time.");
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return QStringLiteral("The proxy server asks for a user name and a password.");
    case QNetworkReply::ProtocolFailure:
        return QStringLiteral("The answer of the server %1 could not be read.").arg(serverName(url));
    default:
        return QStringLiteral("The feed could not be read from %1 (network error %2).").arg(serverName(url)).arg(int(error));
    }
}

// How far Qt's network thread reads ahead of the fetch: no further than a feed may be long.
// Unbounded, it takes whatever the server sends, as fast as it comes, into memory, and it goes on
// reading when the fetch has given up.
constexpr qint64 kReadAheadBytes = kMaxFeedBytes;
} // namespace

FeedFetch::FeedFetch(QNetworkAccessManager& manager, const Configuration& config, Done done, Failed failed)
    : manager_(manager)
    , config_(config)
    , done_(std::move(done))
    , failed_(std::move(failed))
{
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] { fail(QStringLiteral("The server did not answer in time.")); });
}

FeedFetch::~FeedFetch() { drop(); }

void FeedFetch::start()
{
    deadline_.start(config_.totalTimeoutMs);
    request(config_.feedUrl);
}

void FeedFetch::request(const QUrl& url)
{
    url_ = url;
    body_.clear();
    sslErrors_.clear();
    // A proxy may stand between the user and the web, never between the program and this machine.
    manager_.setProxy(url.scheme() == QLatin1String("http") ? QNetworkProxy(QNetworkProxy::NoProxy) : QNetworkProxy());
    QNetworkRequest req(url);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    req.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    req.setTransferTimeout(config_.connectTimeoutMs);
    req.setRawHeader("Accept", "application/rss+xml, application/xml, text/xml");
    // The body as it is sent: a compressed one would reach the fetch as many times its size, and
    // Qt's reading ahead stalls on it.
    req.setRawHeader("Accept-Encoding", "identity");
    // One answer a connection: the manager keeps no connection for a next request once the answer
    // has ended (one kept would go on taking what the server sends past the answer's end).
    req.setAttribute(QNetworkRequest::ConnectionCacheExpiryTimeoutSecondsAttribute, 0);
    QNetworkReply* reply = manager_.get(req);
    reply->setReadBufferSize(kReadAheadBytes);
    reply_ = reply;
    connect(reply, &QNetworkReply::sslErrors, this, [this](const QList<QSslError>& errors) { sslErrors_ = errors; });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] { onMetaData(); });
    connect(reply, &QIODevice::readyRead, this, [this] { onReadyRead(); });
    connect(reply, &QNetworkReply::finished, this, [this] { onFinished(); });
}

void FeedFetch::onMetaData()
{
    if (!reply_)
        return;
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (status >= 200 && status < 300 && length.isValid() && length.toLongLong() > kMaxFeedBytes)
        fail(QStringLiteral("The feed is larger than 1 MiB."));
}

void FeedFetch::onReadyRead()
{
    if (!reply_)
        return;
    body_ += reply_->read(kMaxFeedBytes + 1 - body_.size());
    if (body_.size() > kMaxFeedBytes)
        fail(QStringLiteral("The feed is larger than 1 MiB."));
}

void FeedFetch::onFinished()
{
    if (!reply_)
        return;
    QNetworkReply* reply = reply_;
    if (reply->isOpen())
        body_ += reply->read(kMaxFeedBytes + 1 - body_.size());
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttribute.toInt();
    const QString reason = plainLine(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString(), 80);
    const QVariant target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    drop();

    if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError) {
        // Only the transfer's own time-out cancels it: this fetch drops its transfers unheard.
        fail(QStringLiteral("The server did not answer in time."));
        return;
    }
    if (error == QNetworkReply::RemoteHostClosedError) {
        fail(QStringLiteral("The server closed the connection before the feed was complete."));
        return;
    }
    if (!statusAttribute.isValid() || status == 0) {
        fail(error == QNetworkReply::NoError ? QStringLiteral("The feed could not be read.")
                                             : transferFailure(error, url_, sslErrors_));
        return;
    }
    // A redirect without a new address is a failed request like any other answer outside 2xx.
    if (status >= 300 && status < 400 && target.isValid() && !target.toUrl().isEmpty()) {
        const QUrl next = url_.resolved(target.toUrl());
        if (++redirects_ > kMaxRedirects) {
            fail(QStringLiteral("The server redirected the request too many times."));
            return;
        }
        if (!isAllowedRedirect(url_, next)) {
            fail(QStringLiteral("The server redirected the request to an address that is not allowed: ")
                 + shortAddress(next));
            return;
        }
        request(next);
        return;
    }
    if (status < 200 || status >= 300) {
        fail(QStringLiteral("The server answered %1 %2.").arg(status).arg(reason).trimmed());
        return;
    }
    if (error != QNetworkReply::NoError) {
        fail(transferFailure(error, url_, sslErrors_));
        return;
    }
    if (body_.size() > kMaxFeedBytes) {
        fail(QStringLiteral("The feed is larger than 1 MiB."));
        return;
    }
    if (length.isValid() && length.toLongLong() != body_.size()) {
        fail(QStringLiteral("The feed arrived incomplete."));
        return;
    }
    deadline_.stop();
    // The callback may destroy this fetch: nothing of it is used afterwards.
    const Done done = done_;
    const QByteArray body = body_;
    done(body);
}

void FeedFetch::drop()
{
    if (QNetworkReply* reply = reply_) {
        reply_ = nullptr;
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
    }
}

void FeedFetch::fail(const QString& why)
{
    drop();
    deadline_.stop();
    const Failed failed = failed_;
    failed(why);
}

} // namespace sparkle
