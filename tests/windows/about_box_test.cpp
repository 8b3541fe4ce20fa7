// The about box through its real shortcut after the start-up sequence, on the X server: its texts in
// each language, the layout that Init computes, the two links, the close box, and the network
// labels with and without a connection.
#include "app/App.h"
#include "app/VersionTitle.h"
#include "framework/Network.h"
#include "localisation/DuzudBasicTexts.h"
#include "localisation/Language.h"
#include "localisation/Site.h"
#include "localisation/TextTables.h"
#include "magnifier/MW.h"
#include "plugins/SystemInformationMBS.h"
#include "support/LocalisationFixture.h"
#include "support/MessageBoxes.h"
#include "support/Openers.h"
#include "support/ShortcutDialog.h"
#include "support/Wait.h"
#include "support/WindowPlace.h"
#include "support/X11Input.h"
#include "windows/AboutDlg.h"

#include <QApplication>
#include <gtest/gtest.h>

using testx::LocalisationTest;

namespace {

// The interfaces of a machine with the loopback first, an interface that is down, and one with an
// address.
std::vector<fw::Network::InterfaceState> machineInterfaces()
{
    using State = fw::Network::InterfaceState;
    State lo{ "lo", true, true, true, "00:00:00:00:00:00", { { "127.0.0.1", "255.0.0.0", true } } };
    State down{ "eth1", false, false, false, "52:54:00:AA:BB:01", { { "10.0.0.7", "255.255.255.0", true } } };
    State up{ "eth0", true, true, false, "52:54:00:12:34:56",
              { { "fe80::1", "ffff:ffff:ffff:ffff::", false }, { "192.168.1.5", "255.255.255.0", true } } };
    return { lo, down, up };
}

class AboutBoxTest : public LocalisationTest {
protected:
    void SetUp() override
    {
        LocalisationTest::SetUp();
        fw::Network::setInterfacesForTests(machineInterfaces());
        fw::Network::setConnectedForTests(true);
        ASSERT_NO_FATAL_FAILURE(startPlaced(900));
    }
    void TearDown() override
    {
        fw::Network::setInterfacesForTests(std::nullopt);
        fw::Network::setConnectedForTests(std::nullopt);
        LocalisationTest::TearDown();
    }

    // Opens the box with its shortcut; `script` runs while it is up and leaves it. Returns once the
    // command has ended.
    void withAbout(const std::function<void(AboutDlg&)>& script)
    {
        AboutDlg& box = AboutDlg::Instance();
        testx::withShortcutDialog(MW::Instance(), box, "Cmd+:", [&] { script(box); });
    }
};

int topOf(QWidget* c) { return c->y(); }

// Clicks the control with the real pointer.
void click(QWidget* control)
{
    const QPoint at = control->mapToGlobal(control->rect().center());
    testx::movePointer(at.x(), at.y());
    testx::buttonDown();
    testx::buttonUp();
}

} // namespace

