#include "framework/Guard.h"

#include <cstdio>

namespace fw {

namespace {
UnhandledExceptionHandler& handlerSlot()
{
    static UnhandledExceptionHandler handler;
    return handler;
}
} // namespace

void setUnhandledExceptionHandler(UnhandledExceptionHandler handler)
{
    handlerSlot() = std::move(handler);
}

void reportUnhandledException(const std::exception& e)
{
    std::fprintf(stderr, "vitrascope: %s\n", e.what());
    bool handled = false;
    if (auto& h = handlerSlot()) {
        try {
            handled = h(e);
        } catch (const std::exception& inner) {
            std::fprintf(stderr, "vitrascope: exception in the exception handler: %s\n", inner.what());
            handled = true;
        } catch (...) {
            handled = true;
        }
    }
    (void)handled;
}

} // namespace fw
