/*
 * Runs a loopback HTTP or HTTPS server for tests. One thread accepts connections and starts a
 * worker thread for each; the worker reads one request head, records it and hands it to the
 * handler routed for its path, or answers 404. Routes, recorded requests, counters and the list of
 * open sockets share one mutex. The destructor sets stopping_, shuts the open sockets, wakes the
 * acceptor through a pipe and joins every thread. Handlers that hold an answer back are bounded by
 * kHoldLimitMs, and each overrun is counted and reported as a failure when the server goes.
 */
#include "support/HttpServer.h"

#include <arpa/inet.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <csignal>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

namespace testx {

namespace {

// Gives the reason phrase of the status line. A status not listed gets the generic word "Status".
const char* reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

std::string lower(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Strips blanks and tabs on both sides and carriage returns at the end. Text made only of these
// gives an empty string.
std::string trim(const std::string& s)
{
    const size_t b = s.find_first_not_of(" \t");
    const size_t e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

} // namespace

// The self-signed certificate and the TLS context of an https server.
struct HttpServer::Tls {
    SSL_CTX* ctx = nullptr;
    std::string pem;
    explicit Tls(const std::string& host)
    {
        // The certificate is self-signed with a P-256 key: its issuer is its own subject name, and
        // it is valid from an hour ago until a day ahead.
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* cert = X509_new();
        if (!key || !cert)
            throw std::runtime_error("no test certificate");
        // The value 2 means an X.509 version 3 certificate, the version that allows the extensions
        // added below.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(host.c_str()), -1,
                                   -1, 0);
        X509_set_issuer_name(cert, name);
        // The host it names, as a client that checks the host expects it (an address or a name).
        X509V3_CTX v3;
        X509V3_set_ctx_nodb(&v3);
        X509V3_set_ctx(&v3, cert, cert, nullptr, nullptr, 0);
        const bool address = host.find_first_not_of("0123456789.") == std::string::npos;
        const std::string alternative = std::string("subjectAltName=") + (address ? "IP:" : "DNS:") + host;
        // Each extension is written as name=value and split at the first '='. One that OpenSSL
        // cannot build is left out instead of failing the constructor.
        for (const std::string& text : { alternative, std::string("basicConstraints=critical,CA:TRUE") }) {
            const size_t eq = text.find('=');
            X509_EXTENSION* e = X509V3_EXT_conf(nullptr, &v3, text.substr(0, eq).c_str(), text.substr(eq + 1).c_str());
            if (e) {
                X509_add_ext(cert, e, -1);
                X509_EXTENSION_free(e);
            }
        }
        X509_sign(cert, key, EVP_sha256());
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(bio, cert);
        char* data = nullptr;
        // The certificate's PEM text is kept for certificatePem.
        const long length = BIO_get_mem_data(bio, &data);
        pem.assign(data, size_t(length));
        BIO_free(bio);
        ctx = SSL_CTX_new(TLS_server_method());
        // The context takes its own references to the certificate and key, so the local ones can
        // be freed below.
        SSL_CTX_use_certificate(ctx, cert);
        SSL_CTX_use_PrivateKey(ctx, key);
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    ~Tls() { SSL_CTX_free(ctx); }
};

class HttpServer::Connection : public HttpConnection {
public:
    Connection(HttpServer& server, int fd, SSL* ssl)
        : server_(server)
        , fd_(fd)
        , ssl_(ssl)
    {
    }
    // Loops because send may take only part of the bytes. Any error, or zero bytes taken, gives
    // false. MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE on a plain socket.
    bool write(std::string_view bytes) override
    {
        while (!bytes.empty()) {
            const ssize_t n = ssl_ ? SSL_write(ssl_, bytes.data(), int(bytes.size()))
                                   : ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            bytes.remove_prefix(size_t(n));
        }
        return true;
    }
    void stall() override
    {
        // Holds the answer until the server stops, the client closes, or kHoldLimitMs passes; only
        // the last counts as held too long. The mutex is released around the peek. The 20 ms wait
        // on stopped_ ends at once when the destructor notifies.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHoldLimitMs);
        std::unique_lock<std::mutex> lock(server_.mutex_);
        while (!server_.stopping_) {
            if (std::chrono::steady_clock::now() >= limit) {
                ++server_.heldTooLong_;
                return;
            }
            lock.unlock();
            const bool gone = clientGone();
            lock.lock();
            if (gone)
                return;
            server_.stopped_.wait_for(lock, std::chrono::milliseconds(20));
        }
    }
    bool stopping() const override
    {
        std::lock_guard<std::mutex> lock(server_.mutex_);
        return server_.stopping_;
    }
    void heldTooLong() const override
    {
        std::lock_guard<std::mutex> lock(server_.mutex_);
        ++server_.heldTooLong_;
    }
    bool clientGone() const override
    {
        char byte;
        const ssize_t n = ::recv(fd_, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        // Peeks at one byte without waiting. Zero means the client closed. EAGAIN, EWOULDBLOCK and
        // EINTR mean the client is still there with nothing to read, and so does a pending byte.
        return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
    }
    // Reads the request's head; false when the client sends none.
    bool readHead(std::string& head)
    {
        char buffer[4096];
        // Reads until the blank line that ends a head. Bytes after that line stay in head and are
        // never read as a body. More than 64 KiB without the blank line gives up.
        while (head.find("\r\n\r\n") == std::string::npos) {
            if (head.size() > 64 * 1024)
                return false;
            const ssize_t n = ssl_ ? SSL_read(ssl_, buffer, sizeof buffer) : ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0)
                return false;
            head.append(buffer, size_t(n));
        }
        return true;
    }

private:
    HttpServer& server_;
    int fd_;
    SSL* ssl_;
};

bool HttpConnection::sendHead(int status, const Headers& headers, bool closing)
{
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + reason(status) + "\r\n";
    for (const auto& [name, value] : headers)
        head += name + ": " + value + "\r\n";
    // closing adds "Connection: close". Either way the server reads only one request per
    // connection and then closes it.
    if (closing)
        head += "Connection: close\r\n";
    return write(head + "\r\n");
}

bool HttpConnection::respond(int status, std::string_view body, const std::string& contentType, const Headers& extra)
{
    // Content-Type and Content-Length are appended after the extra headers, so an extra header
    // with the same name is sent twice.
    Headers headers = extra;
    headers.emplace_back("Content-Type", contentType);
    headers.emplace_back("Content-Length", std::to_string(body.size()));
    return sendHead(status, headers) && write(body);
}

void HttpConnection::holdUntil(const std::function<bool()>& done) const
{
    // Polls done every 5 ms. It returns when done holds, when the server stops, or when the hold
    // limit passes; only the last counts as held too long.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHoldLimitMs);
    while (!done() && !stopping()) {
        if (std::chrono::steady_clock::now() >= limit) {
            heldTooLong();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Writes the pieces that next gives until a write fails, which is taken as the client being gone
// and returns true. The server stopping or the hold limit ends it with false, and the limit also
// counts as held too long.
bool HttpConnection::writeUntilGone(const std::function<std::string_view()>& next)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHoldLimitMs);
    while (!stopping()) {
        if (std::chrono::steady_clock::now() >= limit) {
            heldTooLong();
            return false;
        }
        if (!write(next()))
            return true;
    }
    return false;
}

HttpServer::HttpServer(Scheme scheme, const std::string& certifiedHost)
    : scheme_(scheme)
{
    // Ignoring SIGPIPE for the whole process covers writes that cannot use MSG_NOSIGNAL, such as
    // SSL_write to a peer that has closed.
    std::signal(SIGPIPE, SIG_IGN);
    if (scheme_ == Scheme::Https)
        tls_ = std::make_unique<Tls>(certifiedHost);
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back into port_.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    // A failure to create the pipe also throws. Its read end is how the destructor wakes the
    // acceptor out of a poll that has no time-out.
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(listenFd_, 64) != 0 || ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0
        || ::pipe2(wakeFds_, O_CLOEXEC) != 0)
        throw std::runtime_error("the test server cannot listen");
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

HttpServer::~HttpServer()
{
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        // Shutting the open sockets makes workers blocked in recv or send return at once instead
        // of waiting out their time-outs.
        for (int fd : openFds_)
            ::shutdown(fd, SHUT_RDWR);
    }
    stopped_.notify_all();
    const char wake = 'x';
    (void)!::write(wakeFds_[1], &wake, 1);
    acceptor_.join();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Workers are taken only after the acceptor has joined, so none can be added meanwhile.
        // The list is moved out so that the lock is not held while joining, since each worker
        // takes the mutex as it ends.
        workers.swap(workers_);
    }
    for (std::thread& t : workers)
        t.join();
    ::close(listenFd_);
    ::close(wakeFds_[0]);
    ::close(wakeFds_[1]);
    // Answers held too long are reported once, as a failure of the test that is running when the
    // server is destroyed.
    if (heldTooLong_ > 0)
        ADD_FAILURE() << "the test server held " << heldTooLong_ << " answer(s) back for "
                      << HttpConnection::kHoldLimitMs / 1000 << " s, the most it holds one: the client waited for ever";
}

QString HttpServer::url(const std::string& path) const
{
    // Always the loopback address, with the https scheme only for a TLS server.
    return QStringLiteral("%1://127.0.0.1:%2%3")
        .arg(scheme_ == Scheme::Https ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(port_)
        .arg(QString::fromStdString(path));
}

void HttpServer::route(const std::string& path, HttpHandler handler)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // A later route for the same path replaces the earlier one. Routes may change while requests
    // are served, because handlerFor copies a handler out under the lock.
    routes_[path] = std::move(handler);
}

std::vector<HttpRequest> HttpServer::requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Returns a copy, so the caller can go through it while workers keep adding.
    return requests_;
}

int HttpServer::connectionCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return connections_;
}

