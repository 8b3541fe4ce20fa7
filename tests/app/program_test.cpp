// The real program, started as a process on the test's X server.
#include "app/VersionTitle.h"
#include "framework/PrintSystem.h"
#include "support/ByteNames.h"
#include "support/MapWatch.h"
#include "support/Openers.h"
#include "support/UserHome.h"
#include "support/Wait.h"
#include "support/X11Input.h"
#include "support/XServer.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>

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
    // one alone, no network-information back-end, not libcurl, which waits for a transfer, and, on a
    // machine without a print server, not CUPS.
    const bool printSystem = fw::PrintSystem::MayNameADefaultPrinter();
    QFile maps(QStringLiteral("/proc/%1/maps").arg(program.processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    QSet<QByteArray> unwanted;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QByteArray path = line.mid(qMax(line.indexOf('/'), 0));
        if ((path.contains("/imageformats/") && !path.endsWith("/libqjpeg.so")) || path.contains("/networkinformation/")
            || path.contains("/libcurl") || (!printSystem && path.contains("/libcups")))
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

namespace {

// The real program, as a user whose configuration folder (`variable` XDG_CONFIG_HOME), or whose
// home folder without one (HOME), is named in Latin-1 ("caf\xe9", no UTF-8), in that locale, with a
// preferences file there that asks the documentation question in German (chosen, line 16 "0") and
// one extra line: the file is read (the prompt asks in German, the system speaking English),
// Return writes the answer into it (the extra line goes), and no other folder is made beside it.
// Then the save dialog (Qt's) keeps its settings in a folder of its own beside it.
void startWithPreferencesInALatin1Folder(const char* variable, const char* lang)
{
    testx::UserHome home;
    const testx::MadeFolder made(QFile::encodeName(home.home()) + "/root");
    const QByteArray root = made.path();
    const QByteArray named = root + '/' + testx::kLatin1Name;
    testx::makeFolderAt(named);
    QByteArray config = named;
    if (qstrcmp(variable, "HOME") == 0) {
        config += "/.config";
        testx::makeFolderAt(config);
        qunsetenv("XDG_CONFIG_HOME");
    }
    qputenv(variable, named);
    testx::makeFolderAt(config + "/Marnovelle");
    const QByteArray file = config + "/Marnovelle/MacPrefsVitrascope.txt";
    QStringList lines = testx::UserHome::decliningPreferences();
    lines[7] = QStringLiteral("2");
    lines[15] = QStringLiteral("0");
    lines[19] = QStringLiteral("false");
    lines[20] = QStringLiteral("false");
    testx::writeFileAt(file, (lines.join('\n') + QStringLiteral("\nan extra line\n")).toUtf8());

    // The variables' bytes as this process has them (QProcessEnvironment keeps them).
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LC_ALL"));
    env.remove(QStringLiteral("LANGUAGE"));
    env.insert(QStringLiteral("LANG"), QString::fromLatin1(lang));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VITRASCOPE_BINARY), {});
    ASSERT_TRUE(program.waitForStarted(5000));
    unsigned long german = 0, english = 0;
    ASSERT_TRUE(testx::waitUntil([&] {
        german = testx::findWindowByName(QStringLiteral("Dokumentation ?"));
        english = testx::findWindowByName(QStringLiteral("Documentation ?"));
        return german || english;
    }, 15000)) << program.readAllStandardError().toStdString();
    // The preferences folder is found (or made) before the prompt comes.
    EXPECT_EQ(testx::entriesAt(root), QList<QByteArray>{ testx::kLatin1Name });
    ASSERT_TRUE(german) << "the prompt asks in English: the preferences file was not read";
    ASSERT_TRUE(testx::giveFocus(german));
    testx::tapKey("Return");
    std::optional<QByteArray> written;
    EXPECT_TRUE(testx::waitUntil([&] {
        written = testx::readFileAt(file);
        return written && !written->contains("an extra line");
    }, 10000)) << written.value_or("(none)").toStdString();
    const QList<QByteArray> got = written.value_or(QByteArray()).split('\n');
    EXPECT_EQ(got.size(), 30);
    if (got.size() == 30) {
        EXPECT_EQ(got[7], "2");
        EXPECT_EQ(got[15], "0");
        EXPECT_EQ(got[19], "false");
        EXPECT_EQ(got[20], "false");
    }
    EXPECT_EQ(testx::entriesAt(config + "/Marnovelle"), QList<QByteArray>{ "MacPrefsVitrascope.txt" });

    // Qt's save dialog keeps its own settings under a copy of the configuration folder's path, the
    // byte that is not UTF-8 replaced by U+FFFD, which Qt makes beside the folder (as the README
    // says).
    const unsigned long main = testx::findWindowByPid(program.processId());
    ASSERT_TRUE(main && testx::giveFocus(main));
    testx::pressShortcut(QStringLiteral("Option+S"));
    unsigned long dialog = 0;
    ASSERT_TRUE(testx::waitUntil([&] { return (dialog = testx::findWindowByName(QStringLiteral("Sichern"))) != 0; }, 10000));
    ASSERT_TRUE(testx::giveFocus(dialog));
    testx::tapKey("Escape");
    const QByteArray copy = root + "/caf\xef\xbf\xbd";
    EXPECT_TRUE(testx::waitUntil([&] { return testx::readFileAt(copy + config.mid(named.size()) + "/QtProject.conf").has_value(); }, 10000));
    EXPECT_EQ(testx::entriesAt(root), (QList<QByteArray>{ testx::kLatin1Name, "caf\xef\xbf\xbd" }));
    program.kill();
    program.waitForFinished(5000);
}

} // namespace

