// What eleven screen-wide path segments cost in memory: the program's and the X server's resident
// (RSS) and proportional (PSS) memory before and after they are on the screen, in MiB. Run under
// an X server started by tests/support/with-x (it tells the server's process):
//   tests/support/with-x build/bench/bench_segment_memory
#include "app/Modules.h"
#include "magnifier/ModLoupe.h"
#include "magnifier/MW.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <malloc.h>

namespace {

struct Memory {
    double rss = 0, pss = 0;  // MiB
};

// From /proc/<pid>/smaps_rollup; zeros when it cannot be read.
Memory memoryOf(const QString& pid)
{
    Memory m;
    QFile f(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return m;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() >= 2 && parts[0] == "Rss:")
            m.rss = parts[1].toDouble() / 1024.0;
        else if (parts.size() >= 2 && parts[0] == "Pss:")
            m.pss = parts[1].toDouble() / 1024.0;
    }
    return m;
}

QString serverPid() { return QString::fromLocal8Bit(std::getenv("VITRASCOPE_XSERVER_PID")); }

// Lets the program and the server finish what they were asked (shapes, maps, paints).
void settle()
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 500) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    malloc_trim(0);
}

// A path of twelve points going back and forth between the screen's top-left and bottom-right
// corners: eleven segments, each across the whole screen, each in a box of the screen's size.
void elevenScreenWideSegments()
{
    for (int i = 0; i < 12; ++i) {
        auto m = std::make_shared<TPoint>(0, 0, 16, 16, false, true);
        m->Pict = ModLoupe::PointPicture;
        m->Mask = ModLoupe::PointPicture->Mask();
        m->OffsetX = m->OffsetY = -8;
        m->Index = i;
        m->Set(i % 2 ? 1279 : 0, i % 2 ? 799 - i : i);
        m->Place();
        m->UpdateShow();
        ModLoupe::AStep.push_back(m);
        if (i > 0)
            ModLoupe::UpdateSegment(i - 1, i - 1, i);
    }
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
        settle();
        self0 = memoryOf(QStringLiteral("self"));
        x0 = memoryOf(server);
        elevenScreenWideSegments();
        settle();
        self1 = memoryOf(QStringLiteral("self"));
        x1 = memoryOf(server);
        // Time to look from outside (xrestop) while the segments are up.
        if (const char* hold = std::getenv("VITRASCOPE_BENCH_HOLD_MS"))
            QThread::msleep(std::strtoul(hold, nullptr, 10));
        ModLoupe::AStep.clear();
        ModLoupe::Segment.clear();
    }
    state.counters["program_rss_MiB"] = self1.rss - self0.rss;
    state.counters["program_pss_MiB"] = self1.pss - self0.pss;
    state.counters["xserver_rss_MiB"] = x1.rss - x0.rss;
    state.counters["xserver_pss_MiB"] = x1.pss - x0.pss;
}
BENCHMARK(BM_ElevenScreenWideSegments)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    Modules::Initialize();
    ModLoupe::margin = 1;
    ModLoupe::e = 3;
    ModLoupe::Shift = 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    MW::Destroy();
    Modules::Release();
    return 0;
}