int HttpServer::maxConcurrentRequests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // The highest number of handlers that were ever running at the same time.
    return maxAnswering_;
}

std::string HttpServer::certificatePem() const { return tls_ ? tls_->pem : std::string(); }

int HttpServer::requestCount(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    for (const HttpRequest& r : requests_)
        n += r.path == path;
    return n;
}

HttpHandler HttpServer::handlerFor(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = routes_.find(path);
    // An unrouted path gives an empty handler, which serve answers with 404.
    return it == routes_.end() ? HttpHandler() : it->second;
}

void HttpServer::acceptLoop()
{
    for (;;) {
        // Each round rebuilds the pollfds with revents at zero. An interrupted poll therefore just
        // goes round again.
        pollfd fds[2] = { { listenFd_, POLLIN, 0 }, { wakeFds_[0], POLLIN, 0 } };
        if (::poll(fds, 2, -1) < 0 && errno != EINTR)
            return;
        // Any event on the wake pipe ends the loop, even with connections still waiting in the
        // backlog.
        if (fds[1].revents)
            return;
        if (!(fds[0].revents & POLLIN))
            continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        // stopping_ is checked under the lock the destructor takes. A connection accepted after
        // the destructor shut the open sockets is closed here instead of going to a worker that
        // nothing would shut.
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) {
            ::close(fd);
            return;
        }
        openFds_.push_back(fd);
        // Each accepted connection counts once and serves at most one request.
        ++connections_;
        workers_.emplace_back([this, fd] { serve(fd); });
    }
}

