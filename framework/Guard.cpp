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
    // Whether the handler says the exception is handled, the program goes on.
    if (auto& h = handlerSlot()) {
        try {
            h(e);
        } catch (const std::exception& inner) {
            std::fprintf(stderr, "vitrascope: exception in the exception handler: %s\n", inner.what());
        } catch (...) {
        }
    }
}

} // namespace fw
