// The exception guard: every handler (menu, timer, paint, window and control events) runs inside
// fw::guard, so that an exception escaping it reaches the unhandled-exception handler and the
// program goes on.
#pragma once
#include <exception>
#include <functional>
#include <stdexcept>

namespace fw {

// Answers true when it has handled the exception; the program goes on either way.
using UnhandledExceptionHandler = std::function<bool(const std::exception&)>;

void setUnhandledExceptionHandler(UnhandledExceptionHandler handler);
void reportUnhandledException(const std::exception& e);

template <class F>
void guard(F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        reportUnhandledException(e);
    } catch (...) {
        reportUnhandledException(std::runtime_error("unknown exception"));
    }
}

} // namespace fw
