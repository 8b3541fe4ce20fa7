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
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace testx {

namespace {

// The tests ended by the earlier starts of this run, separated by colons.
constexpr char kEndedVariable[] = "VITRASCOPE_TEST_ENDED";
constexpr char kBoundVariable[] = "VITRASCOPE_TEST_BOUND";

std::vector<std::string> g_arguments;

std::chrono::seconds bound()
{
    const char* text = std::getenv(kBoundVariable);
    const long seconds = text ? std::strtol(text, nullptr, 10) : 0;
    return std::chrono::seconds(seconds > 0 ? seconds : 60);
}

std::vector<std::string> split(const std::string& text)
{
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t colon = std::min(text.find(':', at), text.size());
        if (colon > at)
            out.push_back(text.substr(at, colon - at));
        at = colon + 1;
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

// Kills the processes that this one started (the programs a test runs, a server of its own) and
// waits a little for them to go.
void killChildren()
{
    const pid_t self = ::getpid();
    std::vector<pid_t> children;
    if (DIR* proc = ::opendir("/proc")) {
        while (const dirent* entry = ::readdir(proc)) {
            const pid_t pid = pid_t(std::atol(entry->d_name));
            if (pid <= 0)
                continue;
            char path[64];
            std::snprintf(path, sizeof path, "/proc/%d/stat", int(pid));
            FILE* f = std::fopen(path, "re");
            if (!f)
                continue;
            char stat[512];
            const size_t n = std::fread(stat, 1, sizeof stat - 1, f);
            std::fclose(f);
            stat[n] = '\0';
            // "pid (name) state ppid ...": the name may hold blanks and parentheses.
            const char* nameEnd = std::strrchr(stat, ')');
            char state = 0;
            int parent = 0;
            if (nameEnd && std::sscanf(nameEnd + 1, " %c %d", &state, &parent) == 2 && parent == self)
                children.push_back(pid);
        }
        ::closedir(proc);
    }
    for (const pid_t child : children)
        ::kill(child, SIGKILL);
    for (const pid_t child : children)
        for (int i = 0; i < 100 && ::waitpid(child, nullptr, WNOHANG) == 0; ++i)
            ::usleep(10000);
}

class Watchdog final : public ::testing::EmptyTestEventListener {
public:
    explicit Watchdog(std::string filter)
        : filter_(std::move(filter))
    {
    }

    void OnTestStart(const ::testing::TestInfo& test) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        current_ = std::string(test.test_suite_name()) + "." + test.name();
        deadline_ = testDeadline_ = std::chrono::steady_clock::now() + bound_;
        step_.clear();
        running_ = true;
        changed_.notify_all();
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        finished_.push_back(current_);
        running_ = false;
    }

    // A step of the test in progress gets a shorter bound of its own, until it ends.
    void boundStep(std::chrono::milliseconds bound, std::string what)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!running_)
            return;
        deadline_ = std::min(testDeadline_, std::chrono::steady_clock::now() + bound);
        step_ = std::move(what) + " did not end within " + std::to_string(bound.count()) + " ms";
        changed_.notify_all();
    }
    void endStep()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        deadline_ = testDeadline_;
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

private:
    void watch()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!stopping_) {
            if (!running_) {
                changed_.wait(lock);
                continue;
            }
            changed_.wait_until(lock, deadline_);
            if (running_ && !stopping_ && std::chrono::steady_clock::now() >= deadline_)
                end();
        }
    }

    // The test in progress has run out of time: it fails, and the program starts again without it.
    [[noreturn]] void end()
    {
        const std::string why = step_.empty() ? "is still running after " + std::to_string(bound_.count()) + " s"
                                              : "is stuck: " + step_;
        say("\n[ TIMEOUT  ] " + current_ + " " + why
            + ": it fails and is ended, with the processes it started; the test program starts again with"
              " the tests after it\n");
        killChildren();

        std::string ended = current_;
        if (const char* earlier = std::getenv(kEndedVariable); earlier && *earlier)
            ended = std::string(earlier) + ":" + ended;
        // The filter of this start, with every test of this run that has run, or has been ended, left out.
        const size_t dash = filter_.find('-');
        std::string positive = filter_.substr(0, dash);
        std::string negative = dash == std::string::npos ? std::string() : filter_.substr(dash + 1);
        if (positive.empty())
            positive = "*";
        std::vector<std::string> leftOut = finished_;
        leftOut.push_back(current_);
        for (const std::string& name : leftOut)
            negative += (negative.empty() ? "" : ":") + name;

        std::vector<std::string> arguments;
        for (const std::string& a : g_arguments)
            if (a.rfind("--gtest_filter", 0) != 0)
                arguments.push_back(a);
        arguments.push_back("--gtest_filter=" + positive + "-" + negative);
        std::vector<char*> argv;
        for (std::string& a : arguments)
            argv.push_back(a.data());
        argv.push_back(nullptr);

        std::string endedEntry = std::string(kEndedVariable) + "=" + ended;
        std::vector<char*> envp;
        const std::string prefix = std::string(kEndedVariable) + "=";
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, prefix.c_str(), prefix.size()) != 0)
                envp.push_back(*e);
        envp.push_back(endedEntry.data());
        envp.push_back(nullptr);

        // Nothing of this process goes over: its connection to the X server among the rest (its
        // windows go with it).
        if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0)
            for (int fd = 3; fd < 65536; ++fd)
                ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::execve("/proc/self/exe", argv.data(), envp.data());
        say("[ TIMEOUT  ] the test program cannot start again: " + std::string(std::strerror(errno)) + "\n");
        ::_exit(1);
    }

    const std::string filter_;
    const std::chrono::seconds bound_ = bound();
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string current_;
    std::chrono::steady_clock::time_point deadline_, testDeadline_;
    std::string step_;
    bool running_ = false;
    bool stopping_ = false;
    std::vector<std::string> finished_;
    std::thread thread_;
};

Watchdog* g_watchdog = nullptr;

} // namespace

void noteArguments(int argc, char** argv)
{
    g_arguments.assign(argv, argv + argc);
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
    if (g_watchdog)
        g_watchdog->stop();
    const char* earlier = std::getenv(kEndedVariable);
    const std::vector<std::string> ended = split(earlier ? earlier : "");
    for (const std::string& name : ended)
        std::printf("[  FAILED  ] %s (ended: out of time)\n", name.c_str());
    std::fflush(stdout);
    return ended.empty() ? result : 1;
}

} // namespace testx
