// A small HTTP and HTTPS server for the tests, on 127.0.0.1 at a port the system chooses, with a
// thread of its own (and one per connection), so that a program under test may block or run its
// own event loop while it talks to it. Requests are routed by path to handlers, which write the
// answer as they like: whole, cut short, huge, redirected, or not at all. One request per
// connection; every answer closes the connection. An answer is never held back for more than 20 s,
// whatever the client does: a client that never gives up fails its test there (the server's end
// reports it) instead of hanging it. The https server presents a self-signed certificate made for
// it, which a client that checks certificates refuses; it names 127.0.0.1, or another host for the
// tests of the host-name check.
#pragma once
#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testx {

struct HttpRequest {
    std::string method;
    std::string target;  // as sent: path and query
    std::string path;    // without the query
    std::map<std::string, std::string> headers;  // names in lower case
};

class HttpConnection {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    // Raw bytes to the client; false once it has gone.
    virtual bool write(std::string_view bytes) = 0;
    // The status line and the headers, with "Connection: close" unless the answer pretends to
    // keep the connection open for another request.
    bool sendHead(int status, const Headers& headers, bool closing = true);
    // A whole answer with its Content-Length.
    bool respond(int status, std::string_view body, const std::string& contentType = "text/plain",
                 const Headers& extra = {});
    // Waits until the server stops or the client goes: a server that never answers.
    virtual void stall() = 0;
    // True once the server is stopping (a long answer should end).
    virtual bool stopping() const = 0;
    // True once the client has closed the connection or dropped it (plain http: after its request
    // a client sends nothing more).
    virtual bool clientGone() const = 0;
    // Holds the answer back until `done` holds (set by the test's thread) or the server stops.
    void holdUntil(const std::function<bool()>& done) const;
    // Writes the pieces that `next` gives, one after the other, until the client goes (true) or
    // the server stops (false); it too holds the answer back for no longer than the limit below.
    bool writeUntilGone(const std::function<std::string_view()>& next);
    // The most an answer is held back.
    static constexpr int kHoldLimitMs = 20000;

protected:
    ~HttpConnection() = default;
    // Notes that an answer was held back that long.
    virtual void heldTooLong() const = 0;
};

using HttpHandler = std::function<void(const HttpRequest&, HttpConnection&)>;

// What an endless answer saw, written by the server's thread and read by the test's.
struct EndlessAnswer {
    // How the body is framed: in chunks, without a length (until the connection's end),
    // compressed (deflate, without a length), or with a length of a few bytes that the body goes
    // on past, the connection said to stay open.
    enum class Framing { Chunked, NoLength, Compressed, ShortLength };
    // The body's bytes that the client took (into its end of the connection).
    std::atomic<uint64_t> sent = 0;
    // Whether the client has closed the connection, and how long after the body's first
    // `markBytes` bytes were taken.
    std::atomic<bool> closed = false;
    std::atomic<int64_t> closedAfterMarkMs = -1;
};

class HttpServer {
public:
    enum class Scheme { Http, Https };
    explicit HttpServer(Scheme scheme = Scheme::Http, const std::string& certifiedHost = "127.0.0.1");
    // Stops the server: stalled answers end, connections close, threads are joined. An answer held
    // back until its limit fails the test.
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port><path>" (https for the https server).
    QString url(const std::string& path) const;

    // The handler of requests for exactly that path; a path without one answers 404.
    void route(const std::string& path, HttpHandler handler);

    // The requests received so far, in order, and how many were for a path.
    std::vector<HttpRequest> requests() const;
    int requestCount(const std::string& path) const;
    // The connections accepted so far (a client that connects and sends nothing counts too).
    int connectionCount() const;
    // The most requests that were being answered at the same time.
    int maxConcurrentRequests() const;

    // The https server's certificate (PEM), which a client may be told to trust.
    std::string certificatePem() const;

    // Common answers.
    static HttpHandler text(int status, std::string body, std::string contentType = "application/rss+xml");
    static HttpHandler redirect(int status, std::string location);
    static HttpHandler stallForever();
    // Announces `announced` bytes, sends the body (shorter), then closes.
    static HttpHandler truncated(std::string body, size_t announced);
    // A body of `bytes` bytes of XML-looking filler, with or without its length announced.
    static HttpHandler huge(size_t bytes, bool announceLength);
    // The body as given, with or without its length announced, in pieces of `piece` bytes (0: at
    // once) with a pause of `pauseMs` after each piece but the last.
    static HttpHandler bytes(std::string body, bool announceLength, size_t piece = 0, int pauseMs = 0,
                             std::string contentType = "application/octet-stream");
    // Announces `announced` bytes, sends the head of the body, then sends nothing more until the
    // server stops.
    static HttpHandler stallAfter(std::string head, size_t announced);
    // A body of XML-looking filler without end, as fast as the client takes it, until the client
    // closes the connection (noted in `seen`, with the time since it took `markBytes` bytes of it
    // as sent: compressed, a MiB of filler takes a few hundred bytes).
    static HttpHandler endless(EndlessAnswer::Framing framing, std::shared_ptr<EndlessAnswer> seen, uint64_t markBytes);

private:
    class Connection;
    struct Tls;
    void acceptLoop();
    void serve(int fd);
    HttpHandler handlerFor(const std::string& path) const;

    Scheme scheme_;
    int listenFd_ = -1;
    int wakeFds_[2] = { -1, -1 };
    int port_ = 0;
    std::unique_ptr<Tls> tls_;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::map<std::string, HttpHandler> routes_;
    std::vector<HttpRequest> requests_;
    int connections_ = 0;
    int answering_ = 0;
    int maxAnswering_ = 0;
    int heldTooLong_ = 0;
    std::vector<int> openFds_;
    std::vector<std::thread> workers_;
    std::thread acceptor_;
};

} // namespace testx
