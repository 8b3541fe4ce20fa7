#include "support/TestBound.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <signal.h>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace testx {

namespace {

// The failures of the earlier starts of this run, one a line: how a start hands them to the next.
constexpr char kFailuresVariable[] = "VITRASCOPE_TEST_FAILURES";
constexpr char kBoundVariable[] = "VITRASCOPE_TEST_BOUND";

// What the process was when it started, which a start after an ended test gets back.
struct StartState {
    std::vector<std::string> arguments;
    // The environment, without the failures of the earlier starts.
    std::vector<std::string> environment;
    std::vector<std::string> earlierFailures;
    struct Limit {
        bool known = false;
        rlimit value{};
    };
    Limit limits[RLIM_NLIMITS];
    sigset_t ignored{};
    sigset_t blocked{};
    int folder = -1;
    mode_t mask = 022;
};
StartState g_start;

std::chrono::seconds bound()
{
    const char* text = std::getenv(kBoundVariable);
    const long seconds = text ? std::strtol(text, nullptr, 10) : 0;
    return std::chrono::seconds(seconds > 0 ? seconds : 60);
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        if (end > at)
            out.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

// Writes to the output at once, past stdout's buffer, which the stuck test may hold locked.
void say(const std::string& text)
{
    if (ftrylockfile(stdout) == 0) {
        fflush_unlocked(stdout);
        funlockfile(stdout);
    }
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        p += n;
        left -= size_t(n);
    }
}

void listFailures(const std::vector<std::string>& failures)
{
    std::string text = "[  FAILED  ] " + std::to_string(failures.size())
        + " failed in this run of the test program, before and after it started again:\n";
    for (const std::string& failure : failures)
        text += "[  FAILED  ] " + failure + "\n";
    say(text);
}

struct Process {
    pid_t pid;
    pid_t parent;
    char state;
};

std::vector<Process> processes()
{
    std::vector<Process> out;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return out;
    while (const dirent* entry = ::readdir(proc)) {
        const pid_t pid = pid_t(std::atol(entry->d_name));
        if (pid <= 0)
            continue;
        char path[64];
        std::snprintf(path, sizeof path, "/proc/%d/stat", int(pid));
        const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        char stat[512];
        const ssize_t n = ::read(fd, stat, sizeof stat - 1);
        ::close(fd);
        if (n <= 0)
            continue;
        stat[n] = '\0';
        // "pid (name) state ppid ...": the name may hold blanks and parentheses.
        const char* nameEnd = std::strrchr(stat, ')');
        char state = 0;
        int parent = 0;
        if (nameEnd && std::sscanf(nameEnd + 1, " %c %d", &state, &parent) == 2)
            out.push_back({ pid, pid_t(parent), state });
    }
    ::closedir(proc);
    return out;
}

// The processes below this one that still run (zombies aside).
std::vector<pid_t> runningDescendants()
{
    const std::vector<Process> all = processes();
    std::vector<pid_t> below{ ::getpid() };
    std::vector<pid_t> running;
    for (size_t i = 0; i < below.size(); ++i)
        for (const Process& p : all)
            if (p.parent == below[i] && p.pid != below[i]) {
                below.push_back(p.pid);
                if (p.state != 'Z' && p.state != 'X')
                    running.push_back(p.pid);
            }
    return running;
}

// Kills every process below this one: the programs that the tests started, their children, and
// the children that those left behind, which came back to this process (it takes them back).
// Killed parents hand theirs back too, so it goes on until none runs. False when some still run
// after a few seconds (a process stuck in the kernel).
bool endDescendants()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        while (::waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        const std::vector<pid_t> running = runningDescendants();
        if (running.empty())
            return true;
        if (std::chrono::steady_clock::now() >= deadline) {
            std::string list;
            for (const pid_t pid : running)
                list += " " + std::to_string(pid);
            say("[ TIMEOUT  ] these processes below the test program do not end:" + list + "\n");
            return false;
        }
        for (const pid_t pid : running)
            ::kill(pid, SIGKILL);
        ::usleep(10000);
    }
}

// Puts back the working folder, the umask, the resource limits and the signals of the start, as
// far as they can be; what could not be.
std::string restoreStart()
{
    std::string missed;
    if (g_start.folder < 0 || ::fchdir(g_start.folder) != 0)
        missed += " the working folder;";
    ::umask(g_start.mask);
    for (int r = 0; r < RLIM_NLIMITS; ++r)
        if (g_start.limits[r].known && ::setrlimit(r, &g_start.limits[r].value) != 0)
            missed += " resource limit " + std::to_string(r) + " (" + std::strerror(errno) + ");";
    for (int s = 1; s < NSIG; ++s) {
        if (s == SIGKILL || s == SIGSTOP)
            continue;
        struct sigaction action {};
        action.sa_handler = sigismember(&g_start.ignored, s) == 1 ? SIG_IGN : SIG_DFL;
        sigemptyset(&action.sa_mask);
        ::sigaction(s, &action, nullptr);  // (the C library's own signals refuse)
    }
    // The program starts again from this thread: its signal mask is the one that goes over.
    pthread_sigmask(SIG_SETMASK, &g_start.blocked, nullptr);
    return missed;
}

