// The screen capture on the current X display. Run under an X server:
//   tests/support/with-x build/bench/bench_capture
#include "plugins/ScreenshotRectMBS.h"

#include <QApplication>
#include <benchmark/benchmark.h>

static void BM_Capture(benchmark::State& state)
{
    const int side = int(state.range(0));
    for (auto _ : state) {
        auto pic = ScreenshotRectMBS(100, 100, side, side);
        benchmark::DoNotOptimize(pic);
    }
}
BENCHMARK(BM_Capture)->Arg(25)->Arg(150)->Arg(550)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
