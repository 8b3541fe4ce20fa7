#include "framework/Network.h"

#include <QFile>
#include <QNetworkInterface>

namespace fw::Network {

namespace {
std::optional<bool> g_connectedForTests;
std::optional<std::vector<InterfaceState>> g_interfacesForTests;

InterfaceState stateOf(const QNetworkInterface& i)
{
    InterfaceState s;
    const auto flags = i.flags();
    s.name = i.name();
    s.up = flags.testFlag(QNetworkInterface::IsUp);
    s.running = flags.testFlag(QNetworkInterface::IsRunning);
    s.loopback = flags.testFlag(QNetworkInterface::IsLoopBack);
    s.hardwareAddress = i.hardwareAddress();
    for (const QNetworkAddressEntry& e : i.addressEntries())
        s.addresses.push_back(
            { e.ip().toString(), e.netmask().toString(), e.ip().protocol() == QAbstractSocket::IPv4Protocol });
    return s;
}

bool readFile(const char* path, QByteArray& into)
{
    QFile f(QString::fromLatin1(path));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    into = f.readAll();
    return true;
}

// The kernel's routing tables, an empty text for one that cannot be read; nullopt when neither can.
std::optional<RouteTables> systemRouteTables()
{
    RouteTables tables;
    const bool ipv4 = readFile("/proc/net/route", tables.ipv4);
    const bool ipv6 = readFile("/proc/net/ipv6_route", tables.ipv6);
    if (!ipv4 && !ipv6)
        return std::nullopt;
    return tables;
}
} // namespace

// Qt's network information would answer too, but it loads every back-end plug-in installed (the
// NetworkManager one with Qt DBus, the GLib one with GIO) before it picks one: megabytes for one
// question. The routing tables answer it for nothing, as GLib's own monitor asks them where
// NetworkManager does not run.
bool HasDefaultRoute(const RouteTables& tables)
{
    constexpr unsigned kUp = 0x0001, kReject = 0x0200; // RTF_UP, RTF_REJECT
    // IPv4: Iface, Destination, Gateway, Flags, RefCnt, Use, Metric, Mask, ... after a title line.
    const QList<QByteArray> ipv4 = tables.ipv4.split('\n');
    for (qsizetype n = 1; n < ipv4.size(); ++n) {
        const QList<QByteArray> f = ipv4[n].simplified().split(' ');
        bool flagsRead = false;
        const unsigned flags = f.size() >= 8 ? f[3].toUInt(&flagsRead, 16) : 0;
        if (flagsRead && f[0] != "lo" && f[1] == "00000000" && f[7] == "00000000" && (flags & kUp)
            && !(flags & kReject))
            return true;
    }
    // IPv6: destination, its prefix length, source, its prefix length, next hop, metric, RefCnt,
    // Use, Flags, device; no title line.
    for (const QByteArray& line : tables.ipv6.split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        bool flagsRead = false;
        const unsigned flags = f.size() >= 10 ? f[8].toUInt(&flagsRead, 16) : 0;
        if (flagsRead && f[9] != "lo" && f[0] == QByteArray(32, '0') && f[1] == "00" && (flags & kUp)
            && !(flags & kReject))
            return true;
    }
    return false;
}

std::vector<InterfaceState> AllInterfaces()
{
    if (g_interfacesForTests)
        return *g_interfacesForTests;
    std::vector<InterfaceState> out;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces())
        if (i.isValid())
            out.push_back(stateOf(i));
    return out;
}

std::optional<Interface> FirstConnected(const std::vector<InterfaceState>& interfaces)
{
    for (const InterfaceState& i : interfaces) {
        if (!i.up || !i.running || i.loopback)
            continue;
        for (const InterfaceState::Address& a : i.addresses)
            if (a.ipv4 && !a.ip.isEmpty() && a.ip != QLatin1String("0.0.0.0"))
                return Interface{ a.ip, i.hardwareAddress, a.netmask };
    }
    return std::nullopt;
}

bool IsConnected()
{
    if (g_connectedForTests)
        return *g_connectedForTests;
    if (!g_interfacesForTests)
        if (const std::optional<RouteTables> tables = systemRouteTables())
            return HasDefaultRoute(*tables);
    return FirstConnected(AllInterfaces()).has_value();
}

void setInterfacesForTests(std::optional<std::vector<InterfaceState>> interfaces)
{
    g_interfacesForTests = std::move(interfaces);
}

void setConnectedForTests(std::optional<bool> connected) { g_connectedForTests = connected; }

} // namespace fw::Network