void HttpServer::serve(int fd)
{
    // A client that sends nothing does not keep the thread for ever.
    timeval timeout{ 20, 0 };
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    // With TLS the handshake comes first. If it fails, no head is read and the connection is only
    // closed.
    SSL* ssl = nullptr;
    bool ok = true;
    if (tls_) {
        ssl = SSL_new(tls_->ctx);
        SSL_set_fd(ssl, fd);
        ok = SSL_accept(ssl) == 1;
    }
    Connection connection(*this, fd, ssl);
    std::string head;
    if (ok && connection.readHead(head)) {
        HttpRequest request;
        const size_t lineEnd = head.find("\r\n");
        // The request line "GET /feed?x=1 HTTP/1.1" gives method GET, target /feed?x=1 and path
        // /feed. A line without a space gives an empty target and path.
        const std::string line = head.substr(0, lineEnd);
        const size_t s1 = line.find(' ');
        const size_t s2 = line.find(' ', s1 + 1);
        request.method = line.substr(0, s1);
        request.target = s1 == std::string::npos ? std::string() : line.substr(s1 + 1, s2 - s1 - 1);
        request.path = request.target.substr(0, request.target.find('?'));
        // Header lines follow until the blank line. Names are trimmed and lowered, so
        // "Content-Type: x" is stored under "content-type", and a repeated name keeps its last
        // value.
        size_t at = lineEnd + 2;
        while (at < head.size()) {
            const size_t end = head.find("\r\n", at);
            if (end == std::string::npos || end == at)
                break;
            const std::string field = head.substr(at, end - at);
            const size_t colon = field.find(':');
            if (colon != std::string::npos)
                request.headers[lower(trim(field.substr(0, colon)))] = trim(field.substr(colon + 1));
            at = end + 2;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(request);
            // The request is recorded before its handler runs. answering_ counts handlers running
            // at once and feeds maxConcurrentRequests.
            maxAnswering_ = std::max(maxAnswering_, ++answering_);
        }
        // The handler is fetched under the lock but run without it, so a slow handler does not
        // block other connections or the test's queries.
        if (HttpHandler handler = handlerFor(request.path))
            handler(request, connection);
        else
            connection.respond(404, "not found\n");
        std::lock_guard<std::mutex> lock(mutex_);
        --answering_;
    }
    if (ssl) {
        SSL_shutdown(ssl);
        SSL_free(ssl);
    }
    // The socket is closed and dropped from openFds_ under one lock. The destructor thus never
    // shuts a descriptor number that was closed and possibly reused.
    std::lock_guard<std::mutex> lock(mutex_);
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
    std::erase(openFds_, fd);
}

