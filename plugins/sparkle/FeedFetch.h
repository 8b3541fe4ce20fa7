// One fetch of the feed on the main thread's event loop, with the framework's safety rules: an
// allowed address only (https, or http on the loopback addresses), certificate checks on, at most
// five redirects and each to an allowed address of the same scheme, a time-out for the connection
// and a stalled answer and one for the whole fetch, a final status of 2xx, the whole announced
// body, and no more than 1 MiB of it as the server sends it (no compression is asked for): past
// that, whatever the server sends and however it frames it, the transfer ends, its connection is
// closed and nothing more is read. Each answer has a connection of its own, closed when the
// answer ends. Exactly one of the two outcomes is reported, from the event loop, unless the fetch
// is destroyed first; destroying it ends it quietly. Its reasons are the framework's own, in English
// as its windows are: Qt's texts of network errors come in the program's language.
#pragma once
#include "FeedRules.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QTimer>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace sparkle {

class FeedFetch : public QObject {
public:
    using Done = std::function<void(const QByteArray& body)>;
    using Failed = std::function<void(const QString& why)>;

    FeedFetch(QNetworkAccessManager& manager, const Configuration& config, Done done, Failed failed);
    ~FeedFetch() override;

    void start();

private:
    void request(const QUrl& url);
    void onMetaData();
    void onReadyRead();
    void onFinished();
    // Ends the transfer under way without any of its signals reaching this object.
    void drop();
    void fail(const QString& why);

    QNetworkAccessManager& manager_;
    Configuration config_;
    Done done_;
    Failed failed_;
    QPointer<QNetworkReply> reply_;
    QUrl url_;
    QByteArray body_;
    // The certificate's faults that the transfer under way reported, for the reason of its failure.
    QList<QSslError> sslErrors_;
    int redirects_ = 0;
    QTimer deadline_;
};

} // namespace sparkle