TEST_F(AboutBoxTest, ShowsTheTextsOfEachLanguageAndTheLayoutThatInitComputes)
{
    struct Case {
        int32_t langage;
        const char *title, *version, *localIP, *update;
    };
    const Case cases[] = {
        { 0, "About Vitrascope...", "Version ", "Local IP adress:", "For updates, visit the site:" },
        { 1, "À propos de Vitrascope...", "Version ", "Adresse IP locale:", "Pour les mises à jour visiter le site:" },
        { 2, "Über Vitrascope...", "Version", "lokale IP-Adresse:", "Für die Aktualisierung besuchen der Website:" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        localise(c.langage);
        withAbout([&](AboutDlg& d) {
            EXPECT_EQ(d.Title(), QString::fromUtf8(c.title));
            // The version runs into a prefix without a trailing blank.
            EXPECT_EQ(d.STVersion()->Text(), QString::fromUtf8(c.version) + LongVersion());
            EXPECT_EQ(d.STVersion()->Text(), QString::fromUtf8(c.version) + "1.0.0 (Build 0)");
            EXPECT_EQ(d.STLocalIP()->Text(), QString::fromUtf8(c.localIP) + "192.168.1.5");
            EXPECT_EQ(d.STUpdate()->Text(), QString::fromUtf8(c.update));
            EXPECT_EQ(d.EFAbout()->Text(), DuzudBasic::AboutStr);
            EXPECT_EQ(d.EFAbout()->Text().count('\n'), 3);
            EXPECT_EQ(d.STCopyright()->Text(), Site::CopyrightLine);
            EXPECT_EQ(d.STURL()->Text(), "Marnovelle");
            EXPECT_EQ(d.PBOk()->Caption(), "Ok");
            EXPECT_EQ(d.STmailName()->Text(), Site::AuthorName);
            EXPECT_EQ(d.STSystem()->Text(), SystemInformationMBS::OSVersionString());
            EXPECT_EQ(d.STSystemName()->Text(), SystemInformationMBS::OSName());
            EXPECT_FALSE(d.STSystemName()->Text().isEmpty());
            EXPECT_TRUE(d.STURL()->isVisible());
            EXPECT_TRUE(d.STUpdate()->isVisible());
            EXPECT_FALSE(d.ImageWell1()->pixmap().isNull());
            // The lower controls stacked from the link's top; 517 high, not the designed 527.
            EXPECT_EQ(topOf(d.STURL()), 357);
            EXPECT_EQ(topOf(d.STemailTo()), 377);
            EXPECT_EQ(topOf(d.STmailName()), 395);
            EXPECT_EQ(topOf(d.STSystem()), 420);
            EXPECT_EQ(topOf(d.STSystemName()), 445);
            EXPECT_EQ(topOf(d.PBOk()), 477);
            EXPECT_EQ(d.PBOk()->height(), 20);
            EXPECT_EQ(d.Height(), 517);
            EXPECT_EQ(d.Width(), 342);
            EXPECT_TRUE(testx::waitUntil([&] { return testx::geometryOnScreen(d.winId()).size() == QSize(342, 517); }));
            // Nothing moved sideways.
            EXPECT_EQ(d.STemailTo()->x(), 20);
            EXPECT_EQ(d.STmailName()->x(), 41);
            EXPECT_EQ(d.STSystem()->x(), 28);
            EXPECT_EQ(d.PBOk()->x(), 131);
            // A close box, and no minimise or maximise button asked of the window manager.
            EXPECT_TRUE(d.windowFlags() & Qt::WindowCloseButtonHint);
            EXPECT_FALSE(d.windowFlags() & Qt::WindowMinimizeButtonHint);
            EXPECT_FALSE(d.windowFlags() & Qt::WindowMaximizeButtonHint);
            // Init again changes nothing.
            const QString before = d.STLocalIP()->Text();
            d.Init();
            EXPECT_EQ(d.STLocalIP()->Text(), before);
            EXPECT_EQ(topOf(d.PBOk()), 477);
            EXPECT_EQ(d.Height(), 517);
            d.PBOk()->click();
        });
        EXPECT_TRUE(AboutDlg::Exists());
    }
}

TEST_F(AboutBoxTest, TheLinksHandTheirAddressesToTheOpenerAndShowTheFinger)
{
    for (int32_t langage : { 0, 2 }) {
        SCOPED_TRACE(langage);
        localise(langage);
        const int before = openers().urls().size();
        withAbout([&](AboutDlg& d) {
            // The pointer over a link is the pointing finger, the arrow again once it leaves.
            const QPoint link = d.STURL()->mapToGlobal(d.STURL()->rect().center());
            testx::movePointer(link.x(), link.y());
            EXPECT_TRUE(testx::waitUntil([&] { return d.STURL()->cursor().shape() == Qt::PointingHandCursor; }));
            const QPoint away = d.STCopyright()->mapToGlobal(d.STCopyright()->rect().center());
            testx::movePointer(away.x(), away.y());
            EXPECT_TRUE(testx::waitUntil([&] { return d.STURL()->cursor().shape() == Qt::ArrowCursor; }));

            click(d.STURL());
            EXPECT_TRUE(testx::waitUntil([&] { return openers().urls().size() == before + 1; }));
            click(d.STmailName());
            EXPECT_TRUE(testx::waitUntil([&] { return openers().urls().size() == before + 2; }));
            EXPECT_TRUE(d.STmailName()->cursor().shape() == Qt::PointingHandCursor);
            // The box stays up.
            EXPECT_TRUE(d.isVisible());
            d.PBOk()->click();
        });
        const QStringList urls = openers().urls();
        ASSERT_EQ(urls.size(), before + 2);
        EXPECT_EQ(urls[before], Site::Address + (langage ? "/Contents/ProductsGerman.html" : "/Contents/ProductsEnglish.html"));
        EXPECT_EQ(urls[before + 1], "mailto:" + Site::MailAddress);
    }
}

// On a desktop with neither a browser nor a mail program, a click on a link brings a message that
// names its address, once the desktop has answered; the box stays up.
TEST_F(AboutBoxTest, ALinkThatTheDesktopCannotOpenIsNamedInAMessage)
{
    openers().handToTheDesktop();
    testx::DesktopOpenerFails nothingOpens(QStringLiteral(":"));
    localise(1);
    testx::MessageBoxes boxes;
    withAbout([&](AboutDlg& d) {
        click(d.STURL());
        EXPECT_TRUE(testx::waitUntil([&] { return boxes.seen().size() == 1; }, 10000));
        click(d.STmailName());
        EXPECT_TRUE(testx::waitUntil([&] { return boxes.seen().size() == 2; }, 10000));
        EXPECT_TRUE(d.isVisible());
        d.PBOk()->click();
    });
    const QString unable = QStringLiteral("Impossible d'ouvrir l'adresse\u00A0:\n");
    EXPECT_EQ(boxes.texts(), (QStringList{ unable + Site::Address + "/Contents/ProductsFrench.html",
                                           unable + "mailto:" + Site::MailAddress }));
}

TEST_F(AboutBoxTest, TheCloseBoxHidesItAndTheNextShowingKeepsItsTexts)
{
    AboutDlg* first = &AboutDlg::Instance();
    QString title, localIP;
    withAbout([&](AboutDlg& d) {
        title = d.Title();
        localIP = d.STLocalIP()->Text();
        testx::requestClose(d.winId());
    });
    EXPECT_FALSE(AboutDlg::Instance().isVisible());
    EXPECT_EQ(&AboutDlg::Instance(), first) << "the instance stays";
    EXPECT_EQ(AboutDlg::Instance().STLocalIP()->Text(), localIP);
    withAbout([&](AboutDlg& d) {
        EXPECT_EQ(d.Title(), title);
        EXPECT_EQ(d.STLocalIP()->Text(), localIP);
        EXPECT_TRUE(d.STURL()->isVisible());
        testx::tapKey("Return");
    });
}

TEST_F(AboutBoxTest, WithoutANetworkThePlaceholdersShowTheWebLabelsHideAndNothingMoves)
{
    fw::Network::setConnectedForTests(false);
    app().GetNetworkInterface();
    EXPECT_EQ(app().IPAdress, "???.???.???.???");
    withAbout([&](AboutDlg& d) {
        EXPECT_EQ(d.STLocalIP()->Text(), "Local IP adress:???.???.???.???");
        EXPECT_FALSE(d.STURL()->isVisible());
        EXPECT_FALSE(d.STUpdate()->isVisible());
        EXPECT_EQ(topOf(d.STemailTo()), 377);
        EXPECT_EQ(topOf(d.PBOk()), 477);
        EXPECT_EQ(d.Height(), 517);
        d.PBOk()->click();
    });
}

// Before the network is first read the address line ends with its colon.
TEST_F(LocalisationTest, TheAboutBoxMadeByTheFirstLocalisationIsHiddenAndAddressless)
{
    ASSERT_FALSE(AboutDlg::Exists());
    DuzudBasic::Langage = 0;
    DuzudBasic::SetLangage();
    ASSERT_TRUE(AboutDlg::Exists());
    AboutDlg& d = AboutDlg::Instance();
    EXPECT_FALSE(d.isVisible());
    // Its own opening ran before the texts it shows were set: it runs again when it is shown.
    d.Init();
    EXPECT_EQ(d.STLocalIP()->Text(), "Local IP adress:");
    EXPECT_EQ(d.STemailTo()->Text(), "Suggestions and comments, write to:");
    EXPECT_EQ(d.Height(), 517);
}
