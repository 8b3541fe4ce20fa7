// The main of every test program: a Qt application on the test's X server, the window manager
// awaited, then GoogleTest, each test under a time bound, and no modal window left up for long
// with nothing to answer it; where and why tests failed told again at the end.
#include "support/FailureRecap.h"
#include "support/ModalWatch.h"
#include "support/TestBound.h"
#include "support/X11Input.h"

#include <QApplication>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// Longer than any driver's own time-out: a modal window that a driver answers or closes never
// stays so long.
constexpr int StrayModalMs = 15000;

} // namespace

int main(int argc, char** argv)
{
    testx::noteStart(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    testx::recapFailuresAtTheEnd();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (qEnvironmentVariableIsSet("VITRASCOPE_TEST_WM") && !testx::waitForWindowManager(10000)) {
        std::fprintf(stderr, "the window manager did not start\n");
        return 1;
    }
    testx::guardStrayModalWindows(StrayModalMs);
    testx::boundEveryTest();
    return testx::boundedResult(RUN_ALL_TESTS());
}
