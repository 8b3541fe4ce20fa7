// The time bound of every test (tests/support/TestBound), tried on a test program of its own
// (tests/harness/probe) with a short bound: a stuck test fails and ends with every process that it
// started, the tests after it run from the state of the program's start, not from the one that the
// stuck test left, and the summary at the end lists every failure of the run. A suite's set-up or
// the global set-up that sticks gets the same bound.
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

constexpr int kBoundSeconds = 5;
// Far more than the probe needs (a bound and two starts of a test program), far less than the time
// bound of this test.
constexpr int kProbeDeadlineMs = 40000;

struct ProbeRun {
    bool finished = false;
    int status = -1;
    QString output;
    // The lines "probe-state <when> <what>" by when.
    QMap<QString, QStringList> states;
    // The lines of the final summary: those after the last "[==========]".
    QStringList summary;
};

ProbeRun runProbe(const QString& folder, const QStringList& arguments, const QString& stick = QString())
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VITRASCOPE_TEST_BOUND"), QString::number(kBoundSeconds));
    environment.insert(QStringLiteral("VITRASCOPE_PROBE_FOLDER"), folder);
    environment.insert(QStringLiteral("VITRASCOPE_PROBE_REMOVED"), QStringLiteral("set at the start"));
    if (!stick.isEmpty())
        environment.insert(QStringLiteral("VITRASCOPE_PROBE_STICK"), stick);
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    probe.start(QStringLiteral(VITRASCOPE_BOUND_PROBE), arguments);
    ProbeRun run;
    run.finished = probe.waitForStarted(kProbeDeadlineMs) && probe.waitForFinished(kProbeDeadlineMs);
    if (!run.finished) {
        probe.kill();
        probe.waitForFinished(5000);
    }
    run.status = probe.exitStatus() == QProcess::NormalExit ? probe.exitCode() : -1;
    run.output = QString::fromUtf8(probe.readAllStandardOutput());
    const QStringList lines = run.output.split(QLatin1Char('\n'));
    for (const QString& line : lines)
        if (line.startsWith(QLatin1String("probe-state "))) {
            const QString rest = line.mid(12);
            const qsizetype blank = rest.indexOf(QLatin1Char(' '));
            run.states[rest.left(blank)] << rest.mid(blank + 1);
        }
    const qsizetype last = lines.lastIndexOf(QRegularExpression(QStringLiteral("^\\[==========\\].*")));
    if (last >= 0)
        run.summary = lines.mid(last + 1);
    return run;
}

// The summary has a failure line that names that.
bool listsFailure(const ProbeRun& run, const QString& name)
{
    for (const QString& line : run.summary)
        if (line.startsWith(QLatin1String("[  FAILED  ] ")) && line.contains(name))
            return true;
    return false;
}

// The process runs (it is there and not a zombie).
bool runs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const qsizetype nameEnd = text.lastIndexOf(')');
    return nameEnd >= 0 && text.size() > nameEnd + 2 && text.at(nameEnd + 2) != 'Z';
}

} // namespace

