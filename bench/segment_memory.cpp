// What eleven screen-wide path segments cost in memory: the program's and the X server's resident
// (RSS) and proportional (PSS) memory before and after they are on the screen, in MiB. Run under
// an X server started by tests/support/with-x (it tells the server's process):
//   tests/support/with-x build/bench/bench_segment_memory
#include "MarkerPath.h"
#include "Memory.h"
#include "Settle.h"

#include <QThread>
#include <cstdlib>
#include <malloc.h>

namespace {

QString serverPid() { return QString::fromLocal8Bit(std::getenv("VITRASCOPE_XSERVER_PID")); }

// Lets the program and the server finish what they were asked (shapes, maps, paints), and gives
// back the heap the program no longer uses.
void settleAndTrim()
{
    settle(500);
    malloc_trim(0);
}

// A path of twelve points going back and forth between the screen's top-left and bottom-right
// corners: eleven segments, each across the whole screen, each in a box of the screen's size.
void elevenScreenWideSegments()
{
    for (int i = 0; i < 12; ++i)
        addPathPoint(i % 2 ? 1279 : 0, i % 2 ? 799 - i : i);
}

} // namespace

static void BM_ElevenScreenWideSegments(benchmark::State& state)
{
    MW::Instance().Timer1()->setEnabled(false);
    ModLoupe::SegmentColor = 0xFF0000;
    ModLoupe::PointPicture = ModLoupe::CreatePoint(8, 0x00FFFF, true);
    const QString server = serverPid();
    Memory self0, self1, x0, x1;
    for (auto _ : state) {
        ModLoupe::AStep.clear();
        ModLoupe::Segment.clear();
        settleAndTrim();
        self0 = memoryOf(QStringLiteral("self"));
        x0 = memoryOf(server);
        elevenScreenWideSegments();
        settleAndTrim();
        self1 = memoryOf(QStringLiteral("self"));
        x1 = memoryOf(server);
        // Time to look from outside (xrestop) while the segments are up.
        if (const char* hold = std::getenv("VITRASCOPE_BENCH_HOLD_MS"))
            QThread::msleep(std::strtoul(hold, nullptr, 10));
        ModLoupe::AStep.clear();
        ModLoupe::Segment.clear();
    }
    state.counters["program_rss_MiB"] = (self1.rssKb - self0.rssKb) / 1024.0;
    state.counters["program_pss_MiB"] = (self1.pssKb - self0.pssKb) / 1024.0;
    state.counters["xserver_rss_MiB"] = (x1.rssKb - x0.rssKb) / 1024.0;
    state.counters["xserver_pss_MiB"] = (x1.pssKb - x0.pssKb) / 1024.0;
}
BENCHMARK(BM_ElevenScreenWideSegments)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runMarkerBenchmarks(argc, argv); }
