// One tick of the magnifier (capture, magnified drawing, reticle, colour sample, status text) and
// the drawing alone, on the current X display. Run under an X server:
//   tests/support/with-x build/bench/bench_tick
#include "app/App.h"
#include "app/Modules.h"
#include "magnifier/CaptureGeometry.h"
#include "magnifier/DisplayRatio.h"
#include "magnifier/FileTypes.h"
#include "magnifier/ModLoupe.h"
#include "magnifier/MW.h"
#include "plugins/ScreenshotRectMBS.h"

#include <sys/resource.h>

#include <QApplication>
#include <QCursor>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Window height for the canvas sizes 550 and 195.
int heightFor(int canvas) { return canvas + 50; }

MW& magnifier(int canvas, int zoom)
{
    MW& w = MW::Instance();
    w.Timer1()->setEnabled(false);
    w.setHeight(heightFor(canvas));
    w.ZoomFactor = zoom;
    ModLoupe::ReticuleOn = true;
    QCursor::setPos(640, 400);
    QCoreApplication::processEvents();
    return w;
}

// CPU time of the whole process (every thread, user and system), in microseconds. The benchmark's
// own CPU column counts the main thread only, and Qt reads the X server's replies on a thread of
// its own.
double processCpuMicros()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e6 + u.ru_utime.tv_usec + u.ru_stime.tv_usec;
}

struct ProcessCpu {
    benchmark::State& state;
    double start = processCpuMicros();
    ~ProcessCpu()
    {
        if (state.iterations() > 0)
            state.counters["process_cpu_us"] = (processCpuMicros() - start) / double(state.iterations());
    }
};

// args: canvas size, zoom.
void BM_Tick(benchmark::State& state)
{
    MW& w = magnifier(int(state.range(0)), int(state.range(1)));
    ProcessCpu cpu{ state };
    for (auto _ : state)
        w.Timer1_Action();
    if (!w.Timer1()->Enabled() && w.LabelData()->Text().isEmpty())
        state.SkipWithError("the tick failed");
}

// The tick and the repaint it asks for.
void BM_TickAndRepaint(benchmark::State& state)
{
    MW& w = magnifier(int(state.range(0)), int(state.range(1)));
    ProcessCpu cpu{ state };
    for (auto _ : state) {
        w.Timer1_Action();
        w.Cnvs()->repaint();
        w.LocalCnvs()->repaint();
    }
}

// Grey, the magnified picture and the reticle, from a picture captured once.
void BM_DrawOnly(benchmark::State& state)
{
    MW& w = magnifier(int(state.range(0)), int(state.range(1)));
    const int W = w.Cnvs()->width(), H = w.Cnvs()->height();
    const CaptureRect r = CaptureRectangle(640, 400, W, H, w.ZoomFactor, DuzudBasic::Ratio, 1280, 800);
    fw::PicturePtr pic = ScreenshotRectMBS(r.left, r.top, r.capW, r.capH);
    if (!pic) {
        state.SkipWithError("no capture");
        return;
    }
    fw::Graphics& g = w.Cnvs()->Backdrop->graphics();
    for (auto _ : state) {
        g.ForeColor = 0x7F7F7F;
        g.FillRect(0, 0, W, H);
        g.DrawPicture(*pic, r.padX, r.padY, r.destW, r.destH, 0, 0, r.capW, r.capH);
        w.DrawGraduations();
        benchmark::DoNotOptimize(w.Cnvs()->Backdrop->image().constBits());
    }
}

void sizesAndZooms(benchmark::internal::Benchmark* b)
{
    for (int canvas : { 550, 195 })
        for (int zoom : { 1, 2, 4, 8 })
            b->Args({ canvas, zoom });
    b->ArgNames({ "canvas", "zoom" })->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK(BM_Tick)->Apply(sizesAndZooms);
BENCHMARK(BM_TickAndRepaint)->Apply(sizesAndZooms);
BENCHMARK(BM_DrawOnly)->Apply(sizesAndZooms);

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    Modules::Initialize();
    MarnoSave::_Initialize();
    auto app = std::make_unique<App>();
    app->Constructor();
    app->registerAsApplication();
    DuzudBasic::CheckRetina();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    MW::Destroy();
    Modules::Release();
    return 0;
}
