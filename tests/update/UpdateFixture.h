// The update check's fixture: a fresh program in English, connected to the network, with a
// framework folder beside a stand-in executable whose configuration points at a test server, and
// the main window's magnifier ticking.
#pragma once
#include "magnifier/DisplayRatio.h"
#include "app/MainMenuBar.h"
#include "framework/Network.h"
#include "framework/System.h"
#include "localisation/Language.h"
#include "magnifier/MW.h"
#include "support/HttpServer.h"
#include "support/ModalDriver.h"
#include "support/ProgramState.h"
#include "support/Wait.h"
#include "update/SparkleModule.h"
#include "update/WEventLog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testx {

// An appcast with the items (version, short version, title, link), each with a signature.
struct FeedItem {
    std::string version, shortVersion, title, link;
};
inline std::string appcast(const std::vector<FeedItem>& items)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rss version=\"2.0\" "
                      "xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">\n<channel>\n"
                      "<title>Vitrascope</title>\n";
    for (const FeedItem& i : items)
        xml += "<item><title>" + i.title + "</title><link>" + i.link
            + "</link><enclosure url=\"https://updates.example/setup\" sparkle:version=\"" + i.version
            + "\" sparkle:shortVersionString=\"" + i.shortVersion + "\" sparkle:dsaSignature=\"MCwCFQ==\"/></item>\n";
    return xml + "</channel>\n</rss>\n";
}

class UpdateTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The program's name and version, as the program's start gives them.
        QCoreApplication::setApplicationName(QStringLiteral("Vitrascope"));
        QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
        DuzudBasic::Langage = 0;
        DuzudBasic::SetLangage();
        fw::Network::setConnectedForTests(true);
        fw::System::setURLOpenerForTests([this](const QString& url) { opened << url; });
        ASSERT_TRUE(folder.isValid());
        QDir(folder.path()).mkpath(QStringLiteral("bin"));
        SparkleModule::setExecutableFileForTests(folder.filePath(QStringLiteral("bin/vitrascope")));
        // The magnifier runs all along; the tests count its ticks.
        DuzudBasic::CheckRetina();
        MW::Instance().show();
        fw::Timer* timer = MW::Instance().Timer1();
        timer->Action = [this, action = timer->Action] {
            ++ticks;
            action();
        };
    }
    void TearDown() override
    {
        fw::Network::setConnectedForTests(std::nullopt);
        fw::System::setURLOpenerForTests({});
        ProgramTest::TearDown();
    }

    QString frameworkFolder() const { return folder.filePath(QStringLiteral("bin/Sparkle.framework")); }

    // The framework beside the stand-in executable: the built module (or another) and a
    // configuration.
    void installFramework(const QString& configuration, const QString& module = QStringLiteral(VITRASCOPE_SPARKLE_DIR))
    {
        QDir().mkpath(frameworkFolder());
        // Writable by its owner alone, whatever the umask: the program loads nothing else.
        QFile::setPermissions(frameworkFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                                     | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        QFile::remove(frameworkFolder() + "/Sparkle.so");
        QFile::link(module + "/Sparkle.so", frameworkFolder() + "/Sparkle.so");
        writeConfiguration(configuration);
    }
    void writeConfiguration(const QString& configuration)
    {
        QFile conf(frameworkFolder() + "/updater.conf");
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly | QIODevice::Truncate));
        conf.write(configuration.toUtf8());
        conf.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    static QString feedConfiguration(const QString& url)
    {
        return QStringLiteral("# test feed\nFeedURL=%1\nConnectTimeout=2\nTimeout=4\n").arg(url);
    }

    // Loads the framework as the start-up does, answering its message boxes; the texts shown.
    QStringList initSparkle()
    {
        ModalDriver driver;
        SparkleModule::InitSparkle();
        return driver.seenTexts();
    }
    // The check-update command, answering its message boxes; the texts shown.
    QStringList command()
    {
        ModalDriver driver;
        App::Instance().invokeHandler(QStringLiteral("MenuCheckUpdate"));
        return driver.seenTexts();
    }

    // The framework's window while it is shown, or null.
    static QWidget* frameworkWindow()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("SparkleUpdaterWindow") && w->isVisible())
                return w;
        return nullptr;
    }
    static QString heading()
    {
        QWidget* w = frameworkWindow();
        return w ? w->findChild<QLabel*>(QStringLiteral("Heading"))->text() : QString();
    }
    static QString message()
    {
        QWidget* w = frameworkWindow();
        return w ? w->findChild<QLabel*>(QStringLiteral("Message"))->text() : QString();
    }
    static bool waitForHeading(const QString& text, int timeoutMs = 15000)
    {
        return waitUntil([&] { return heading() == text; }, timeoutMs);
    }

    static QStringList rows()
    {
        QStringList out;
        if (WEventLog* log = WEventLog::Existing())
            for (int i = 0; i < log->List()->ListCount(); ++i)
                out << log->List()->Cell(i);
        return out;
    }

    static inline const QString kFailed = QStringLiteral("The update check failed.");
    static inline const QString kChecking = QStringLiteral("Checking for updates\u2026");

    QTemporaryDir folder;
    QStringList opened;
    int ticks = 0;
};

} // namespace testx
