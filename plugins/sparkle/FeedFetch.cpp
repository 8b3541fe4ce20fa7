#include "FeedFetch.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace sparkle {

namespace {
QString shortAddress(const QUrl& url) { return plainLine(url.toDisplayString(), 200); }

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
    const QString errorText = plainLine(reply->errorString(), 300);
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
        fail(errorText.isEmpty() ? QStringLiteral("The feed could not be read.") : errorText);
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
        fail(errorText);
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
