// The download's costs: one progress report of the transfer (it updates the downloader window,
// shown), and the memory that a download adds as it grows (the body streams to its file). Run
// under an X server:
//   tests/support/with-x build/bench/bench_download
#include "Memory.h"
#include "Settle.h"
#include "framework/BinaryStream.h"
#include "support/HttpServer.h"
#include "update/DownloadCURL.h"
#include "update/WLoadUpdate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

namespace {

WLoadUpdate& shownWindow()
{
    WLoadUpdate& w = WLoadUpdate::Instance();
    if (!w.isVisible()) {
        w.show();
        settle(300);
    }
    return w;
}

} // namespace

// Reports whose percentage stays the same (what almost every report of a large download is):
// nothing to redraw.
static void BM_ProgressReportSamePercent(benchmark::State& state)
{
    shownWindow();
    DownloadCURL d;
    double now = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(d.Event_Progress(1e12, now += 1, 0, 0));
}
BENCHMARK(BM_ProgressReportSamePercent);

// Reports each one percent further: the bar and the status are redrawn at once, each time.
static void BM_ProgressReportNewPercent(benchmark::State& state)
{
    shownWindow();
    DownloadCURL d;
    int64_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(d.Event_Progress(100, double(++i % 101), 0, 0));
}
BENCHMARK(BM_ProgressReportNewPercent);

// A whole download of that many MiB from a server on this machine into a file: the growth of the
// process's peak resident memory over the transfer, and its speed.
static void BM_DownloadMemory(benchmark::State& state)
{
    shownWindow();
    const size_t bytes = size_t(state.range(0)) << 20;
    testx::HttpServer server;
    server.route("/setup", testx::HttpServer::huge(bytes, true));
    QTemporaryDir folder;
    double growthKb = 0;
    for (auto _ : state) {
        int error = 0;
        std::shared_ptr<fw::BinaryStream> stream = fw::BinaryStream::CreateTemporary(folder.path(), &error);
        DownloadCURL d;
        d.OptionURL = server.url("/setup");
        d.BinaryDownLoad = stream;
        const double before = statusKb("VmHWM");
        if (d.Perform() != 0)
            state.SkipWithError("the download failed");
        growthKb = statusKb("VmHWM") - before;
    }
    state.counters["peak_growth_kB"] = growthKb;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_DownloadMemory)->Arg(16)->Arg(256)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
