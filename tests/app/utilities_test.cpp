// The network, printer and window utilities of the application object: the network information
// through a stand-in of the system's interfaces and for real, the printer metrics with no printer
// (this machine) and with a stand-in printer, the page-setup dialog, the backdrop cut, the date text.
#include "app/App.h"
#include "app/PrinterMetrics.h"
#include "app/WindowUtilities.h"
#include "framework/Network.h"
#include "framework/PrintSystem.h"
#include "framework/PrinterSetup.h"
#include "framework/System.h"
#include "support/ModalScript.h"
#include "support/PrinterFallback.h"
#include "support/ProgramState.h"
#include "support/Wait.h"
#include "windows/AboutDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLocale>
#include <QNetworkInterface>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <map>
#include <netinet/in.h>
#include <set>
#include <sys/socket.h>
#include <unistd.h>

using testx::ProgramTest;

namespace {

using State = fw::Network::InterfaceState;

// The three flags of each interface read, by the cases below, as up, running and loopback;
// kLoopback is all three, so only its loopback flag keeps it from being chosen.
const State kLoopback{ "lo", true, true, true, "00:00:00:00:00:00", { { "127.0.0.1", "255.0.0.0", true } } };
// kDown has a usable IPv4 address but is neither up nor running, so it is skipped even though it
// comes before kUp.
const State kDown{ "eth1", false, false, false, "52:54:00:AA:BB:01", { { "10.0.0.7", "255.255.255.0", true } } };
// kUp is the one interface that qualifies in every case below, which is why each successful case
// expects its address, mask and MAC. Its IPv6 entry comes first, so the choice must pass over a
// non-IPv4 entry inside an interface and take the second one.
const State kUp{ "eth0", true, true, false, "52:54:00:12:34:56",
                 { { "fe80::1", "ffff:ffff:ffff:ffff::", false }, { "192.168.1.5", "255.255.255.0", true } } };
const State kUnconfigured{ "eth2", true, true, false, "52:54:00:00:00:02", { { "0.0.0.0", "0.0.0.0", true } } };
// kIPv6Only is up and running but holds no IPv4 entry, so it never qualifies.
const State kIPv6Only{ "eth3", true, true, false, "52:54:00:00:00:03", { { "2001:db8::5", "ffff::", false } } };
// kUpNotRunning is up but not running. Being up is not enough; both flags are needed.
const State kUpNotRunning{ "eth4", true, false, false, "52:54:00:00:00:04", { { "10.1.1.1", "255.0.0.0", true } } };

// Network tests install interface lists and a connected state through the framework's test hooks.
class NetworkTest : public ProgramTest {
protected:
    void TearDown() override
    {
        // nullopt clears each hook before the base teardown. Without this, a later test in this
        // fixture would read the previous case's interfaces instead of the machine's own.
        // TheMachinesOwnInterfaces relies on that.
        fw::Network::setInterfacesForTests(std::nullopt);
        fw::Network::setConnectedForTests(std::nullopt);
        ProgramTest::TearDown();
    }
};

// A printer of its own for the tests: a PDF printer on A4, which Qt gives on every machine.
std::unique_ptr<QPrinter> pdfPrinter()
{
    // The same settings feed both the printer factory and testPrinterUpright, so the expected
    // measures and the program's measures come from one printer description. The margins are 10 mm
    // left and right and 20 mm top and bottom, in QMarginsF's left, top, right, bottom order.
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setPageSize(QPageSize(QPageSize::A4));
    p->setPageMargins(QMarginsF(10, 20, 10, 20), QPageLayout::Millimeter);
    return p;
}

class PrinterTest : public ProgramTest {
protected:
    // An empty function resets the default-printer hook, so the next test sees the machine's own
    // printing setup.
    void TearDown() override
    {
        fw::PrinterSetup::setDefaultPrinterForTests({});
        ProgramTest::TearDown();
    }
    // Passing the factory, not a printer, means each request builds a fresh printer with the
    // settings above.
    void useTestPrinter() { fw::PrinterSetup::setDefaultPrinterForTests(pdfPrinter); }
    void useNoPrinter()
    {
        // A factory that returns a null pointer acts like a machine where no printer can be made.
        fw::PrinterSetup::setDefaultPrinterForTests([] { return std::unique_ptr<QPrinter>(); });
    }
};

// The upright page of the test printer at its resolution.
struct Upright {
    // The resolution is in dots per inch. The page sizes are the whole sheet and the width and
    // height are the area inside the margins, all in device pixels at that resolution.
    int resolution, pageWidth, pageHeight, width, height;
};
Upright testPrinterUpright()
{
    auto p = pdfPrinter();
    const int r = p->resolution();
    QPageLayout l = p->pageLayout();
    // The orientation is forced on a copy of the layout, so the expected values are always the
    // portrait ones. The tests then exchange them for landscape themselves.
    l.setOrientation(QPageLayout::Portrait);
    return { r, l.fullRectPixels(r).width(), l.fullRectPixels(r).height(), l.paintRectPixels(r).width(),
             l.paintRectPixels(r).height() };
}

} // namespace

