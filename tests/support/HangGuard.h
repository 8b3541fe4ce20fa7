// Ends the test program when a step does not end in time: for a step that runs on the test's own
// thread (a parser, a layout, a blocking transfer), which no wait of the test can interrupt. A
// step that ends in time leaves no trace.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace testx {

class HangGuard {
public:
    HangGuard(int timeoutMs, std::string what)
        : thread_([this, timeoutMs, what = std::move(what)] {
            std::unique_lock<std::mutex> lock(mutex_);
            if (!done_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return ended_; })) {
                std::fprintf(stderr, "[  HUNG    ] %s did not end within %d ms\n", what.c_str(), timeoutMs);
                std::fflush(stderr);
                std::_Exit(1);
            }
        })
    {
    }
    ~HangGuard()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ended_ = true;
        }
        done_.notify_one();
        thread_.join();
    }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool ended_ = false;
    std::thread thread_;
};

} // namespace testx