TEST(Program, PreferencesInAFolderWhoseNameIsNotUtf8AreReadAndWrittenThere)
{
    struct Case {
        const char* variable;
        const char* lang;
    };
    for (const Case& c : { Case{ "XDG_CONFIG_HOME", "C.UTF-8" }, Case{ "HOME", "C" } }) {
        SCOPED_TRACE(std::string(c.variable) + ", LANG=" + c.lang);
        startWithPreferencesInALatin1Folder(c.variable, c.lang);
    }
}

// The X server goes away under the program (the session ends, the server is killed): with only its
// windows up, with markers and a path up, and with a dialog open. Each time the program says so on
// standard error and ends with a non-zero status, without a crash. Quitting with markers and a path
// up ends cleanly.
TEST(Program, LosingTheDisplayEndsItWithoutACrashWhateverIsUp)
{
    struct Case { const char* what; bool markers, dialog, quit; };
    for (const Case& c : { Case{ "only its windows", false, false, false },
                           Case{ "markers and a path", true, false, false }, Case{ "a dialog", false, true, false },
                           Case{ "a quit with markers and a path", true, false, true } }) {
        SCOPED_TRACE(c.what);
        testx::XServer x;
        ASSERT_TRUE(x.started());
        SCOPED_TRACE(x.display().toStdString());
        testx::UserHome home;
        home.declineDocumentationPrompt();
        QProcess program;
        QProcessEnvironment env = home.environment();
        env.insert(QStringLiteral("DISPLAY"), x.display());
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(VITRASCOPE_BINARY), {});
        ASSERT_TRUE(program.waitForStarted(5000));
        const QString window = x.xdotoolUntil({ "search", "--onlyvisible", "--name", "^Vitrascope  Version " }, true);
        ASSERT_FALSE(window.isEmpty()) << program.readAllStandardError().toStdString();
        const QString pid = QString::number(program.processId());
        // The program's windows on the screen; nothing while xdotool cannot tell (it fails when it
        // finds none, or when it ends at its time-out).
        const auto shown = [&]() -> std::optional<QStringList> {
            bool ok = false;
            const QString found = x.xdotool({ "search", "--onlyvisible", "--pid", pid }, 5000, &ok);
            if (!ok)
                return std::nullopt;
            return found.split('\n', Qt::SkipEmptyParts);
        };
        const auto count = [&] { return shown().value_or(QStringList()).size(); };
        // The main window alone, once the splash screen of the start has gone; then it has the keys.
        std::optional<QStringList> atStart;
        ASSERT_TRUE(testx::waitUntil([&] { return (atStart = shown()) == QStringList{ window }; }, 15000))
            << "not the main window " << window.toStdString() << " alone but "
            << (atStart ? "windows " + atStart->join(' ').toStdString() : std::string("no answer from xdotool"));
        const int before = 1;
        x.xdotoolUntil({ "windowactivate", "--sync", window }, false);
        if (c.markers) {
            // The origin, the extremity and a path of three points (a point and its segment from the
            // second on). The program reads the pointer when it handles the key: the pointer moves on
            // once the key's windows are on the screen.
            struct Step { const char* at; const char* key; int windows; };
            int expected = before;
            for (const Step& s : { Step{ "300 300", "ctrl+o", 1 }, Step{ "420 360", "ctrl+e", 1 },
                                   Step{ "200 200", "ctrl+p", 1 }, Step{ "260 250", "ctrl+p", 2 },
                                   Step{ "330 200", "ctrl+p", 2 } }) {
                x.xdotool(QStringList{ "mousemove" } + QString::fromLatin1(s.at).split(' '));
                x.xdotool({ "key", s.key });
                expected += s.windows;
                EXPECT_TRUE(testx::waitUntil([&] { return count() >= expected; }, 10000))
                    << count() << " windows after " << s.key << " at " << s.at;
            }
        }
        if (c.dialog) {
            x.xdotool({ "key", "ctrl+comma" });
            EXPECT_FALSE(x.xdotoolUntil({ "search", "--onlyvisible", "--name", "^Preferences$" }, true).isEmpty());
        }
        if (c.quit)
            x.xdotool({ "key", "ctrl+q" });
        else
            x.kill();
        ASSERT_TRUE(testx::waitUntil([&] { return program.state() == QProcess::NotRunning; }, 15000));
        const QString err = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << err.toStdString();
        EXPECT_FALSE(err.contains("Sanitizer")) << err.toStdString();
        if (c.quit) {
            EXPECT_EQ(program.exitCode(), 0) << err.toStdString();
        } else {
            EXPECT_NE(program.exitCode(), 0);
            EXPECT_TRUE(err.contains("vitrascope: the connection to the X display is lost")) << err.toStdString();
        }
    }
}

