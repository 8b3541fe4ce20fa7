#include "framework/DisplayLoss.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace fw::DisplayLoss {

namespace {

std::atomic<bool> g_guarded{ false };
char g_message[256] = {};

// At an exit, the global objects made before the guard was set (the program's modules and their
// windows) are still there when this runs, and stay so.
void EndAtOnce()
{
    if (!g_guarded.load())
        return;
    std::fflush(stdout);
    const size_t length = std::strlen(g_message);
    if (length > 0 && ::write(STDERR_FILENO, g_message, length) < 0) {
        // Nothing more can be said.
    }
    std::_Exit(1);
}

} // namespace

void Guard(const char* message)
{
    static const bool registered = std::atexit(EndAtOnce) == 0;
    std::snprintf(g_message, sizeof g_message, "%s\n", message);
    g_guarded.store(registered);
}

void Release() { g_guarded.store(false); }

} // namespace fw::DisplayLoss