HttpHandler HttpServer::text(int status, std::string body, std::string contentType)
{
    // The status, body and content type are captured by value, so one handler answers every
    // request the same way.
    return [=](const HttpRequest&, HttpConnection& c) { c.respond(status, body, contentType); };
}

HttpHandler HttpServer::redirect(int status, std::string location)
{
    return [=](const HttpRequest&, HttpConnection& c) {
        // A redirect has an empty body, announced as Content-Length 0.
        c.sendHead(status, { { "Location", location }, { "Content-Length", "0" } });
    };
}

HttpHandler HttpServer::stallForever()
{
    return [](const HttpRequest&, HttpConnection& c) { c.stall(); };
}

HttpHandler HttpServer::truncated(std::string body, size_t announced)
{
    // Announces announced bytes but writes only body and returns, after which serve closes the
    // connection. An announced length larger than the body leaves the answer cut short.
    return [=](const HttpRequest&, HttpConnection& c) {
        c.sendHead(200, { { "Content-Type", "application/rss+xml" }, { "Content-Length", std::to_string(announced) } })
            && c.write(body);
    };
}

HttpHandler HttpServer::huge(size_t bytes, bool announceLength)
{
    return [=](const HttpRequest&, HttpConnection& c) {
        HttpConnection::Headers headers = { { "Content-Type", "application/rss+xml" } };
        if (announceLength)
            headers.emplace_back("Content-Length", std::to_string(bytes));
        if (!c.sendHead(200, headers))
            return;
        // Each piece is 64 KiB, starting with "<rss><channel>" and padded with blanks; the last
        // piece is cut to what remains. For example, 100 KiB goes out as 64 KiB and then 36 KiB,
        // and each piece repeats the opening tags.
        std::string chunk = "<rss><channel>";
        chunk.resize(64 * 1024, ' ');
        for (size_t sent = 0; sent < bytes && !c.stopping(); sent += chunk.size())
            if (!c.write(std::string_view(chunk).substr(0, std::min(chunk.size(), bytes - sent))))
                return;
    };
}

HttpHandler HttpServer::bytes(std::string body, bool announceLength, size_t piece, int pauseMs, std::string contentType)
{
    return [=](const HttpRequest&, HttpConnection& c) {
        HttpConnection::Headers headers = { { "Content-Type", contentType } };
        if (announceLength)
            headers.emplace_back("Content-Length", std::to_string(body.size()));
        if (!c.sendHead(200, headers))
            return;
        // Piece zero sends the body in one write. An empty body gives a step of 1 so that the step
        // is never zero, though the loop then does not run at all.
        const size_t step = piece == 0 ? std::max<size_t>(body.size(), 1) : piece;
        for (size_t at = 0; at < body.size() && !c.stopping(); at += step) {
            if (!c.write(std::string_view(body).substr(at, step)))
                return;
            // The pause comes only between pieces. A 10-byte body in pieces of 4 is written as 4,
            // 4 and 2 bytes with two pauses.
            if (pauseMs > 0 && at + step < body.size())
                std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        }
    };
}