class Watchdog final : public ::testing::EmptyTestEventListener {
public:
    explicit Watchdog(std::string filter)
        : filter_(std::move(filter))
    {
    }

    void OnEnvironmentsSetUpStart(const ::testing::UnitTest&) override
    {
        begin(Phase::GlobalSetUp, "the global set-up (SetUp of the test environments)");
    }
    void OnEnvironmentsSetUpEnd(const ::testing::UnitTest& unit) override { endGlobal(unit); }
    void OnTestSuiteStart(const ::testing::TestSuite& suite) override
    {
        begin(Phase::SuiteSetUp, std::string(suite.name()) + " (SetUpTestSuite)", suite.name());
    }
    void OnTestStart(const ::testing::TestInfo& test) override
    {
        begin(Phase::Test, std::string(test.test_suite_name()) + "." + test.name(), test.test_suite_name());
    }
    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            finished_.push_back(current_);
            if (test.result()->Failed())
                failures_.push_back(current_);
        }
        // Then the next test starts, or the suite's tear-down runs.
        begin(Phase::SuiteTearDown, std::string(test.test_suite_name()) + " (TearDownTestSuite)", test.test_suite_name());
    }
    void OnTestSuiteEnd(const ::testing::TestSuite& suite) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (suite.ad_hoc_test_result().Failed())
            failures_.push_back(std::string(suite.name()) + " (SetUpTestSuite or TearDownTestSuite)");
        phase_ = Phase::None;
    }
    void OnEnvironmentsTearDownStart(const ::testing::UnitTest&) override
    {
        begin(Phase::GlobalTearDown, "the global tear-down (TearDown of the test environments)");
    }
    void OnEnvironmentsTearDownEnd(const ::testing::UnitTest& unit) override { endGlobal(unit); }

    // A step of the test in progress gets a shorter bound of its own, until it ends.
    void boundStep(std::chrono::milliseconds bound, std::string what)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (phase_ == Phase::None)
            return;
        deadline_ = std::min(phaseDeadline_, std::chrono::steady_clock::now() + bound);
        step_ = std::move(what) + " did not end within " + std::to_string(bound.count()) + " ms";
        changed_.notify_all();
    }
    void endStep()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        deadline_ = phaseDeadline_;
        step_.clear();
        changed_.notify_all();
    }

    void start()
    {
        thread_ = std::thread([this] { watch(); });
    }
    void stop()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

    std::vector<std::string> failures()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return failures_;
    }