// First starts watched from outside, from the first window mapped on: the main window comes onto
// the screen at its place by the right edge; before it, no window of the program is mapped at the
// screen's top-left corner or at the main window's designed size (600 x 620).
TEST(Program, TheMainWindowComesOntoTheScreenOnlyAtItsPlace)
{
    const auto text = [](const QRect& r) {
        return QStringLiteral("%1 x %2 at %3, %4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()).toStdString();
    };
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE(testing::Message() << "start " << start);
        testx::UserHome home;
        testx::MapWatch watch;
        QProcess program;
        program.setProcessEnvironment(home.environment());
        program.start(QStringLiteral(VITRASCOPE_BINARY), {});
        ASSERT_TRUE(program.waitForStarted(5000));
        // The documentation prompt of a first start comes at the end of the start-up.
        ASSERT_TRUE(testx::waitUntil([&] { return testx::findWindowByName("Documentation ?") != 0; }, 15000));
        const unsigned long main = testx::findWindowByName(VersionTitle());
        ASSERT_NE(main, 0u);
        const QRect place = testx::frameOnScreen(main);
        EXPECT_NEAR(place.right(), 1280 - 20, 2) << "the main window is not at the right edge";
        bool mapped = false;
        for (const testx::MapWatch::Map& m : watch.maps()) {
            if (m.pid != program.processId())
                continue;
            if (m.client == main) {
                EXPECT_EQ(text(m.place), text(place)) << "the main window was mapped before it had its place";
                mapped = true;
                break;
            }
            EXPECT_FALSE(m.place.contains(0, 0)) << "a window mapped at the top-left corner: " << text(m.place);
            EXPECT_FALSE(m.place.width() >= 600 && m.place.height() >= 620)
                << "a window mapped at the designed size: " << text(m.place);
        }
        EXPECT_TRUE(mapped) << "the main window's map was not seen";
        program.kill();
        program.waitForFinished(5000);
    }
}
