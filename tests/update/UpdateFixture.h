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
#include "support/Feeds.h"
#include "support/HttpServer.h"
#include "support/ModalDriver.h"
#include "support/ProgramState.h"
#include "support/UpdateFramework.h"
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
        ASSERT_TRUE(testx::installFramework(frameworkFolder(), configuration, module));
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

    static QString heading() { return frameworkHeading(); }
    static QString message() { return frameworkMessage(); }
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
