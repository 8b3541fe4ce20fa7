// A test program for the time bound's own test (tests/harness/time_bound_test.cpp), which starts
// it with VITRASCOPE_PROBE_FOLDER set and a short bound: a failing test, a test that changes the
// process's state and starts processes before it sticks, then a passing and a failing test, each
// test writing out the state that it sees. VITRASCOPE_PROBE_STICK=suite-set-up sticks in a suite's
// set-up instead, =environment in the global set-up. Started otherwise, it runs nothing.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

QByteArray folder() { return qgetenv("VITRASCOPE_PROBE_FOLDER"); }
bool sticks(const char* where) { return qgetenv("VITRASCOPE_PROBE_STICK") == where; }

[[noreturn]] void stickForEver()
{
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}

// The state that a test sees, one "probe-state <when> <what>" line each, on the standard output
// (a pipe, which a file size limit does not stop).
void writeState(const char* when)
{
    std::vector<std::string> lines;
    for (char** e = environ; *e; ++e)
        lines.push_back(std::string("environment ") + *e);
    std::sort(lines.begin(), lines.end());
    char cwd[4096] = "";
    lines.push_back(std::string("folder ") + (::getcwd(cwd, sizeof cwd) ? cwd : "?"));
    const mode_t mask = ::umask(0);
    ::umask(mask);
    lines.push_back("umask " + std::to_string(mask));
    for (int r = 0; r < RLIM_NLIMITS; ++r) {
        rlimit l{};
        ::getrlimit(r, &l);
        lines.push_back("limit " + std::to_string(r) + " " + std::to_string(l.rlim_cur) + " " + std::to_string(l.rlim_max));
    }
    sigset_t blocked;
    pthread_sigmask(SIG_SETMASK, nullptr, &blocked);
    for (int s = 1; s < NSIG; ++s) {
        struct sigaction now {};
        if (::sigaction(s, nullptr, &now) == 0 && now.sa_handler == SIG_IGN)
            lines.push_back("ignored " + std::to_string(s));
        if (sigismember(&blocked, s) == 1)
            lines.push_back("blocked " + std::to_string(s));
    }
    std::string out;
    for (const std::string& line : lines)
        out += std::string("probe-state ") + when + " " + line + "\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
}

// Starts "sh -c script" with the pid file as $1, in a session of its own if asked; its pid.
pid_t startShell(const std::string& script, const std::string& pids, bool ownSession)
{
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (ownSession)
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    const char* argv[] = { "sh", "-c", script.c_str(), "sh", pids.c_str(), nullptr };
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, "sh", nullptr, &attributes, const_cast<char**>(argv), environ);
    posix_spawnattr_destroy(&attributes);
    return error == 0 ? pid : -1;
}

int lineCount(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? int(f.readAll().count('\n')) : 0;
}

class StuckEnvironment final : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (sticks("environment"))
            stickForEver();
    }
};
[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new StuckEnvironment);

} // namespace

class Probe : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (folder().isEmpty())
            GTEST_SKIP() << "run by the time bound's own test only";
    }
};

TEST_F(Probe, A_SeesTheStateOfTheStart) { writeState("first"); }

TEST_F(Probe, B_Fails) { ADD_FAILURE() << "a failure before the stuck test"; }

TEST_F(Probe, C_ChangesTheStateStartsProcessesAndSticks)
{
    // A shell that waits for its sleep, one that leaves it behind, and one in a session of its own
    // that leaves it behind; every pid goes to the file.
    const std::string pids = folder().toStdString() + "/stuck-pids";
    const pid_t shells[] = {
        startShell("sleep 120 & echo $! >>\"$1\"; wait", pids, false),
        startShell("sleep 120 & echo $! >>\"$1\"", pids, false),
        startShell("sleep 120 & echo $! >>\"$1\"", pids, true),
    };
    for (const pid_t shell : shells) {
        ASSERT_GT(shell, 0);
        std::FILE* f = std::fopen(pids.c_str(), "ae");
        ASSERT_NE(f, nullptr);
        std::fprintf(f, "%d\n", int(shell));
        std::fclose(f);
    }
    // (Within the probe's bound, which the bound test sets to a few seconds.)
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (lineCount(QString::fromStdString(pids)) < 6 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(lineCount(QString::fromStdString(pids)), 6);

    ::setenv("HOME", (folder() + "/leaked-home").constData(), 1);
    ::setenv("VITRASCOPE_PROBE_MARK", "set by the stuck test", 1);
    ::unsetenv("VITRASCOPE_PROBE_REMOVED");
    ASSERT_EQ(::chdir(folder().constData()), 0);
    ::umask(077);
    rlimit none{};
    ::getrlimit(RLIMIT_FSIZE, &none);
    none.rlim_cur = 0;
    ::setrlimit(RLIMIT_FSIZE, &none);
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGUSR1, SIG_IGN);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR2);
    sigprocmask(SIG_BLOCK, &blocked, nullptr);
    writeState("stuck");
    stickForEver();
}

TEST_F(Probe, D_SeesTheStateOfTheStartAfterTheRestart) { writeState("later"); }

TEST_F(Probe, E_FailsAfterTheRestart) { ADD_FAILURE() << "a failure after the stuck test"; }

// A suite whose set-up sticks, and one after it that runs.
class ProbeSetUp : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (sticks("suite-set-up"))
            stickForEver();
    }
};

TEST_F(ProbeSetUp, NeverRuns)
{
    if (sticks("suite-set-up"))
        ADD_FAILURE() << "ran after a set-up that sticks";
}

TEST(ProbeAfterSetUp, Runs)
{
    std::puts("probe-ran ProbeAfterSetUp.Runs");
    std::fflush(stdout);
}