private:
    enum class Phase { None, GlobalSetUp, SuiteSetUp, Test, SuiteTearDown, GlobalTearDown };

    void begin(Phase phase, std::string name, std::string suite = std::string())
    {
        std::lock_guard<std::mutex> lock(mutex_);
        phase_ = phase;
        current_ = std::move(name);
        suite_ = std::move(suite);
        deadline_ = phaseDeadline_ = std::chrono::steady_clock::now() + bound_;
        step_.clear();
        changed_.notify_all();
    }

    void endGlobal(const ::testing::UnitTest& unit)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (unit.ad_hoc_test_result().Failed() && !globalFailed_) {
            globalFailed_ = true;
            failures_.push_back("the global set-up or tear-down (the test environments)");
        }
        phase_ = Phase::None;
    }

    void watch()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!stopping_) {
            if (phase_ == Phase::None) {
                changed_.wait(lock);
                continue;
            }
            changed_.wait_until(lock, deadline_);
            if (phase_ != Phase::None && !stopping_ && std::chrono::steady_clock::now() >= deadline_)
                end();
        }
    }

    // What is in progress has run out of time: it fails, and the program starts again without it,
    // from the state of its start (or ends, when no test can run or all have).
    [[noreturn]] void end()
    {
        const bool again = phase_ == Phase::Test || phase_ == Phase::SuiteSetUp || phase_ == Phase::SuiteTearDown;
        const std::string why = step_.empty() ? "is still running after " + std::to_string(bound_.count()) + " s"
                                              : "is stuck: " + step_;
        say("\n[ TIMEOUT  ] " + current_ + " " + why + ": it fails and is ended, with every process below the test program; "
            + (again ? "the test program starts again, from the state of its start, with the tests after it\n"
                     : "the test program ends\n"));
        endDescendants();

        std::vector<std::string> failures = g_start.earlierFailures;
        failures.insert(failures.end(), failures_.begin(), failures_.end());
        failures.push_back(current_ + " (ended: out of time)");
        if (!again) {
            listFailures(failures);
            ::_exit(1);
        }

        // The filter of this start, with every test of this run that has run, or has been ended, left out.
        const size_t dash = filter_.find('-');
        std::string positive = filter_.substr(0, dash);
        std::string negative = dash == std::string::npos ? std::string() : filter_.substr(dash + 1);
        if (positive.empty())
            positive = "*";
        std::vector<std::string> leftOut = finished_;
        if (phase_ == Phase::Test)
            leftOut.push_back(current_);
        else if (phase_ == Phase::SuiteSetUp)
            leftOut.push_back(suite_ + ".*");
        for (const std::string& name : leftOut)
            negative += (negative.empty() ? "" : ":") + name;

        std::vector<std::string> arguments;
        for (const std::string& a : g_start.arguments)
            if (a.rfind("--gtest_filter", 0) != 0)
                arguments.push_back(a);
        arguments.push_back("--gtest_filter=" + positive + "-" + negative);
        std::vector<char*> argv;
        for (std::string& a : arguments)
            argv.push_back(a.data());
        argv.push_back(nullptr);

        std::string failed = std::string(kFailuresVariable) + "=";
        for (const std::string& f : failures)
            failed += f + "\n";
        std::vector<char*> envp;
        for (std::string& e : g_start.environment)
            envp.push_back(e.data());
        envp.push_back(failed.data());
        envp.push_back(nullptr);

        if (const std::string missed = restoreStart(); !missed.empty())
            say("[ TIMEOUT  ] the test program starts again without its start's" + missed + "\n");
        // Nothing of this process goes over: its connection to the X server among the rest (its
        // windows go with it).
        if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0)
            for (int fd = 3; fd < 65536; ++fd)
                ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::execve("/proc/self/exe", argv.data(), envp.data());
        say("[ TIMEOUT  ] the test program cannot start again: " + std::string(std::strerror(errno)) + "\n");
        listFailures(failures);
        ::_exit(1);
    }

    const std::string filter_;
    const std::chrono::seconds bound_ = bound();
    std::mutex mutex_;
    std::condition_variable changed_;
    Phase phase_ = Phase::None;
    std::string current_;
    std::string suite_;
    std::chrono::steady_clock::time_point deadline_, phaseDeadline_;
    std::string step_;
    bool stopping_ = false;
    bool globalFailed_ = false;
    std::vector<std::string> finished_;
    std::vector<std::string> failures_;
    std::thread thread_;
};

Watchdog* g_watchdog = nullptr;

} // namespace

void noteStart(int argc, char** argv)
{
    g_start.arguments.assign(argv, argv + argc);
    if (const char* earlier = std::getenv(kFailuresVariable)) {
        g_start.earlierFailures = lines(earlier);
        ::unsetenv(kFailuresVariable);
    }
    for (char** e = environ; *e; ++e)
        g_start.environment.emplace_back(*e);
    for (int r = 0; r < RLIM_NLIMITS; ++r)
        g_start.limits[r].known = ::getrlimit(r, &g_start.limits[r].value) == 0;
    sigemptyset(&g_start.ignored);
    for (int s = 1; s < NSIG; ++s) {
        struct sigaction action {};
        if (::sigaction(s, nullptr, &action) == 0 && action.sa_handler == SIG_IGN)
            sigaddset(&g_start.ignored, s);
    }
    pthread_sigmask(SIG_SETMASK, nullptr, &g_start.blocked);
    g_start.folder = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    g_start.mask = ::umask(0);
    ::umask(g_start.mask);
    // A process that a test's child leaves behind comes back to this one, not to the system's
    // first process: it stays below the test program, where an ended test's processes are found.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
}

void boundEveryTest()
{
    g_watchdog = new Watchdog(GTEST_FLAG_GET(filter));
    ::testing::UnitTest::GetInstance()->listeners().Append(g_watchdog);  // GoogleTest owns it
    g_watchdog->start();
}

StepBound::StepBound(int timeoutMs, std::string what)
{
    if (g_watchdog)
        g_watchdog->boundStep(std::chrono::milliseconds(timeoutMs), std::move(what));
}

StepBound::~StepBound()
{
    if (g_watchdog)
        g_watchdog->endStep();
}

int boundedResult(int result)
{
    if (!g_watchdog)
        return result;
    g_watchdog->stop();
    if (g_start.earlierFailures.empty())
        return result;
    std::vector<std::string> failures = g_start.earlierFailures;
    for (const std::string& f : g_watchdog->failures())
        failures.push_back(f);
    std::fflush(stdout);
    listFailures(failures);
    return 1;
}

} // namespace testx
