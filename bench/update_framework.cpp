// The update framework's cost: the proportional set size that loading it, creating the updater
// and one check add to the process, and an idle event loop with the updater loaded. Run under an
// X server:
//   tests/support/with-x build/bench/bench_update_framework
#include "Memory.h"
#include "Settle.h"
#include "framework/Network.h"
#include "plugins/SUUpdaterMBS.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

bool frameworkWindowShown()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("SparkleUpdaterWindow") && w->isVisible())
            return true;
    return false;
}

class Updater : public SUUpdaterMBS {};

QTemporaryDir g_folder;
std::unique_ptr<Updater> g_updater;

} // namespace

// Loads the framework (its configuration: a feed on a port of this machine where nothing
// listens), creates the updater and runs one check to its error window.
static void BM_FrameworkMemory(benchmark::State& state)
{
    for (auto _ : state) {
        const QString folder = g_folder.filePath(QStringLiteral("Sparkle.framework"));
        QDir().mkpath(folder);
        QFile::link(QStringLiteral(VITRASCOPE_SPARKLE_DIR "/Sparkle.so"), folder + QStringLiteral("/Sparkle.so"));
        QFile conf(folder + QStringLiteral("/updater.conf"));
        conf.open(QIODevice::WriteOnly);
        conf.write("FeedURL=http://127.0.0.1:9/appcast.xml\n");
        conf.close();
        settle(200);
        // Two readings with nothing between them: what the measure itself moves.
        const double noise = pssKb();
        settle(200);
        const double before = pssKb();
        if (!SUUpdaterMBS::LoadFramework(folder)) {
            state.SkipWithError("the framework does not load");
            return;
        }
        settle(200);
        const double loaded = pssKb();
        g_updater = std::make_unique<Updater>();
        settle(200);
        const double created = pssKb();
        g_updater->checkForUpdates();
        const double started = pssKb();
        QElapsedTimer t;
        t.start();
        while (!frameworkWindowShown() && t.elapsed() < 10000)
            settle(20);
        settle(300);
        const double checked = pssKb();
        state.counters["noise_kB"] = before - noise;
        state.counters["load_kB"] = loaded - before;
        state.counters["updater_kB"] = created - before;
        state.counters["check_started_kB"] = started - before;
        state.counters["after_check_kB"] = checked - before;
    }
}
BENCHMARK(BM_FrameworkMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// One pass of the event loop with the updater loaded and its check over: nothing of the
// framework runs while it waits.
static void BM_IdleEventLoop(benchmark::State& state)
{
    for (auto _ : state)
        QCoreApplication::processEvents();
}
BENCHMARK(BM_IdleEventLoop)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vitrascope"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    // As in the program, which reads the network interfaces at start: the network library is
    // there before the framework comes.
    fw::Network::IsConnected();
    // And its windows are up, with their texts and buttons, before the framework shows its own.
    QWidget main;
    auto* layout = new QVBoxLayout(&main);
    layout->addWidget(new QLabel(QStringLiteral("Vitrascope")));
    layout->addWidget(new QPushButton(QStringLiteral("OK")));
    main.show();
    settle(500);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_updater.reset();
    return 0;
}
