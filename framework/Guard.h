// The exception guard: every handler (menu, timer, paint, window and control events) runs inside
// fw::guard, so that an exception escaping it reaches the unhandled-exception handler and the
// program goes on.
#pragma once
#include <exception>
#include <functional>
#include <stdexcept>
#include <utility>

namespace fw {

// Answers true when it has handled the exception; the program goes on either way.
using UnhandledExceptionHandler = std::function<bool(const std::exception&)>;

void setUnhandledExceptionHandler(UnhandledExceptionHandler handler);
void reportUnhandledException(const std::exception& e);

// Runs f; an exception escaping it is handed to `failed`.
template <class F, class OnFailure>
void runCatching(F&& f, OnFailure&& failed)
{
    try {
        f();
    } catch (const std::exception& e) {
        failed(e);
    } catch (...) {
        failed(std::runtime_error("unknown exception"));
    }
}

template <class F>
void guard(F&& f)
{
    runCatching(std::forward<F>(f), [](const std::exception& e) { reportUnhandledException(e); });
}

// One guard over handlers run one after the other: an exception escaping one of them reaches the
// unhandled-exception handler (the first one only: one message for them all), and the next runs.
class GuardOnce {
public:
    template <class F>
    void operator()(F&& f)
    {
        runCatching(std::forward<F>(f), [this](const std::exception& e) {
            if (!reported_) {
                reported_ = true;
                reportUnhandledException(e);
            }
        });
    }

private:
    bool reported_ = false;
};

} // namespace fw
