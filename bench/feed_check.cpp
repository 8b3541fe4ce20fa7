// Update checks of feeds built to be costly, each within the 1 MiB that a feed may have, and of
// feeds without end, through the update framework as the program uses it (a feed served on this
// machine, the framework's window shown): the processor time of one check, from its start to the
// window's outcome, and how far the peak resident memory rises above the idle program's. Run
// under an X server:
//   tests/support/with-x build/bench/bench_feed_check
#include "Memory.h"
#include "OneShot.h"
#include "Settle.h"
#include "framework/Network.h"
#include "plugins/SUUpdaterMBS.h"
#include "plugins/sparkle/FeedRules.h"
#include "support/Feeds.h"
#include "support/HttpServer.h"
#include "support/Repeated.h"
#include "support/UpdateFramework.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace {

// An empty subclass of the updater. It is made once in main, kept in g_updater and used by every
// check.
class Updater : public SUUpdaterMBS {};

// The feed that the server gives, set by each benchmark: a feed, or a body without end.
std::mutex g_mutex;
// g_feed and g_endless are written by check and main and read by the server's route on each
// request. g_mutex guards them in all of these places.
std::string g_feed;
// When set, the route answers with a body without end in this framing, and g_feed is left empty.
std::optional<testx::EndlessAnswer::Framing> g_endless;
std::unique_ptr<testx::HttpServer> g_server;
std::unique_ptr<Updater> g_updater;
// The temporary folder into which main installs the framework. It lives until the program exits.
QTemporaryDir g_folder;

// The framework's heading once its check has an outcome, else an empty text.
QString outcome()
{
    const QString heading = testx::frameworkHeading();
    // A heading that starts with "Checking" means the check is still running, so it counts as no
    // outcome yet.
    return heading.startsWith(QStringLiteral("Checking")) ? QString() : heading;
}

// The pieces repeated between the head and the tail as long as the feed stays within 1 MiB.
std::string fill(const std::string& head, const std::string& piece, const std::string& tail)
{
    return testx::filled(head, piece, tail, sparkle::kMaxFeedBytes);
}
const std::string& kHead = testx::kAppcastHead;
const std::string& kTail = testx::kAppcastTail;
std::string item(const std::string& title, const std::string& version = "2.1.0")
{
    // Both version fields get the same version. The default of 2.1.0 is above the 1.0.0 that main
    // gives the application.
    return testx::appcastItem({ version, version, title, "https://updates.example/" });
}

