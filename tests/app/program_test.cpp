// The real program, started as a process on the test's X server.
#include "app/VersionTitle.h"
#include "support/Openers.h"
#include "support/UserHome.h"
#include "support/Wait.h"
#include "support/X11Input.h"

#include <QFile>
#include <QProcess>
#include <QSet>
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
    // The start (done up to the title) loads only what it needs: of Qt's image plug-ins the JPEG
    // one alone, no network-information back-end, and not libcurl, which waits for a transfer.
    QFile maps(QStringLiteral("/proc/%1/maps").arg(program.processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    QSet<QByteArray> unwanted;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QByteArray path = line.mid(qMax(line.indexOf('/'), 0));
        if ((path.contains("/imageformats/") && !path.endsWith("/libqjpeg.so")) || path.contains("/networkinformation/")
            || path.contains("/libcurl"))
            unwanted.insert(path);
    }
    EXPECT_TRUE(unwanted.isEmpty()) << QList<QByteArray>(unwanted.begin(), unwanted.end()).join(' ').toStdString();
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

// A first start of the real program, as a user whose system speaks German and who has no
// preferences yet: the file is written with the defaults and the automatic German language, the
// documentation prompt asks, and confirming it as it comes stores its two answers and hands the
// German help document to the desktop.
TEST(Program, AFirstStartWritesThePreferencesFileAndAsksAboutTheDocumentation)
{
    const QString log = qEnvironmentVariable("VITRASCOPE_TEST_OPENED");
    ASSERT_FALSE(log.isEmpty()) << "run under tests/support/with-x";
    QFile::remove(log);
    testx::UserHome home;
    QProcess program;
    QProcessEnvironment env = home.environment();
    env.remove(QStringLiteral("LC_ALL"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VITRASCOPE_BINARY), {});
    ASSERT_TRUE(program.waitForStarted(5000));
    QList<QByteArray> lines;
    EXPECT_TRUE(testx::waitUntil([&] {
        lines = home.preferences().split('\n');
        return lines.size() == 30;
    }, 15000)) << home.preferences().toStdString();
    ASSERT_EQ(lines.size(), 30);
    EXPECT_EQ(lines[1], "8");
    EXPECT_EQ(lines[3], "135.00000");
    EXPECT_EQ(lines[7], "2");
    EXPECT_EQ(lines[15], "1");
    EXPECT_EQ(lines[14], "false");
    EXPECT_EQ(lines[29], "");

    // The prompt, in German; Return presses its OK button.
    unsigned long prompt = 0;
    ASSERT_TRUE(testx::waitUntil([&] { return (prompt = testx::findWindowByName("Dokumentation ?")) != 0; }, 15000));
    ASSERT_TRUE(testx::giveFocus(prompt));
    testx::tapKey("Return");
    EXPECT_TRUE(testx::waitUntil([&] { return testx::desktopOpened().contains("MacHelpVitrascopeGerman.pdf"); }, 10000))
        << testx::desktopOpened().toStdString();
    EXPECT_TRUE(testx::waitUntil([&] { return !testx::isViewable(prompt); }));
    lines = home.preferences().split('\n');
    ASSERT_EQ(lines.size(), 30);
    EXPECT_EQ(lines[18], "DontAskTheDocAtStart,ConsultDoc");
    EXPECT_EQ(lines[19], "false");
    EXPECT_EQ(lines[20], "true");
    program.kill();
    program.waitForFinished(5000);
}
