// The information windows' cost: making the splash screen, the about box and the documentation
// prompt hidden, the memory they keep while hidden, an idle event loop with them (against one
// without), and the whole start-up sequence with the splash and no prompt, after which the main
// window is shown and titled. Run under an X server:
//   tests/support/with-x build/bench/bench_information_windows
#include "Memory.h"
#include "Settle.h"
#include "app/App.h"
#include "app/MainMenuBar.h"
#include "app/Modules.h"
#include "app/VersionTitle.h"
#include "magnifier/BundlePictures.h"
#include "magnifier/MW.h"
#include "update/SparkleModule.h"
#include "windows/AboutDlg.h"
#include "windows/SplashScreen.h"
#include "windows/WaskForDoc.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// The three windows as the start-up leaves them: made hidden, the splash with its backdrop.
void makeHidden()
{
    App::Instance().SetBgkPicture(ADog(), &SplashScreen::Instance());
    AboutDlg::Instance();
    WaskForDoc::Instance();
}

void destroyAll()
{
    SplashScreen::Destroy();
    AboutDlg::Destroy();
    WaskForDoc::Destroy();
}

// A user who declined the documentation prompt.
void declinePrompt(const QString& config)
{
    QDir().mkpath(config + QStringLiteral("/Marnovelle"));
    QFile f(config + QStringLiteral("/Marnovelle/MacPrefsVitrascope.txt"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    for (const char* line : { "PrefsVersion", "8", "Ref Length", "135.00000", "Units", "0", "Langage", "0",
                              "Orientation", "1", "Old MW position", "100", "0", "CheckAtStart", "false", "1",
                              "ColorCode", "0", "DontAskTheDocAtStart,ConsultDoc", "true", "false",
                              "Point, Line parameters", "true", "0", "255", "255", "255", "0", "0" })
        f.write(QByteArray(line) + '\n');
}

} // namespace

static void BM_MakeInformationWindowsHidden(benchmark::State& state)
{
    for (auto _ : state) {
        makeHidden();
        state.PauseTiming();
        destroyAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MakeInformationWindowsHidden)->Unit(benchmark::kMicrosecond);

// What the three hidden windows keep: the process's PSS with them, against without (kB), the
// median of five makings.
static void BM_HiddenWindowsMemory(benchmark::State& state)
{
    std::vector<double> added;
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            destroyAll();
            settle(300);
            const double before = pssKb();
            makeHidden();
            settle(300);
            added.push_back(pssKb() - before);
        }
    }
    std::sort(added.begin(), added.end());
    state.counters["pss_added_kB"] = added[added.size() / 2];
}
BENCHMARK(BM_HiddenWindowsMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// One pass of an idle event loop, with the three windows hidden (arg 1) or without them (arg 0).
static void BM_IdleEventLoop(benchmark::State& state)
{
    destroyAll();
    if (state.range(0))
        makeHidden();
    settle(200);
    for (auto _ : state)
        QCoreApplication::processEvents();
    state.SetLabel(state.range(0) ? "hidden windows" : "no windows");
}
BENCHMARK(BM_IdleEventLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The start-up sequence with the splash and no prompt: when it returns, the main window is shown
// and titled, and the splash is up for its second.
static void BM_StartupSequence(benchmark::State& state)
{
    for (auto _ : state) {
        App::Instance().Event_Open();
        state.PauseTiming();
        if (MW::Instance().Title() != VersionTitle())
            state.SkipWithError("the main window has no title");
        SplashScreen::Instance().CacheSplashScreen();
        settle(20);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupSequence)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    declinePrompt(home.path() + "/config");
    Modules::Initialize();
    SparkleModule::setExecutableFileForTests(QStringLiteral(VITRASCOPE_BINARY));
    App app;
    app.Constructor();
    app.MenuBar = MainMenuBar::Instance();
    app.registerAsApplication();
    MW::Instance();
    settle(200);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    MW::Destroy();
    Modules::Release();
    return 0;
}
