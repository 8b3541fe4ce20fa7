// The real program, started as a process on the test's X server.
#include "app/VersionTitle.h"
#include "support/UserHome.h"
#include "support/Wait.h"
#include "support/X11Input.h"

#include <QProcess>
#include <gtest/gtest.h>

TEST(Program, StartsAndQuitsWithExitCodeZeroWhenTheMainWindowIsClosed)
{
    testx::UserHome home;
    home.declineDocumentationPrompt();
    QProcess program;
    program.setProcessEnvironment(home.environment());
    program.setProcessChannelMode(QProcess::SeparateChannels);
    program.start(QStringLiteral(VITRASCOPE_BINARY), {});
    ASSERT_TRUE(program.waitForStarted(5000));
    unsigned long window = 0;
    ASSERT_TRUE(testx::waitUntil([&] { return (window = testx::findWindowByName(VersionTitle())) != 0; }, 15000))
        << program.readAllStandardError().toStdString();
    // The event loop runs: the window answers the close request from the window manager.
    testx::requestClose(window);
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_FALSE(err.contains(QStringLiteral("vitrascope:"))) << err.toStdString();
}

TEST(Program, WithoutADisplaySaysSoAndFails)
{
    testx::UserHome home;
    QProcess program;
    QProcessEnvironment env = home.environment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VITRASCOPE_BINARY), {});
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(program.exitCode(), 0);
    EXPECT_TRUE(program.readAllStandardError().contains("display"));

    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":999"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VITRASCOPE_BINARY), {});
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(program.exitCode(), 0);
}
