// One tick of the magnifier (capture, magnified drawing, reticle, colour sample, status text), the
// whole tick with the repaint it asks for, and the drawing alone, on the current X display. Run
// under an X server:
//   tests/support/with-x build/bench/bench_tick
//
// The whole tick runs over a still scene of its own, in three cases: nothing changes between ticks
// (the usual case for a magnifier left open), a small patch beside the pointer changes colour before
// every tick, and the pointer moves by one unit before every tick (all of the view changes). The
// change itself is made with the timing paused; process_cpu_us counts only the ticks.
#include "app/App.h"
#include "app/Modules.h"
#include "magnifier/CaptureGeometry.h"
#include "magnifier/DisplayRatio.h"
#include "magnifier/FileTypes.h"
#include "magnifier/MagnifiedView.h"
#include "magnifier/ModLoupe.h"
#include "magnifier/MW.h"
#include "plugins/ScreenshotRectMBS.h"

#include <sys/resource.h>

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Where the pointer rests: the middle of the scene, away from the magnifier's own window.
constexpr int PointerX = 320;
constexpr int PointerY = 400;

// Window height for a canvas size.
int heightFor(int canvas) { return canvas + 50; }

MW& magnifier(int canvas, int zoom)
{
    MW& w = MW::Instance();
    w.Timer1()->setEnabled(false);
    w.setHeight(heightFor(canvas));
    // Right of the scene, so that the magnifier never shows itself.
    w.setLeft(700);
    w.setTop(30);
    w.ZoomFactor = zoom;
    ModLoupe::ReticuleOn = true;
    QCursor::setPos(PointerX, PointerY);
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

// The process's CPU per iteration, without the stretches where the timing is paused.
struct ProcessCpu {
    benchmark::State& state;
    double total = 0;
    double start = processCpuMicros();
    void pause() { total += processCpuMicros() - start; }
    void resume() { start = processCpuMicros(); }
    ~ProcessCpu()
    {
        pause();
        if (state.iterations() > 0)
            state.counters["process_cpu_us"] = total / double(state.iterations());
    }
};

// The screen under the magnifier: fixed squares of colour over the left half of the screen, and a
// 24 x 24 patch beside the pointer (inside the view at every zoom, away from the sampled pixel)
// that changes colour on request.
class Scene : public QWidget {
public:
    Scene()
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setGeometry(0, 0, 680, 800);
        show();
    }
    // A new colour for the patch, on the X server before the next question to it.
    void change()
    {
        ++changes_;
        repaint(patch());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        for (int y = 0; y < height(); y += 8)
            for (int x = 0; x < width(); x += 8)
                p.fillRect(x, y, 8, 8, QColor::fromRgb((x * 7) & 255, (y * 5) & 255, ((x + y) * 3) & 255));
        p.fillRect(patch(), (changes_ & 1) ? QColor(250, 40, 30) : QColor(20, 60, 240));
    }

private:
    static QRect patch() { return QRect(PointerX + 4, PointerY - 30, 24, 24); }
    int changes_ = 0;
};

enum class Change { None, Screen, Pointer };

// The tick as the timer runs it, then the events it leaves: the repaint of what it invalidated and
// the flush to the X server.
void wholeTick(benchmark::State& state, Change change)
{
    Scene scene;
    MW& w = magnifier(int(state.range(0)), int(state.range(1)));
    QCoreApplication::processEvents();
    // Once, so that every measured tick starts from a drawn view.
    w.Timer1_Action();
    QCoreApplication::processEvents();
    int step = 0;
    ProcessCpu cpu{ state };
    for (auto _ : state) {
        if (change != Change::None) {
            state.PauseTiming();
            cpu.pause();
            if (change == Change::Screen)
                scene.change();
            else
                QCursor::setPos(PointerX + (++step & 1), PointerY);
            cpu.resume();
            state.ResumeTiming();
        }
        w.Timer1_Action();
        QCoreApplication::processEvents();
    }
    if (!w.Timer1()->Enabled() && w.LabelData()->Text().isEmpty())
        state.SkipWithError("the tick failed");
    QCursor::setPos(PointerX, PointerY);
}

void BM_WholeTickStill(benchmark::State& state) { wholeTick(state, Change::None); }
void BM_WholeTickScreenChange(benchmark::State& state) { wholeTick(state, Change::Screen); }
void BM_WholeTickPointerMove(benchmark::State& state) { wholeTick(state, Change::Pointer); }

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

// Grey, the magnified picture and the reticle over the whole canvas, from a picture captured once.
void BM_DrawOnly(benchmark::State& state)
{
    MW& w = magnifier(int(state.range(0)), int(state.range(1)));
    const int W = w.Cnvs()->width(), H = w.Cnvs()->height();
    const CaptureRect r = CaptureRectangle(PointerX, PointerY, W, H, w.ZoomFactor, DuzudBasic::Ratio,
                                           ScreenLimits{ 0, 0, 1280, 800 });
    fw::PicturePtr pic = ScreenshotRectMBS(r.left, r.top, r.capW, r.capH);
    if (!pic) {
        state.SkipWithError("no capture");
        return;
    }
    fw::Picture& backdrop = *w.Cnvs()->Backdrop;
    for (auto _ : state) {
        MagnifiedView::DrawCapture(backdrop, pic.get(), r, w.ZoomFactor, QRect(0, 0, W, H));
        w.DrawGraduations();
        benchmark::DoNotOptimize(backdrop.image().constBits());
    }
}

void sizesAndZooms(benchmark::internal::Benchmark* b)
{
    for (int canvas : { 550, 296, 195 })
        for (int zoom : { 1, 2, 4, 8 })
            b->Args({ canvas, zoom });
    b->ArgNames({ "canvas", "zoom" })->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK(BM_WholeTickStill)->Apply(sizesAndZooms);
BENCHMARK(BM_WholeTickScreenChange)->Apply(sizesAndZooms);
BENCHMARK(BM_WholeTickPointerMove)->Apply(sizesAndZooms);
BENCHMARK(BM_Tick)->Apply(sizesAndZooms);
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