void check(benchmark::State& state, const std::function<std::string()>& make,
           std::optional<testx::EndlessAnswer::Framing> endless = std::nullopt)
{
    {
        const std::lock_guard<std::mutex> lock(g_mutex);
        // An endless answer has no body to build. make is not called, so registerFeeds can pass it
        // empty.
        g_feed = endless ? std::string() : make();
        g_endless = endless;
        // A built feed over the limit is never measured: the benchmark is skipped before its loop.
        if (g_feed.size() > size_t(sparkle::kMaxFeedBytes)) {
            state.SkipWithError("the feed is larger than 1 MiB");
            return;
        }
    }
    for (auto _ : state) {
        // Framework windows are hidden until none is found, so that outcome() can only read the
        // heading of this check.
        while (QWidget* w = testx::frameworkWindow())
            w->hide();
        settle(100);
        // After settling, the peak resident size is reset and the idle resident size is read.
        // peak_MB_above then counts only what this check raises the peak by.
        resetPeakResident();
        const double idle = statusKb("VmRSS");
        const double start = processCpuMs();
        g_updater->checkForUpdates();
        QElapsedTimer wall;
        wall.start();
        QString heading;
        // The event loop is pumped in slices of up to 5 ms until a heading other than "Checking"
        // appears or 120000 ms pass.
        while ((heading = outcome()).isEmpty() && wall.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // The processor time covers every thread of the process over the whole wait, so the server
        // object's work in this process is counted too.
        const double cpu = processCpuMs() - start;
        if (heading.isEmpty())
            state.SkipWithError("the check had no outcome in two minutes");
        state.counters["cpu_ms"] = cpu;
        state.counters["peak_MB_above"] = (statusKb("VmHWM") - idle) / 1024.0;
        state.counters["feed_kB"] = double(g_feed.size()) / 1024.0;
        // failed is 1 when the outcome heading reports a failed check, and 0 otherwise, a
        // timed-out check included.
        state.counters["failed"] = heading.startsWith(QStringLiteral("The update check failed")) ? 1 : 0;
        // With manual time, the benchmark reports this processor time, in seconds, as the
        // iteration's time.
        state.SetIterationTime(cpu / 1e3);
    }
}

void registerFeeds()
{
    // The attributes fill almost the whole limit and are built once. attributes_256_repeated keeps
    // only the part before " a256=".
    const std::string attributes = testx::manyAttributes(sparkle::kMaxFeedBytes - 100);
    const struct {
        const char* name;
        std::function<std::string()> make;
    } feeds[] = {
        { "ordinary", [] { return kHead + item("Vitrascope 2.1") + item("Vitrascope 1.5", "1.5.0") + kTail; } },
        { "most_items", [] { return fill(kHead, item("Vitrascope 2.1"), kTail); } },
        { "longest_titles", [] { return fill(kHead, item(std::string(1024, 't')), kTail); } },
        { "nested_title_60000", [] { return kHead + item(testx::repeated("<b>", 60000)) + kTail; } },
        { "nested_1MiB", [] { return fill(kHead, "<b>", kTail); } },
        { "nested_255_repeated", [] { return fill(kHead, testx::repeated("<x>", 250) + testx::repeated("</x>", 250), kTail); } },
        { "entity_1000_chars",
          [] { return testx::entityFeed(1000, (sparkle::kMaxFeedBytes - testx::entityFeed(1000, 0).size()) / 3); } },
        { "attributes_1MiB", [] { return testx::attributesFeed(sparkle::kMaxFeedBytes - 100); } },
        { "attributes_256_repeated",
          [attributes] { return fill(kHead, "<x" + attributes.substr(0, attributes.find(" a256=")) + "/>", kTail); } },
        { "namespaces",
          [] { return fill(kHead, "<x xmlns:a=\"urn:a\" xmlns:b=\"urn:b\" xmlns=\"urn:c\"><a:y b:z=\"1\"/></x>", kTail); } },
        { "references_in_a_title", [] { return fill(kHead + "<item><title>", "&#x202e;", "</title></item>" + kTail); } },
        { "references_in_text", [] { return fill(kHead + "<x>", "&amp;&#x41;&lt;", "</x>" + kTail); } },
        { "comment", [] { return fill(kHead + "<!--", "x", "-->" + kTail); } },
        { "cdata", [] { return fill(kHead + "<x><![CDATA[", "x", "]]></x>" + kTail); } },
        { "empty_elements", [] { return fill(kHead, "<x/>", kTail); } },
        { "utf16",
          [] {
              // The UTF-8 feed is cut to just under half the limit, so its ASCII text stays within
              // the limit at two bytes a character in UTF-16.
              const QString text = QString::fromStdString(fill(kHead, item("Vitrascope 2.1"), kTail).substr(0, sparkle::kMaxFeedBytes / 2 - 200));
              // The text is cut back to the start of its last item, which may be partial, and
              // closed with the tail, so the feed ends with whole items.
              const QString whole = text.left(text.lastIndexOf(QStringLiteral("<item>"))) + QString::fromStdString(kTail);
              // Encoded as UTF-16 little-endian, with a byte-order mark written first.
              const QByteArray bytes = QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom)(whole);
              return bytes.toStdString();
          } },
    };
    // Each feed becomes a one-shot benchmark named BM_FeedCheck/<name>. The lambda holds a copy of
    // its maker.
    for (const auto& f : feeds)
        registerOneShot(std::string("BM_FeedCheck/") + f.name, [make = f.make](benchmark::State& s) { check(s, make); });
    using Framing = testx::EndlessAnswer::Framing;
    // The endless answers have no maker. They differ only in how the server frames the body that
    // never ends.
    const std::pair<const char*, Framing> endless[] = { { "endless_chunked", Framing::Chunked },
                                                        { "endless_without_length", Framing::NoLength },
                                                        { "endless_compressed", Framing::Compressed } };
    for (const auto& [name, framing] : endless)
        registerOneShot(std::string("BM_FeedCheck/") + name, [framing = framing](benchmark::State& s) { check(s, {}, framing); });
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vitrascope"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    fw::Network::IsConnected();
    g_server = std::make_unique<testx::HttpServer>();
    // The route copies the shared settings under the lock and answers after releasing it, so a
    // long or endless answer never holds g_mutex.
    g_server->route("/appcast.xml", [](const testx::HttpRequest& r, testx::HttpConnection& c) {
        std::string feed;
        std::optional<testx::EndlessAnswer::Framing> endless;
        {
            const std::lock_guard<std::mutex> lock(g_mutex);
            feed = g_feed;
            endless = g_endless;
        }
        if (endless)
            testx::HttpServer::endless(*endless, std::make_shared<testx::EndlessAnswer>(), 0)(r, c);
        else
            c.respond(200, feed, "application/rss+xml");
    });
    const QString folder = g_folder.filePath(QStringLiteral("Sparkle.framework"));
    // The framework is installed with settings naming the local feed and a 120-second timeout. If
    // installing or loading fails, the program exits with 1.
    if (!testx::installFramework(folder, "FeedURL=" + g_server->url("/appcast.xml") + "\nTimeout=120\n"))
        return 1;
    if (!SUUpdaterMBS::LoadFramework(folder))
        return 1;
    g_updater = std::make_unique<Updater>();
    // One check first: what the network library and the window take once is the idle program's.
    {
        const std::lock_guard<std::mutex> lock(g_mutex);
        g_feed = kHead + item("Vitrascope 2.1") + kTail;
    }
    g_updater->checkForUpdates();
    QElapsedTimer t;
    t.start();
    // The warm-up check gets up to ten seconds to reach an outcome. The settle after it lets that
    // check's window and one-time costs become part of the idle baseline.
    while (outcome().isEmpty() && t.elapsed() < 10000)
        settle(20);
    settle(300);
    // The benchmarks are registered only after the warm-up, and before the library is initialised
    // and run.
    registerFeeds();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The updater is released before the server it checks against.
    g_updater.reset();
    g_server.reset();
    return 0;
}
