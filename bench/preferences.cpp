// Reading and writing the preferences file: the whole reader of the start-up (lookup, read, the
// 29 lines taken) and the whole writer (29 lines to a temporary file renamed over the old one),
// in a temporary configuration folder; and the preferences dialog made at start-up. Run under an
// X server:
//   tests/support/with-x build/bench/bench_preferences
#include "app/App.h"
#include "app/Modules.h"
#include "app/PreferencesLocation.h"
#include "app/StartupSequence.h"
#include "windows/PrefsDlg.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void BM_WritePreferences(benchmark::State& state)
{
    App& app = App::Instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(app.WritePreferences());
}
BENCHMARK(BM_WritePreferences)->Unit(benchmark::kMicrosecond);

static void BM_ReadPreferences(benchmark::State& state)
{
    App& app = App::Instance();
    app.WritePreferences();
    for (auto _ : state)
        app.ReadPreferences();
}
BENCHMARK(BM_ReadPreferences)->Unit(benchmark::kMicrosecond);

// The preferences dialog made, hidden, as the first localisation makes it at start-up.
static void BM_CreatePreferencesDialog(benchmark::State& state)
{
    for (auto _ : state) {
        PrefsDlg::Instance();
        state.PauseTiming();
        PrefsDlg::Destroy();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreatePreferencesDialog)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    Modules::Initialize();
    App app;
    app.registerAsApplication();
    app.PrefVersion = 8;
    PreferencesLocation::Locate(app);
    StartupSequence::SetDefaults(app);
    StartupSequence::SetPreferencesDefaults();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    Modules::Release();
    return 0;
}