TEST(TimeBound, EndsAStuckTestWithItsProcessesAndRunsTheRestFromTheStart)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const ProbeRun run = runProbe(folder.path(), { QStringLiteral("--gtest_filter=Probe.*") });
    ASSERT_TRUE(run.finished) << "the probe still ran after " << kProbeDeadlineMs << " ms:\n" << run.output.toStdString();
    EXPECT_NE(run.status, 0);

    // The stuck test changed the state; the tests after it see that of the start.
    const QStringList first = run.states.value(QStringLiteral("first"));
    const QStringList stuck = run.states.value(QStringLiteral("stuck"));
    const QStringList later = run.states.value(QStringLiteral("later"));
    ASSERT_FALSE(first.isEmpty()) << run.output.toStdString();
    ASSERT_FALSE(stuck.isEmpty()) << run.output.toStdString();
    for (const QString& changed :
         { QStringLiteral("environment HOME=") + folder.path() + QStringLiteral("/leaked-home"),
           QStringLiteral("environment VITRASCOPE_PROBE_MARK=set by the stuck test"), QStringLiteral("folder ") + folder.path(),
           QStringLiteral("umask 63"), QStringLiteral("limit %1 0 ").arg(RLIMIT_FSIZE),
           QStringLiteral("ignored %1").arg(SIGXFSZ), QStringLiteral("ignored %1").arg(SIGUSR1),
           QStringLiteral("blocked %1").arg(SIGUSR2) }) {
        const auto has = [&](const QStringList& state) {
            return std::any_of(state.begin(), state.end(), [&](const QString& l) { return l.startsWith(changed); });
        };
        EXPECT_TRUE(has(stuck)) << changed.toStdString();
        EXPECT_FALSE(has(first)) << changed.toStdString();
        EXPECT_FALSE(has(later)) << changed.toStdString();
    }
    EXPECT_TRUE(first.contains(QStringLiteral("environment VITRASCOPE_PROBE_REMOVED=set at the start")));
    EXPECT_FALSE(stuck.contains(QStringLiteral("environment VITRASCOPE_PROBE_REMOVED=set at the start")));
    QStringList differences;
    for (const QString& line : later)
        if (!first.contains(line))
            differences << "later only: " + line;
    for (const QString& line : first)
        if (!later.contains(line))
            differences << "at the start only: " + line;
    EXPECT_TRUE(differences.isEmpty()) << differences.join(QLatin1Char('\n')).toStdString();

    // No process that the stuck test started runs on: neither its shells nor their sleeps, left
    // behind or in a session of their own.
    QFile pids(folder.filePath(QStringLiteral("stuck-pids")));
    ASSERT_TRUE(pids.open(QIODevice::ReadOnly));
    const QList<QByteArray> listed = pids.readAll().split('\n');
    int count = 0;
    for (const QByteArray& line : listed) {
        const qint64 pid = line.trimmed().toLongLong();
        if (pid <= 0)
            continue;
        ++count;
        EXPECT_FALSE(runs(pid)) << "process " << pid << " of the stuck test still runs";
        if (runs(pid))
            ::kill(pid_t(pid), SIGKILL);
    }
    EXPECT_EQ(count, 6);

    // The summary lists the failures of both starts, the ended test among them, and no other.
    for (const char* failed : { "Probe.B_Fails", "Probe.C_ChangesTheStateStartsProcessesAndSticks",
                                "Probe.E_FailsAfterTheRestart" })
        EXPECT_TRUE(listsFailure(run, QString::fromLatin1(failed)))
            << failed << " is not in the summary:\n" << run.summary.join(QLatin1Char('\n')).toStdString();
    for (const char* passed : { "Probe.A_SeesTheStateOfTheStart", "Probe.D_SeesTheStateOfTheStartAfterTheRestart" })
        EXPECT_FALSE(listsFailure(run, QString::fromLatin1(passed))) << passed;
}

TEST(TimeBound, EndsAStuckSuiteSetUpAndRunsTheSuitesAfterIt)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const ProbeRun run = runProbe(folder.path(), { QStringLiteral("--gtest_filter=ProbeSetUp.*:ProbeAfterSetUp.*") },
                             QStringLiteral("suite-set-up"));
    ASSERT_TRUE(run.finished) << "the probe still ran after " << kProbeDeadlineMs << " ms:\n" << run.output.toStdString();
    EXPECT_NE(run.status, 0);
    EXPECT_TRUE(listsFailure(run, QStringLiteral("ProbeSetUp"))) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QLatin1String("probe-ran ProbeAfterSetUp.Runs"))) << run.output.toStdString();
    EXPECT_FALSE(run.output.contains(QLatin1String("ran after a set-up that sticks")));
}

TEST(TimeBound, EndsAStuckGlobalSetUp)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const ProbeRun run = runProbe(folder.path(), { QStringLiteral("--gtest_filter=ProbeAfterSetUp.*") },
                             QStringLiteral("environment"));
    ASSERT_TRUE(run.finished) << "the probe still ran after " << kProbeDeadlineMs << " ms:\n" << run.output.toStdString();
    EXPECT_NE(run.status, 0);
    EXPECT_TRUE(listsFailure(run, QStringLiteral("global set-up"))) << run.output.toStdString();
}