TEST(NetworkInterfaces, TheFirstOneUpRunningNotTheLoopbackWithAnIPv4Address)
{
    using fw::Network::FirstConnected;
    struct Case { const char* what; std::vector<State> interfaces; const char* address; };
    const Case cases[] = {
        { "loopback, down, configured", { kLoopback, kDown, kUp }, "192.168.1.5" },
        { "IPv6 only, then configured", { kIPv6Only, kUp }, "192.168.1.5" },
        { "up but not running, then configured", { kUpNotRunning, kUp }, "192.168.1.5" },
        { "0.0.0.0, then configured", { kUnconfigured, kUp }, "192.168.1.5" },
        { "only the loopback and a down one", { kLoopback, kDown }, nullptr },
        { "only 0.0.0.0", { kUnconfigured }, nullptr },
        { "none", {}, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto found = FirstConnected(c.interfaces);
        // A nullptr address marks a case where no interface may qualify. The ASSERT stops the test
        // at the first case whose outcome differs, before the dereference below.
        ASSERT_EQ(found.has_value(), c.address != nullptr);
        if (!found)
            continue;
        EXPECT_EQ(found->IPAddress, c.address);
        // Every successful case lands on kUp, so one mask and one MAC hold for all of them.
        EXPECT_EQ(found->SubnetMask, "255.255.255.0");
        EXPECT_EQ(found->MACAddress, "52:54:00:12:34:56");
    }
}

TEST(NetworkRoutes, ConnectedWithADefaultRouteThatIsUpOnAnInterfaceOtherThanTheLoopback)
{
    // The IPv4 table is tab-separated with a header line, while the IPv6 table has no header and
    // uses spaces. RouteTables takes them as {IPv4, IPv6}, the same order used with the /proc
    // files further down.
    const QByteArray title = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    const QByteArray v4Default = "eth0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";
    const QByteArray v4Link = "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
    const QByteArray v6Link = "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 "
                              "00000000000000000000000000000000 00000100 00000001 00000000 00000001     eth0\n";
    const QByteArray v6Default = "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                                 "fe800000000000000000000000000001 00000400 00000002 00000000 00000003     eth0\n";
    // The kernel's own entry for IPv6 without a default route: a reject route on the loopback.
    const QByteArray v6Reject = "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                                "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n";
    QByteArray v4Down = v4Default;
    // Each variant is the default line with one field rewritten by text replacement. "\t0003\t"
    // occurs only once in v4Default, so only the flags field changes.
    v4Down.replace("\t0003\t", "\t0002\t");
    QByteArray v4Unreachable = v4Default;
    v4Unreachable.replace("\t0003\t", "\t0201\t");
    QByteArray v4Loopback = v4Default;
    v4Loopback.replace("eth0", "lo");
    QByteArray v4Narrow = v4Default;
    // The pattern "\t00000000\t0\t0\t0" matches only the mask and the three fields after it. The
    // destination 00000000 is followed by the gateway, so it stays the same. The result is a zero
    // destination with a non-zero mask.
    v4Narrow.replace("\t00000000\t0\t0\t0", "\t000000FF\t0\t0\t0");
    struct Case { const char* what; fw::Network::RouteTables tables; bool connected; };
    const Case cases[] = {
        { "IPv4 default route", { title + v4Link + v4Default, v6Link + v6Reject }, true },
        { "IPv6 default route only", { title + v4Link, v6Link + v6Default }, true },
        { "links only", { title + v4Link, v6Link + v6Reject }, false },
        { "a default route that is down", { title + v4Down, {} }, false },
        { "an unreachable default route", { title + v4Unreachable, {} }, false },
        { "a default route on the loopback", { title + v4Loopback, {} }, false },
        { "a route to 0.0.0.0 that is not the default", { title + v4Narrow, {} }, false },
        { "nothing", {}, false },
        { "damaged lines", { title + "eth0 00000000\n\t\t\n", "00 00 00\n" }, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(fw::Network::HasDefaultRoute(c.tables), c.connected) << c.what;
}

TEST_F(NetworkTest, TheApplicationRecordsTheInterfaceAndShowsTheWebLabelsOnlyWhileConnected)
{
    // connected is nullopt when the test leaves the connection state to the program, and true or
    // false when it forces one.
    struct Case {
        const char* what;
        std::vector<State> interfaces;
        std::optional<bool> connected;
        const char *address, *mac, *mask;
        bool labels;
    };
    const Case cases[] = {
        { "loopback, down, 192.168.1.5", { kLoopback, kDown, kUp }, std::nullopt, "192.168.1.5", "52:54:00:12:34:56",
          "255.255.255.0", true },
        { "the same, not connected", { kLoopback, kDown, kUp }, false, "???.???.???.???", "XX:XX:XX:XX:XX:XX",
          "XXX.XXX.XXX.0", false },
        { "only 0.0.0.0, connected", { kUnconfigured }, true, "???.???.???.???", "XX:XX:XX:XX:XX:XX", "XXX.XXX.XXX.0",
          true },
        { "nothing up, by the interfaces alone", { kLoopback, kDown }, std::nullopt, "???.???.???.???",
          "XX:XX:XX:XX:XX:XX", "XXX.XXX.XXX.0", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fw::Network::setInterfacesForTests(c.interfaces);
        fw::Network::setConnectedForTests(c.connected);
        // The about box is shown first, so the check at the end proves that GetNetworkInterface
        // leaves it hidden. isVisibleTo tests the labels against the dialog, so the hidden dialog
        // does not hide them.
        AboutDlg::Instance().show();
        app().GetNetworkInterface();
        EXPECT_EQ(app().IPAdress, c.address);
        EXPECT_EQ(app().MACAdress, c.mac);
        EXPECT_EQ(app().SubnetMask, c.mask);
        AboutDlg& about = AboutDlg::Instance();
        EXPECT_EQ(about.STURL()->isVisibleTo(&about), c.labels);
        EXPECT_EQ(about.STUpdate()->isVisibleTo(&about), c.labels);
        EXPECT_FALSE(about.isVisible()) << "the about box is hidden";
    }
}

TEST_F(NetworkTest, TheMachinesOwnInterfaces)
{
    // What Qt lists, looked at here directly: the same interfaces in the same order, with the same
    // state, hardware address and IPv4 addresses; the first interface up and running, not the
    // loopback, with an IPv4 address.
    const QList<QNetworkInterface> qtList = QNetworkInterface::allInterfaces();
    const std::vector<State> listed = fw::Network::AllInterfaces();
    // The sizes must match before indexing, or qtList[n] could run past Qt's list.
    ASSERT_EQ(listed.size(), size_t(qtList.size()));
    for (size_t n = 0; n < listed.size(); ++n) {
        const QNetworkInterface& q = qtList[qsizetype(n)];
        SCOPED_TRACE(q.name().toStdString());
        EXPECT_EQ(listed[n].name, q.name());
        EXPECT_EQ(listed[n].up, q.flags().testFlag(QNetworkInterface::IsUp));
        EXPECT_EQ(listed[n].running, q.flags().testFlag(QNetworkInterface::IsRunning));
        EXPECT_EQ(listed[n].loopback, q.flags().testFlag(QNetworkInterface::IsLoopBack));
        EXPECT_EQ(listed[n].hardwareAddress, q.hardwareAddress());
        QStringList qtIPv4, ours;
        for (const QNetworkAddressEntry& e : q.addressEntries())
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol)
                qtIPv4 << e.ip().toString() + "/" + e.netmask().toString();
        for (const State::Address& a : listed[n].addresses)
            if (a.ipv4)
                ours << a.ip + "/" + a.netmask;
        EXPECT_EQ(ours, qtIPv4);
    }
    // The expected address is worked out here from Qt's list with the same rule FirstConnected
    // uses. The placeholder stays when nothing qualifies.
    QString expected = "???.???.???.???";
    bool found = false;
    for (const QNetworkInterface& i : qtList) {
        const auto f = i.flags();
        // found stops the search after the first qualifying address, so later interfaces cannot
        // overwrite it.
        if (found || !(f & QNetworkInterface::IsUp) || !(f & QNetworkInterface::IsRunning)
            || (f & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& e : i.addressEntries())
            if (!found && e.ip().protocol() == QAbstractSocket::IPv4Protocol && e.ip().toString() != "0.0.0.0") {
                expected = e.ip().toString();
                found = true;
            }
    }
    // Connected is what the kernel's routing tables say.
    QFile routes(QStringLiteral("/proc/net/route")), routes6(QStringLiteral("/proc/net/ipv6_route"));
    // If either routing file cannot be opened, the comparison is skipped rather than failed.
    if (routes.open(QIODevice::ReadOnly) && routes6.open(QIODevice::ReadOnly)) {
        EXPECT_EQ(fw::Network::IsConnected(), fw::Network::HasDefaultRoute({ routes.readAll(), routes6.readAll() }));
    }
    // Connected, the program shows the address of the first interface that qualifies, by Qt's list.
    fw::Network::setConnectedForTests(true);
    app().GetNetworkInterface();
    EXPECT_EQ(app().IPAdress, expected);
}

// The print system is asked for a default printer only where it could name one: a server named or
// running here, or a printer named for the user, as CUPS reads them.
TEST(PrintSystem, MayNameADefaultPrinterOnlyWithAServerOrAPrinterNamed)
{
    struct Case {
        const char* what;
        std::map<std::string, QByteArray> variables;
        std::set<QString> files;
        int listeningPort;
        bool may;
    };
    const std::map<std::string, QByteArray> home{ { "HOME", "/home/u" } };
    // with copies the HOME-only environment and adds one variable, so each case differs from
    // "nothing" in exactly one setting.
    const auto with = [&](const char* name, QByteArray value) {
        auto v = home;
        v[name] = std::move(value);
        return v;
    };
    // CUPS_SERVERROOT takes the place of /etc/cups, so the usual client.conf no longer counts
    // under it. A numeric IPP_PORT takes the place of 631, while a non-numeric one leaves 631 in
    // force. An empty variable counts as unset.
    for (const Case& c : std::vector<Case>{
             { "nothing", home, {}, 0, false },
             { "no home", {}, {}, 0, false },
             { "a server named", with("CUPS_SERVER", "print.example"), {}, 0, true },
             { "a printer named", with("PRINTER", "laser"), {}, 0, true },
             { "a destination named", with("LPDEST", "laser"), {}, 0, true },
             { "the system's client.conf", home, { "/etc/cups/client.conf" }, 0, true },
             { "the system's lpoptions", home, { "/etc/cups/lpoptions" }, 0, true },
             { "another server root", with("CUPS_SERVERROOT", "/opt/cups"), { "/opt/cups/client.conf" }, 0, true },
             { "another server root, not the usual one", with("CUPS_SERVERROOT", "/opt/cups"), { "/etc/cups/client.conf" }, 0, false },
             { "the user's client.conf", home, { "/home/u/.cups/client.conf" }, 0, true },
             { "the user's lpoptions", home, { "/home/u/.cups/lpoptions" }, 0, true },
             { "the local server's socket", home, { "/run/cups/cups.sock" }, 0, true },
             { "its older place", home, { "/var/run/cups/cups.sock" }, 0, true },
             { "a server at the IPP port", home, {}, 631, true },
             { "a server at the port named", with("IPP_PORT", "8631"), {}, 8631, true },
             { "a server at 631 while another port is named", with("IPP_PORT", "8631"), {}, 631, false },
             { "a port that is no number", with("IPP_PORT", "ipp"), {}, 631, true },
             { "an empty variable", with("PRINTER", ""), {}, 0, false },
         }) {
        SCOPED_TRACE(c.what);
        // The setting is three lookups: an environment read that gives an empty QByteArray when
        // the name is missing, a file test against the case's set, and a port test against the one
        // listening port.
        const fw::PrintSystem::Setting setting{
            [&](const char* name) {
                const auto it = c.variables.find(name);
                return it == c.variables.end() ? QByteArray() : it->second;
            },
            [&](const QString& path) { return c.files.count(path) > 0; },
            [&](int port) { return port == c.listeningPort; } };
        EXPECT_EQ(fw::PrintSystem::MayNameADefaultPrinter(setting), c.may);
    }
}

TEST(PrintSystem, AServerOnTheLoopbackIsFoundOnlyWhileItListens)
{
    const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(server, 0);
    sockaddr_in address{};
    // The port is left at zero by value-initialisation, so bind lets the kernel pick a free
    // loopback port and getsockname reads it back. The test never depends on a fixed port being
    // free.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(::listen(server, 4), 0);
    ASSERT_EQ(::getsockname(server, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const int port = ntohs(address.sin_port);
    EXPECT_TRUE(fw::PrintSystem::ListeningOnLoopback(port));
    ::close(server);
    // Once the socket is closed nothing listens on that port, so the same query must now fail.
    EXPECT_FALSE(fw::PrintSystem::ListeningOnLoopback(port));
}

TEST(PrinterMetricsRules, PortraitKeepsEveryOtherOrientationExchanges)
{
    fw::PrinterSetup::Measures upright;
    upright.pageHeight = 3508;
    upright.pageWidth = 2480;
    upright.height = 3300;
    upright.width = 2300;
    struct Case { int32_t orientation, pageHeight, pageWidth, height, width; };
    // Only orientation 1 keeps the upright measures. 2, 0 and the out-of-range 7 all exchange
    // height and width.
    for (const Case& c : { Case{ 1, 3508, 2480, 3300, 2300 }, Case{ 2, 2480, 3508, 2300, 3300 },
                           Case{ 0, 2480, 3508, 2300, 3300 }, Case{ 7, 2480, 3508, 2300, 3300 } }) {
        const PrinterMetrics::Sizes s = PrinterMetrics::ForOrientation(upright, c.orientation);
        EXPECT_EQ(s.pageHeight, c.pageHeight) << c.orientation;
        EXPECT_EQ(s.pageWidth, c.pageWidth) << c.orientation;
        EXPECT_EQ(s.printableHeight, c.height) << c.orientation;
        EXPECT_EQ(s.printableWidth, c.width) << c.orientation;
    }
    struct Fallback { int32_t orientation, width, height; };
    // Unlike ForOrientation, the fallback treats 0 like 1 and gives the portrait 559 by 783 at 72
    // dpi. Only 2 exchanges the sizes.
    for (const Fallback& f : { Fallback{ 1, 559, 783 }, Fallback{ 2, 783, 559 }, Fallback{ 0, 559, 783 } }) {
        const PrinterMetrics::Fallback got = PrinterMetrics::FallbackFor(f.orientation);
        EXPECT_EQ(got.resolution, 72);
        EXPECT_EQ(got.printableWidth, f.width) << f.orientation;
        EXPECT_EQ(got.printableHeight, f.height) << f.orientation;
    }
}

TEST_F(PrinterTest, WithoutAPrinterTheFallbackForEachOrientation)
{
    // This machine has no default printer (Qt would still offer a PDF printer); the stand-in of a
    // machine without one gives the same.
    for (bool standIn : { false, true }) {
        if (standIn)
            useNoPrinter();
        struct Case { int32_t orientation, width, height; };
        for (const Case& c : { Case{ 1, 559, 783 }, Case{ 2, 783, 559 } }) {
            SCOPED_TRACE(std::to_string(standIn) + " " + std::to_string(c.orientation));
            // The setup is cleared and PrinterExist set to true before each call, so the test
            // shows that DefaultPrinter itself rebuilds the setup and finds no printer.
            app().PtrSp.reset();
            app().PrinterExist = true;
            app().Orientation = c.orientation;
            app().DefaultPrinter();
            testx::expectPrinterFallback(app(), c.width, c.height);
            EXPECT_TRUE(app().PtrSp) << "the setup is made and kept";
            EXPECT_EQ(app().Orientation, c.orientation);
        }
    }
}

TEST_F(PrinterTest, APrintersPageIsMeasuredUprightThenExchangedForLandscape)
{
    useTestPrinter();
    const Upright u = testPrinterUpright();
    ASSERT_GT(u.pageHeight, u.pageWidth);
    // Portrait is measured again after landscape, which shows that the exchange starts from the
    // upright page each time instead of swapping what the last call left.
    for (int32_t orientation : { 1, 2, 1 }) {
        SCOPED_TRACE(orientation);
        app().Orientation = orientation;
        app().DefaultPrinter();
        EXPECT_TRUE(app().PrinterExist);
        EXPECT_EQ(app().PtrSp->Landscape(), orientation == 2);
        EXPECT_EQ(app().HorizontalResolution, u.resolution);
        EXPECT_EQ(app().VerticalResolution, u.resolution);
        // The millimetre rate is the resolution over 25.4 mm per inch; at 1200 dpi, for example,
        // that is about 47.24.
        EXPECT_DOUBLE_EQ(app().HPixelsPerMM, u.resolution / 25.4);
        const bool portrait = orientation == 1;
        EXPECT_EQ(app().PageHeight, portrait ? u.pageHeight : u.pageWidth);
        EXPECT_EQ(app().PageWidth, portrait ? u.pageWidth : u.pageHeight);
        EXPECT_EQ(app().PrintableHeightInPixels, portrait ? u.height : u.width);
        EXPECT_EQ(app().PrintableWidthInPixels, portrait ? u.width : u.height);
        // PageTop and PageLeft may be zero or negative, but never positive.
        EXPECT_LE(app().PageTop, 0);
        EXPECT_LE(app().PageLeft, 0);
    }
}

TEST_F(PrinterTest, ThePageSetupDialogConfirmedTakesTheUsersChoiceCancelledChangesNothing)
{
    useTestPrinter();
    app().Orientation = 1;
    app().DefaultPrinter();
    ASSERT_TRUE(app().PrinterExist);
    const Upright u = testPrinterUpright();

    // Cancelled: every value as it was, the orientation included.
    auto values = [&] {
        App& a = app();
        // Every value, the flag and the integers included, is widened to double, so that a single
        // vector comparison covers them all.
        return std::vector<double>{ double(a.Orientation), double(a.PrinterExist), double(a.PageHeight),
                                    double(a.PageWidth), double(a.PrintableHeightInPixels),
                                    double(a.PrintableWidthInPixels), double(a.HorizontalResolution),
                                    a.HPixelsPerMM };
    };
    const auto before = values();
    {
        // The script acts only on a page-setup dialog. ran() afterwards confirms the dialog really
        // opened, rather than PrinterSetUp returning without one.
        testx::ModalScript cancel([](QWidget* w) { return qobject_cast<QPageSetupDialog*>(w) != nullptr; },
                                  [](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
        app().PrinterSetUp();
        EXPECT_TRUE(cancel.ran());
    }
    EXPECT_EQ(values(), before);

    // Confirmed in landscape: the page as it now lies, and orientation 2.
    {
        testx::ModalScript landscape([](QWidget* w) { return qobject_cast<QPageSetupDialog*>(w) != nullptr; },
                                     [](QWidget* w) {
                                         // The radio button is found by its object name
                                         // "landscape" and clicked before the dialog is accepted.
                                         for (auto* b : w->findChildren<QRadioButton*>())
                                             if (b->objectName() == "landscape")
                                                 b->click();
                                         qobject_cast<QDialog*>(w)->accept();
                                     });
        app().PrinterSetUp();
        EXPECT_TRUE(landscape.ran());
    }
    EXPECT_EQ(app().Orientation, 2);
    EXPECT_TRUE(app().PrinterExist);
    // After confirming, the page lies on its side: its width is the upright height and its height
    // the upright width.
    EXPECT_EQ(app().PageWidth, u.pageHeight);
    EXPECT_EQ(app().PageHeight, u.pageWidth);
    EXPECT_EQ(app().HorizontalResolution, u.resolution);

    // Without a printer: the values of a machine without one, the user's orientation kept.
    useNoPrinter();
    // With no printer, clearing the setup makes PrinterSetUp start again from nothing. It then
    // gives the fallback values and keeps the orientation the user had.
    app().PtrSp.reset();
    app().Orientation = 1;
    app().PrinterSetUp();
    testx::expectPrinterFallback(app(), 559, 783);
    EXPECT_EQ(app().Orientation, 1);
}

TEST(BackdropCut, ThePicturesMiddleInTheWindowsProportions)
{
    using WindowUtilities::BackdropCut;
    struct Case { int32_t pw, ph, ww, wh; std::optional<QRect> cut; };
    // The cut keeps the window's proportions, centred in the picture. Worked for 1000x700 into
    // 500x162: the width stays 1000, the height is 1000*162/500 = 324, and the top is (700-324)/2
    // = 188. For 2000x300, the height stays 300, the width is 300*500/162 = 925.9, truncated to
    // 925, and the left is (2000-925)/2 = 537.
    const Case cases[] = {
        { 800, 600, 400, 400, QRect(100, 0, 600, 600) },     // wider picture: full height
        { 600, 800, 400, 400, QRect(0, 100, 600, 600) },     // taller picture: full width
        { 500, 162, 500, 162, QRect(0, 0, 500, 162) },       // the window's size: every row kept
        { 1000, 324, 500, 162, QRect(0, 0, 1000, 324) },     // the window's proportions, larger
        { 3, 7, 3, 7, QRect(0, 0, 3, 7) },
        { 1000, 700, 500, 162, QRect(0, 188, 1000, 324) },
        { 2000, 300, 500, 162, QRect(537, 0, 925, 300) },
        { 1, 1, 500, 162, QRect(0, 0, 1, 0) },
        { 0, 600, 400, 400, std::nullopt },
        { 800, 0, 400, 400, std::nullopt },
        { 800, 600, 0, 400, std::nullopt },
        { 800, 600, 400, 0, std::nullopt },
        { -800, 600, 400, 400, std::nullopt },
        { INT32_MAX, INT32_MAX, INT32_MAX, 1, QRect(0, (INT32_MAX - 1) / 2, INT32_MAX, 1) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(BackdropCut(c.pw, c.ph, c.ww, c.wh), c.cut) << c.pw << "x" << c.ph << " in " << c.ww << "x" << c.wh;
}

TEST_F(ProgramTest, SetBgkPictureGivesTheWindowABackdropOfItsOwnSizeAndIgnoresWhatItCannotCut)
{
    fw::Window w;
    w.setSize(400, 400);
    // Left half red, right half blue: the middle of a 800 x 600 picture.
    auto picture = std::make_shared<fw::Picture>(800, 600);
    picture->graphics().ForeColor = 0xFF0000;
    picture->graphics().FillRect(0, 0, 400, 600);
    picture->graphics().ForeColor = 0x0000FF;
    picture->graphics().FillRect(400, 0, 400, 600);
    // The 800x600 picture is cut to its middle 600x600, at left 100, then scaled to 400. Window
    // column 10 comes from picture column 100 + 10*1.5 = 115, which is red; column 390 comes from
    // 100 + 585 = 685, which is blue.
    app().SetBgkPicture(picture, &w);
    ASSERT_TRUE(w.Backdrop());
    EXPECT_EQ(w.Backdrop()->Width(), 400);
    EXPECT_EQ(w.Backdrop()->Height(), 400);
    // The backdrop takes the screen's colour depth, not the source picture's.
    EXPECT_EQ(w.Backdrop()->Depth(), fw::Screen::Depth());
    EXPECT_EQ(w.Backdrop()->pixel(10, 200), 0xFF0000u);
    EXPECT_EQ(w.Backdrop()->pixel(390, 200), 0x0000FFu);

    // A null picture, a zero-size picture and a null window are each ignored. The window keeps the
    // very same backdrop object, compared by pointer.
    const fw::PicturePtr kept = w.Backdrop();
    app().SetBgkPicture(nullptr, &w);
    app().SetBgkPicture(std::make_shared<fw::Picture>(0, 0), &w);
    app().SetBgkPicture(picture, nullptr);
    EXPECT_EQ(w.Backdrop(), kept);
}

TEST_F(ProgramTest, TheDateAndTimeAsTextLongOrShortInAnyCase)
{
    const QLocale locale = QLocale::system();
    const QString longDate = locale.toString(QDate::currentDate(), QLocale::LongFormat);
    const QString shortDate = locale.toString(QDate::currentDate(), QLocale::ShortFormat);
    // The kind is matched without regard to case. The text starts with the locale's date in that
    // format, followed by a space.
    for (const char* kind : { "long", "LONG", "Long" })
        EXPECT_TRUE(app().GetDateTimeStr(kind).startsWith(longDate + " ")) << kind;
    for (const char* kind : { "short", "SHORT" })
        EXPECT_TRUE(app().GetDateTimeStr(kind).startsWith(shortDate + " ")) << kind;
    // An empty kind, a different word and a longer word that begins with "long" all give an empty
    // text.
    for (const char* kind : { "", "medium", "longer" })
        EXPECT_TRUE(app().GetDateTimeStr(kind).isEmpty()) << kind;
}
