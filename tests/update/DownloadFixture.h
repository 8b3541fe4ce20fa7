// The downloads' fixture: a fresh program in English with a Desktop folder of its own, the
// transfers' time limits shortened, and a test server on this machine.
#pragma once
#include "framework/BinaryStream.h"
#include "localisation/Language.h"
#include "plugins/CURLSMBS.h"
#include "support/HttpServer.h"
#include "support/ProgramState.h"
#include "support/Wait.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace testx {

// Bytes of every value, in an order of their own, so that a byte out of place shows.
inline std::string pattern(size_t size, quint32 seed = 7)
{
    QRandomGenerator random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = char(random.generate() & 0xFF);
    return bytes;
}

inline QByteArray fileContent(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class DownloadTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        desktop = home().setDesktopFolder(true);
        ASSERT_TRUE(QDir(desktop).exists());
        DuzudBasic::Langage = 0;
        DuzudBasic::SetLangage();
        // A server that sends nothing is given up sooner than a user's transfer; the tests about
        // stalls shorten it further (shortStall).
        CURLSMBS::setTimeLimits({ 5000, 5000 });
    }
    void TearDown() override
    {
        CURLSMBS::setTimeLimits({});
        CURLSMBS::setTrustedCertificateForTests({});
        ProgramTest::TearDown();
    }

    // A server that sends nothing for a second, or less than 1 KiB a second for two, is given up.
    static void shortStall() { CURLSMBS::setTimeLimits({ 5000, 1000, 1024, 2 }); }

    // Everything on the Desktop, hidden files included.
    QStringList desktopEntries() const
    {
        return QDir(desktop).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                                 QDir::Name);
    }
    QString onDesktop(const QString& name) const { return QDir(desktop).filePath(name); }

    // The test's own Desktop folder, in its own home.
    QString desktop;
    // Nothing that the program would open with the desktop's openers.
    bool nothingOpened() { return openers().urls().isEmpty() && openers().documents().isEmpty(); }

    HttpServer server;
};

} // namespace testx