HttpHandler HttpServer::stallAfter(std::string head, size_t announced)
{
    return [=](const HttpRequest&, HttpConnection& c) {
        // Sends the head and the first bytes of the announced body, then holds the connection open
        // with the rest still owed.
        if (c.sendHead(200, { { "Content-Type", "application/octet-stream" },
                              { "Content-Length", std::to_string(announced) } })
            && c.write(head))
            c.stall();
    };
}

HttpHandler HttpServer::endless(EndlessAnswer::Framing framing, std::shared_ptr<EndlessAnswer> seen, uint64_t markBytes)
{
    return [=](const HttpRequest&, HttpConnection& c) {
        using Framing = EndlessAnswer::Framing;
        HttpConnection::Headers headers = { { "Content-Type", "application/rss+xml" } };
        if (framing == Framing::Chunked)
            headers.emplace_back("Transfer-Encoding", "chunked");
        else if (framing == Framing::ShortLength)
            headers.emplace_back("Content-Length", "16");
        else if (framing == Framing::Compressed)
            headers.emplace_back("Content-Encoding", "deflate");
        // Every framing except ShortLength sends "Connection: close".
        if (!c.sendHead(200, headers, framing != Framing::ShortLength))
            return;
        std::string filler = "<rss><channel>";
        filler.resize(16 * 1024, ' ');
        if (framing == Framing::Chunked) {
            std::ostringstream size;
            // The chunk size is written in hexadecimal, so 16 KiB gives "4000". Each chunk is
            // framed by CRLFs, and no closing zero-size chunk is ever sent.
            size << std::hex << filler.size();
            filler = size.str() + "\r\n" + filler + "\r\n";
        } else if (framing == Framing::Compressed) {
            // A zlib stream whose blocks each end with a full flush, so that one block of a MiB of
            // blanks may follow another for ever.
            z_stream z{};
            deflateInit(&z, Z_BEST_COMPRESSION);
            auto compressed = [&z](const std::string& in) {
                std::string out(in.size() + 1024, '\0');
                z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
                z.avail_in = uInt(in.size());
                z.next_out = reinterpret_cast<Bytef*>(out.data());
                z.avail_out = uInt(out.size());
                // Z_FULL_FLUSH ends each call's output on a byte boundary and resets the
                // compressor's history. The same compressed block can therefore follow itself
                // again and again.
                deflate(&z, Z_FULL_FLUSH);
                out.resize(out.size() - z.avail_out);
                return out;
            };
            if (!c.write(compressed("<rss><channel>")))
                return;
            // The 1 MiB of blanks is compressed once, and those same bytes are then sent over and
            // over. deflateEnd comes here because nothing more is compressed after this.
            filler = compressed(std::string(1024 * 1024, ' '));
            deflateEnd(&z);
        }
        // A body of the length announced, and then, once the client has had time to take it
        // as the whole answer, the rest.
        if (framing == Framing::ShortLength) {
            // The first 16 bytes match Content-Length 16. The 200 ms pause comes before the rest
            // is sent.
            if (!c.write(std::string_view(filler).substr(0, 16)))
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        std::chrono::steady_clock::time_point marked;
        bool pastMark = false;
        size_t last = 0;
        // With 16 KiB pieces and markBytes at 32 KiB, the mark is passed when the third piece is
        // asked for, because two pieces have then been handed over. The bytes written before this
        // loop, such as the opening stream or the short body, are not counted.
        const bool gone = c.writeUntilGone([&]() -> std::string_view {
            // What the last piece handed over counts once the next is asked for.
            seen->sent += last;
            if (!pastMark && seen->sent >= markBytes) {
                pastMark = true;
                marked = std::chrono::steady_clock::now();
            }
            last = filler.size();
            return filler;
        });
        // gone is true only after a failed write. closedAfterMarkMs is the time from passing the
        // mark to that failure, and it is set only when the mark was passed.
        if (gone) {
            seen->closed = true;
            if (pastMark)
                seen->closedAfterMarkMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now() - marked)
                                              .count();
        }
    };
}

} // namespace testx
