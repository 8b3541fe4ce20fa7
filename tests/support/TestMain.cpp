// The main of every test program: a Qt application on the test's X server, the window manager
// awaited, then GoogleTest.
#include "support/X11Input.h"

#include <QApplication>
#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (qEnvironmentVariableIsSet("VITRASCOPE_TEST_WM") && !testx::waitForWindowManager(10000)) {
        std::fprintf(stderr, "the window manager did not start\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
